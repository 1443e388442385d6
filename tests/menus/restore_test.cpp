// The restore of the main database from the Database menu: it goes
// through a file of its own, so a missing, damaged or foreign backup, or
// one killed half-way, leaves the database and the list as they were.

#include "MaintenanceFixture.h"

#include <QTemporaryDir>

namespace {

using RestoreTest = MaintenanceTest;

TEST_F(RestoreTest, BackupThenChangesThenRestoreGivesTheBackedUpDatabase)
{
    const QStringList before = listed();
    ASSERT_EQ(before.size(), 3) << "a sector heading and two equities";
    // The wait window shows its text while the work runs.
    QString during;
    QTimer::singleShot(0, [&during] { during = Waitwindow::instance()->st1->text(); });
    EXPECT_TRUE(store(1));
    EXPECT_EQ(during, QStringLiteral("The database is being backed up.....") + App::cr
                          + QStringLiteral("This will take a moment."));
    ASSERT_TRUE(data.exists(kBackup));

    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
    globalStuff::mDb->setSchemaVersion(4);
    globalStuff::GetBase();
    ASSERT_EQ(listed().size(), 4);

    QTimer::singleShot(0, [&during] { during = Waitwindow::instance()->st1->text(); });
    EXPECT_TRUE(store(2));
    EXPECT_TRUE(during.startsWith(QStringLiteral("The database is being restored.....")));
    // Only the question before it, answered OK.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Everything changed since that backup will be lost.")));
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
    EXPECT_EQ(count(QStringLiteral("Price")), 1);
    EXPECT_EQ(count(QStringLiteral("Choices")), 1);
    EXPECT_EQ(globalStuff::mDb->SchemaVersion(), 5);
    EXPECT_EQ(globalStuff::mDb->path(), data.file(QStringLiteral("charts.vdb")));
    EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    // The reopened database takes changes as before.
    addEquity(QStringLiteral("QQQ Later Inc"), QStringLiteral("20110101.000000"));
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows + 1);
}

// A main file that is a link to a file elsewhere (on another drive, say):
// the restore replaces the file the link leads to and keeps the link, so
// that the program goes on with the file the user keeps there.
TEST_F(RestoreTest, AMainFileThatIsALinkIsRestoredWhereItLeads)
{
    ASSERT_TRUE(store(1));
    const QString link = data.file(QStringLiteral("charts.vdb"));
    QTemporaryDir drive;
    const QString target = QDir(drive.path()).filePath(QStringLiteral("portfolio.vdb"));
    globalStuff::mDb->Close();
    ASSERT_TRUE(QFile::rename(link, target));
    ASSERT_TRUE(QFile::link(target, link));
    globalStuff::mDb->Open(link);
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    ASSERT_EQ(count(QStringLiteral("Equity")), kEquityRows + 1);

    EXPECT_TRUE(store(2));
    ASSERT_EQ(messages.texts().size(), 1) << messages.last().toStdString(); // the question
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    EXPECT_FALSE(QFileInfo::exists(QDir(drive.path()).filePath(QStringLiteral("charts.vdb.restoring"))));
    globalStuff::mDb->Close();
    {
        damaged::Sqlite restored(target);
        EXPECT_EQ(damaged::firstValue(restored.db, "select count(*) from Equity").toInt(), kEquityRows);
    }
    globalStuff::mDb->Open(link);
}

// The restore asks once, naming the backup and when it was written; Cancel
// leaves every file as it was, OK restores.
TEST_F(RestoreTest, TheRestoreAsksFirstAndCancelLeavesEveryFileAsItWas)
{
    ASSERT_TRUE(store(1));
    QFile backup(data.file(kBackup));
    ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
    ASSERT_TRUE(backup.setFileTime(QDateTime(QDate(2008, 1, 5), QTime(16, 30, 12)),
                                   QFileDevice::FileModificationTime));
    backup.close();
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::GetBase();
    globalStuff::mDb->Flush();
    const QStringList changed = listed();
    const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
    const QByteArray backupBytes = data.read(kBackup);
    const QString question = restoreQuestion(QStringLiteral("Sat, Jan 5, 2008 - 4:30pm"));

    messages.queueAnswer(2); // Cancel
    EXPECT_TRUE(store(2));
    EXPECT_EQ(messages.texts(), QStringList{question});
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBytes);
    EXPECT_EQ(data.read(kBackup), backupBytes);
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    EXPECT_EQ(listed(), changed);
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows + 1);
    EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    messages.clear();
    EXPECT_TRUE(store(2)); // OK
    EXPECT_EQ(messages.texts(), QStringList{question});
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
}

TEST_F(RestoreTest, RefusedBackupsChangeNothingAndSayWhy)
{
    ASSERT_TRUE(store(1));
    const QByteArray good = data.read(kBackup);
    const struct Case {
        const char *name;
        std::function<void()> prepare;
        const char *reason;
    } cases[] = {
        {"no file", [this] { QFile::remove(data.file(kBackup)); }, "There is no backup file"},
        {"truncated", [this, good] { data.write(kBackup, good.left(good.size() / 2)); },
         "is not a readable dump"},
        {"archive dump",
         [this] { dumpOf<MyADB>([](MyADB &) {}); }, "is not a backup of the Brackwell database"},
        {"table dump",
         [] { globalStuff::mDb->DumpTable(QStringLiteral("Equity"), plat::DataFile(kBackup)); },
         "is not a backup of the Brackwell database"},
        // Not the sector table, which a backup of the previous schema lacks
        // and the restore gives the upgrade's sectors.
        {"missing table", [this] { editedDump(QStringLiteral("drop table Price")); },
         "has no table Price"},
        {"missing field",
         [this] { editedDump(QStringLiteral("alter table Choices drop column SizeDB")); },
         "lacks the field SizeDB"},
        {"no Choices row", [this] { editedDump(QStringLiteral("delete from Choices")); },
         "preferences records instead of one"},
        {"0 bytes", [this] { data.write(kBackup, QByteArray()); }, "is not a backup of the Brackwell database"},
        {"one broken tag in its middle", [this, good] { data.write(kBackup, withBrokenTag(good)); },
         "is not a readable dump"},
    };
    data.write(QStringLiteral("good.xml"), good);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.write(kBackup, good);
        c.prepare();
        const QStringList before = listed();
        const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
        const QByteArray backupBytes = data.read(kBackup);
        messages.clear();
        EXPECT_TRUE(store(2));
        // Asked first whenever there is a backup to name.
        ASSERT_EQ(messages.texts().size(), data.exists(kBackup) ? 2 : 1);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not restored")));
        EXPECT_TRUE(messages.last().contains(QString::fromLatin1(c.reason))) << messages.last().toStdString();
        expectUnchanged(before);
        EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBytes);
        EXPECT_EQ(data.read(kBackup), backupBytes);
        // The program goes on: a backup still works.
        EXPECT_TRUE(store(1));
    }
}

// Another program holds the main file, in an exclusive transaction of its
// own or one that only reads it, when Restore the Database would put the
// backup in its place: the box says that the file is in use and to try
// again, nothing is built, and every file stays byte for byte as it was.
// Once that program is done, the restore goes through.
TEST_F(RestoreTest, AMainFileThatAnotherProgramHoldsIsNotReplaced)
{
    ASSERT_TRUE(store(1));
    const QByteArray backup = data.read(kBackup);
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::GetBase();
    const QStringList changed = listed();
    const QString path = data.file(QStringLiteral("charts.vdb"));
    // Opened again under the test's timer scale: SQLite's wait for the
    // lock, 2 s, comes down to a few milliseconds.
    globalStuff::mDb->Close();
    globalStuff::mDb->Open(path);
    const QString inUse = plat::MessageText(
        QStringLiteral("Database Error"),
        {QStringLiteral("The database was not restored; it is as it was."),
         QStringLiteral("\"charts.vdb\" is in use by another program. Try again when that program is done with it.")});
    for (const damaged::HeldFile::Hold hold : {damaged::HeldFile::Exclusive, damaged::HeldFile::Reading}) {
        SCOPED_TRACE(hold == damaged::HeldFile::Exclusive ? "exclusive" : "reading");
        const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
        messages.clear();
        {
            damaged::HeldFile held(path, hold);
            EXPECT_TRUE(store(2));
            EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == mainBytes) << "the database file was replaced";
        }
        ASSERT_EQ(messages.texts().size(), 2); // the question, then the refusal
        EXPECT_EQ(messages.last(), inUse);
        EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == mainBytes) << "the database file was replaced";
        EXPECT_TRUE(data.read(kBackup) == backup) << "the backup was rewritten";
        EXPECT_EQ(listed(), changed);
        EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows + 1);
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
        EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
    }
    messages.clear();
    EXPECT_TRUE(store(2));
    EXPECT_EQ(messages.texts().size(), 1) << messages.last().toStdString(); // the question
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
}

// Restore the Database on a disk without room for the restored file: the
// box gives the engine's reason as a sentence, without the statement
// ("CREATE TABLE ...", "COMMIT"), and the database and the backup stay
// byte for byte as they were, with nothing left beside them.
TEST_F(RestoreTest, ARestoreWithoutRoomGivesTheReasonAndKeepsEveryFile)
{
    ASSERT_TRUE(store(1));
    const QByteArray backup = data.read(kBackup);
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::GetBase();
    const QStringList changed = listed();
    const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
    messages.clear();
    {
        // Less than the restored file's tables take.
        FullDisk full(8 * 1024);
        EXPECT_TRUE(store(2));
    }
    ASSERT_EQ(messages.texts().size(), 2); // the question, then the failure
    // The engine's words for a file that cannot grow: "disk I/O error"
    // here (the limit's EFBIG), "database or disk is full" on a full disk.
    EXPECT_EQ(messages.last().toStdString(),
              plat::MessageText(QStringLiteral("Database Error"),
                                {QStringLiteral("The database was not restored; it is as it was."),
                                 QStringLiteral("Disk I/O error.")})
                  .toStdString());
    EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == mainBytes) << "the database file was replaced";
    EXPECT_TRUE(data.read(kBackup) == backup) << "the backup was rewritten";
    EXPECT_EQ(listed(), changed);
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("charts*")}, QDir::Files),
              (QStringList{kBackup, QStringLiteral("charts.vdb")}));
}

// The road that every box about a damaged main file names: Restore the
// Database replaces it (the user asked for that, in the box that names the
// backup) with the backup's content, which then passes the check, whether
// the damage reads without an error, or the open file was cut short or to
// 0 bytes.
TEST_F(RestoreTest, RestoreReplacesADamagedMainFile)
{
    addTwelveYears();
    ASSERT_TRUE(store(1));
    const QByteArray backup = data.read(kBackup);
    const QString path = data.file(QStringLiteral("charts.vdb"));
    globalStuff::mDb->Close();
    const QByteArray sound = data.read(QStringLiteral("charts.vdb"));
    const struct {
        const char *name;
        void (*apply)(const QString &path);
        bool whileOpen;
    } damages[] = {
        {damaged::kPriceDamages[0].name, damaged::kPriceDamages[0].apply, false},
        {"cut short under the open file", damaged::cutToHalf, true},
        {"0 bytes under the open file", [](const QString &file) { QFile(file).resize(0); }, true},
    };
    for (const auto &damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
        if (!damage.whileOpen)
            damage.apply(path);
        globalStuff::mDb->Open(path);
        if (damage.whileOpen)
            damage.apply(path);
        messages.clear();
        EXPECT_TRUE(store(2));
        EXPECT_EQ(messages.texts().size(), 1) << messages.last().toStdString(); // the question
        ASSERT_TRUE(globalStuff::mDb && globalStuff::mDb->isOpen());
        EXPECT_NO_THROW(globalStuff::mDb->RequireSound(MyDB()));
        EXPECT_EQ(count(QStringLiteral("Price")), 145);
        EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
        EXPECT_TRUE(data.read(kBackup) == backup) << "the backup was rewritten";
        globalStuff::mDb->Close();
    }
    ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
    globalStuff::mDb->Open(path);
}

TEST_F(RestoreTest, AReadOnlyFolderRefusesTheRestoreAndKeepsTheDatabase)
{
    ASSERT_TRUE(store(1));
    const QStringList before = listed();
    const QFile::Permissions perms = QFile::permissions(data.path());
    QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        // The folder's modes stop this thread even as root.
        const ModesBindRoot bound;
        QFile probe(data.file(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(data.path(), perms);
            GTEST_SKIP() << "the folder stays writable";
        }
        EXPECT_TRUE(store(2));
    }
    QFile::setPermissions(data.path(), perms);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not restored")));
    expectUnchanged(before);
}

// A backup written from a file whose fields a flipped bit had shortened
// (as the quit wrote it before the check compared lengths) declares the
// short lengths: DayStringDB 100 instead of 500, DescriptDB 5 instead of
// 45. The restore builds its file from the program's own tables, so every
// value comes back whole, and the window's position too (PositionDB keeps
// its texts whole); the restored file passes the check, and the next
// backup declares the program's lengths. A backup of a field made another
// kind is refused and changes nothing: its values may not fit.
TEST_F(RestoreTest, ABackupOfShortenedFieldsRestoresWholeAndOneOfARetypedFieldIsRefused)
{
    const QString days = QStringLiteral("/05 12.50*120000").repeated(28);
    const QString name = QStringLiteral("ABC Abc Corporation of the Long Name");
    const QString position = QStringLiteral("-1080 -1920");
    addMonth(QStringLiteral("20090105.101010"), 2009, 2, days);
    globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set DescriptDB = ? where equityIDDB = ?"),
                                 {name, QStringLiteral("20090105.101010")});
    globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"), {position});
    const QString path = data.file(QStringLiteral("charts.vdb"));
    globalStuff::mDb->Close();
    const QByteArray sound = data.read(QStringLiteral("charts.vdb"));
    // The backup as a dump of the damaged file, which the program then
    // had open, writes it.
    const auto backupOf = [&](const std::function<void(const QString &)> &damage) {
        ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
        damage(path);
        globalStuff::mDb->Open(path);
        globalStuff::mDb->Dump(data.file(kBackup));
        globalStuff::mDb->Close();
        ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
        globalStuff::mDb->Open(path);
    };
    const auto value = [](const QString &sql) {
        auto rs = globalStuff::mDb->SqlSelect(sql);
        return rs->FirstRecord() ? rs->field(rs->fieldNames().first()) : QString();
    };

    backupOf([](const QString &file) {
        damaged::shortenDayStrings(file);
        damaged::shortenDescriptions(file);
    });
    // The backup's text, after its byte-order mark.
    const auto backupText = [this] {
        const QByteArray bytes = data.read(kBackup);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), bytes.size() / 2 - 1);
    };
    const QString described = backupText();
    ASSERT_TRUE(described.contains(QStringLiteral("Name=\"DayStringDB\" Kind=\"VarChar\" Length=\"100\"")));
    ASSERT_TRUE(described.contains(QStringLiteral("Name=\"DescriptDB\" Kind=\"VarChar\" Length=\"5\"")));
    messages.clear();
    EXPECT_TRUE(store(2));
    EXPECT_EQ(messages.texts().size(), 1) << messages.last().toStdString(); // the question
    EXPECT_EQ(value(QStringLiteral("select DayStringDB from Price where MonthDB = 2")), days);
    EXPECT_EQ(value(QStringLiteral("select DescriptDB from Equity where equityIDDB = '20090105.101010'")), name);
    EXPECT_EQ(value(QStringLiteral("select PositionDB from Choices")), position);
    EXPECT_NO_THROW(globalStuff::mDb->RequireSound(MyDB()));
    ASSERT_TRUE(store(1));
    EXPECT_EQ(messages.texts().size(), 1) << messages.last().toStdString();
    EXPECT_TRUE(backupText().contains(QStringLiteral("Name=\"DayStringDB\" Kind=\"VarChar\" Length=\"500\"")));

    globalStuff::mDb->Close();
    backupOf(damaged::retypeDayStrings);
    const QStringList before = listed();
    const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
    messages.clear();
    EXPECT_TRUE(store(2));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not restored"))) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("the field DayStringDB of table Price is of kind VarChar")))
        << messages.last().toStdString();
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBytes);
    EXPECT_EQ(listed(), before);
}

// The child of the next test: restores from the backup of the parent's
// data folder, to be killed while it loads.
TEST(RestoreChild, RestoresOnTheParentsDataFolder)
{
    const QByteArray home = qgetenv("BRACKWELL_RESTORE_CHILD_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the killed-restore test";
    qputenv("XDG_DATA_HOME", home);
    // The question before the restore is answered OK.
    MessageRecorder messages;
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    mainWindow::instance()->equityTP->setCurrentIndex(0);
    App::_store_Action(2);
}

TEST_F(RestoreTest, ARestoreKilledWhileLoadingLeavesTheOldFile)
{
    // A backup large enough to take a while to load.
    const QString big(400, QLatin1Char('7'));
    {
        plat::db::Database::Transaction t(*globalStuff::mDb);
        for (int m = 0; m < 20000; ++m)
            addMonth(QStringLiteral("20090105.101011"), 1900 + m / 12, m % 12 + 1, big);
        t.commit();
    }
    ASSERT_TRUE(store(1));
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::mDb->Flush();
    globalStuff::mDb->Close();
    const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRACKWELL_RESTORE_CHILD_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RestoreChild.RestoresOnTheParentsDataFolder")});
    ASSERT_TRUE(child.waitForStarted());
    // Killed once the restore's own file has appeared, watched in steps of
    // 5 ms: a busy machine slows the child as much as the watch, and a
    // moment missed fails the test.
    QDeadlineTimer deadline(60000);
    bool caught = false;
    while (!caught && !child.waitForFinished(5) && !deadline.hasExpired())
        caught = data.exists(QStringLiteral("charts.vdb.restoring"));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(caught) << "the child ended before its restore was seen";
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBytes);

    // The next start finds the old database; the next restore clears the
    // leftover and succeeds.
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows + 1);
    EXPECT_EQ(count(QStringLiteral("Price")), 0);
    EXPECT_TRUE(store(2));
    EXPECT_EQ(messages.texts().size(), 1) << messages.last().toStdString(); // the question
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
    EXPECT_EQ(count(QStringLiteral("Price")), 20001);
}


} // namespace
