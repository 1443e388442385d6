// Backup, restore and defragmentation of the main database from the
// Database menu: the restore goes through a file of its own, so a missing,
// damaged or foreign backup, or one killed half-way, leaves the database
// and the list as they were.

#include "CommandFixture.h"

#include "platform/system/Wait.h"
#include "platform/ui/StaticText.h"
#include "store/DatabaseMaintenance.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/ModesBindRoot.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

const QString kBackup = QStringLiteral("charts backup.xml");

// The one question before a restore, for a backup written at that moment.
QString restoreQuestion(const QString &when)
{
    return plat::MessageText(QStringLiteral("Restore the Database"),
                             {QStringLiteral("The database will be replaced by the backup \"charts backup.xml\" of ")
                                  + when + QStringLiteral("."),
                              QStringLiteral("Everything changed since that backup will be lost.")});
}

// The menu's commands that check the main file before they work from it:
// the item, the box's first line when it refuses, and what it kept.
struct CheckingCommand {
    int item;
    const char *failure;
    const char *kept;
};
const CheckingCommand kCheckingCommands[] = {
    {1, "The database was not backed up.", "The backup \"charts backup.xml\" is kept as it was."},
    {5, "The database file was not defragmented.", "The file is left as it was."},
};

class RestoreTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        addEquity(QStringLiteral("ABC Abc Corp"), QStringLiteral("20090105.101010"));
        addEquity(QStringLiteral("XYZ Xyz Mines"), QStringLiteral("20090105.101011"), QStringLiteral("6"));
        addMonth(QStringLiteral("20090105.101010"), 2009, 1, QStringLiteral("5,12.5,1000"));
        globalStuff::mDb->setSchemaVersion(5);
        globalStuff::GetBase();
    }
    bool store(int index)
    {
        w->equityTP->setCurrentIndex(0);
        return App::_store_Action(index);
    }
    // Writes a dump of some other database into the backup's place.
    template <class Db> void dumpOf(const std::function<void(Db &)> &fill)
    {
        const QString path = data.file(QStringLiteral("charts archive.vdb"));
        QFile::remove(path);
        Db db;
        db.Create(path);
        fill(db);
        db.Dump(data.file(kBackup));
        db.Close();
        QFile::remove(path);
    }
    // The good backup ("good.xml") changed by one statement, as the backup.
    void editedDump(const QString &sql)
    {
        // Named as the main file, so the dump's root names it too.
        QDir().mkpath(data.file(QStringLiteral("edit")));
        const QString path = data.file(QStringLiteral("edit/charts.vdb"));
        QFile::remove(path);
        plat::db::Database db;
        db.Create(path);
        db.LoadDump(data.file(QStringLiteral("good.xml")));
        db.SqlExecute(sql);
        db.Close();
        db.Open(path);
        db.Dump(data.file(QStringLiteral("edited.xml")));
        db.Close();
        QFile::remove(path);
        QFile::remove(data.file(kBackup));
        QFile::rename(data.file(QStringLiteral("edited.xml")), data.file(kBackup));
    }
    // The equities of SetUp and the journal row.
    static constexpr int kEquityRows = 3;
    void expectUnchanged(const QStringList &listBefore)
    {
        ASSERT_TRUE(globalStuff::mDb);
        EXPECT_TRUE(globalStuff::mDb->isOpen());
        EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
        EXPECT_EQ(count(QStringLiteral("Price")), 1);
        EXPECT_EQ(listed(), listBefore);
        EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    }
};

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
    };
    data.write(QStringLiteral("good.xml"), good);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.write(kBackup, good);
        c.prepare();
        const QStringList before = listed();
        const QByteArray mainBytes = data.read(QStringLiteral("charts.vdb"));
        messages.clear();
        EXPECT_TRUE(store(2));
        // Asked first whenever there is a backup to name.
        ASSERT_EQ(messages.texts().size(), data.exists(kBackup) ? 2 : 1);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not restored")));
        EXPECT_TRUE(messages.last().contains(QString::fromLatin1(c.reason))) << messages.last().toStdString();
        expectUnchanged(before);
        EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBytes);
        // The program goes on: a backup still works.
        EXPECT_TRUE(store(1));
    }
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

TEST_F(RestoreTest, AFailingBackupKeepsTheOldOneAndTheProgramGoesOn)
{
    ASSERT_TRUE(store(1));
    const QByteArray old = data.read(kBackup);
    // The dump cannot read a closed database.
    globalStuff::mDb->Close();
    EXPECT_TRUE(store(1));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not backed up.")));
    EXPECT_EQ(data.read(kBackup), old);
    EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    globalStuff::mDb->Open(data.file(QStringLiteral("charts.vdb")));
    EXPECT_TRUE(store(1));
    EXPECT_EQ(messages.texts().size(), 1);
}

// Each damage of a closed file that reads without an error, and a schema
// made unreadable behind the open file's back (the check cannot run),
// against the menu's backup and defragmentation: the command refuses
// before it writes, its box says which file failed, why and what helps,
// and the database file and the backup stay byte for byte as they were (a
// VACUUM would have made a sound file of what the damage let it read,
// whose next backup replaces the good one).
TEST_F(RestoreTest, BackupAndDefragmentRefuseADamagedFileLeavingEveryFileAsItWas)
{
    const QString days = QStringLiteral("/05 12.50*120000").repeated(28);
    {
        plat::db::Database::Transaction tx(*globalStuff::mDb);
        for (int month = 0; month < 144; ++month)
            addMonth(QStringLiteral("20090105.101011"), 2000 + month / 12, month % 12 + 1, days);
        tx.commit();
    }
    ASSERT_TRUE(store(1));
    const QByteArray backup = data.read(kBackup);
    const QString path = data.file(QStringLiteral("charts.vdb"));
    globalStuff::mDb->Close();
    const QByteArray sound = data.read(QStringLiteral("charts.vdb"));

    struct Damage {
        const char *name;
        void (*apply)(const QString &path);
        bool whileOpen;
        const char *reason;
    };
    std::vector<Damage> damages;
    for (const damaged::PriceDamage &d : damaged::kPriceDamages)
        damages.push_back({d.name, d.apply, false, d.reason});
    damages.push_back({"the schema unreadable, so the check cannot run", damaged::unreadablePriceSchema, true,
                       "the integrity check could not run (malformed database schema"});
    for (const CheckingCommand &command : kCheckingCommands) {
        for (const Damage &damage : damages) {
            SCOPED_TRACE(std::string(damage.name) + ", item " + std::to_string(command.item));
            ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
            ASSERT_TRUE(data.write(kBackup, backup));
            if (!damage.whileOpen)
                damage.apply(path);
            globalStuff::mDb->Open(path);
            if (damage.whileOpen)
                damage.apply(path);
            const QByteArray before = data.read(QStringLiteral("charts.vdb"));
            messages.clear();

            EXPECT_TRUE(store(command.item));
            EXPECT_EQ(messages.texts().size(), 1);
            const QString box = messages.texts().join(QLatin1Char('\n'));
            EXPECT_TRUE(box.contains(QString::fromUtf8(command.failure))) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("\"charts.vdb\" fails its check: "))) << box.toStdString();
            EXPECT_TRUE(box.contains(QString::fromUtf8(damage.reason))) << box.toStdString();
            EXPECT_TRUE(box.contains(QString::fromUtf8(command.kept))) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("Database > Restore the Database brings back the last good backup.")))
                << box.toStdString();
            EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == before) << "the database file was rewritten";
            EXPECT_TRUE(data.read(kBackup) == backup) << "the backup was rewritten";
            EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
            globalStuff::mDb->Close();
        }
    }
    ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), sound));
    globalStuff::mDb->Open(path);
}

// Another program holds the main file (an exclusive transaction of its
// own) while the menu's backup or defragmentation checks it: the box says
// that the file is in use, that nothing was changed and to try again,
// never that it is damaged, and every file stays byte for byte as it was.
// Once the other program is done, the same command goes through.
TEST_F(RestoreTest, BackupAndDefragmentOfAFileThatAnotherProgramHoldsChangeNothingAndSaySo)
{
    ASSERT_TRUE(store(1));
    const QByteArray backup = data.read(kBackup);
    const QString path = data.file(QStringLiteral("charts.vdb"));
    // Opened again under the test's timer scale: SQLite's wait for the
    // lock, 2 s, comes down to a few milliseconds.
    globalStuff::mDb->Close();
    globalStuff::mDb->Open(path);
    for (const CheckingCommand &command : kCheckingCommands) {
        SCOPED_TRACE(command.item);
        const QByteArray before = data.read(QStringLiteral("charts.vdb"));
        messages.clear();
        {
            damaged::HeldFile held(path);
            EXPECT_TRUE(store(command.item));
        }
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.last(),
                  plat::MessageText(QStringLiteral("Database Error"),
                                    {QString::fromUtf8(command.failure),
                                     QStringLiteral("\"charts.vdb\" is in use by another program. ")
                                         + QString::fromUtf8(command.kept)
                                         + QStringLiteral(" Try again when that program is done with it.")}));
        EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == before) << "the database file was rewritten";
        EXPECT_TRUE(data.read(kBackup) == backup) << "the backup was rewritten";
        EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());

        messages.clear();
        EXPECT_TRUE(store(command.item));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    }

    // Another program that only reads the file lets the backup through,
    // but not the defragmentation, which rewrites the file after the
    // check has passed: that too says the file is in use.
    damaged::HeldFile reading(path, damaged::HeldFile::Reading);
    messages.clear();
    EXPECT_TRUE(store(1));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    const QByteArray before = data.read(QStringLiteral("charts.vdb"));
    EXPECT_TRUE(store(5));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"charts.vdb\" is in use by another program. The file is "
                                                        "left as it was. Try again when that program is done with it.")))
        << messages.last().toStdString();
    EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == before) << "the database file was rewritten";
}

// A backup that the disk has no room for: the box gives the system's
// reason (here the file size limit's, "File too large"; a full disk gives
// "No space left on device" the same way), not Qt's text for a cancelled
// save, and the old backup is kept with nothing left beside it.
TEST_F(RestoreTest, ABackupWithoutRoomGivesTheSystemsReasonAndKeepsTheOldOne)
{
    {
        plat::db::Database::Transaction tx(*globalStuff::mDb);
        for (int month = 0; month < 60; ++month)
            addMonth(QStringLiteral("20090105.101011"), 2000 + month / 12, month % 12 + 1,
                     QStringLiteral("/05 12.50*120000").repeated(28));
        tx.commit();
    }
    const QByteArray old("the backup of the last quit");
    data.write(kBackup, old);
    {
        FullDisk full(8 * 1024);
        EXPECT_TRUE(store(1));
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The database was not backed up.")));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("charts backup.xml: ")
                                         + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << messages.last().toStdString();
    EXPECT_FALSE(messages.last().contains(QStringLiteral("cancel"), Qt::CaseInsensitive)) << messages.last().toStdString();
    EXPECT_EQ(data.read(kBackup), old);
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("charts backup.xml*")}, QDir::Files), QStringList{kBackup});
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

TEST_F(RestoreTest, DefragmentationAfterLargeDeletesShrinksTheFile)
{
    const QString big(400, QLatin1Char('9'));
    {
        plat::db::Database::Transaction t(*globalStuff::mDb);
        for (int m = 0; m < 3000; ++m)
            addMonth(QStringLiteral("20090105.101011"), 1990 + m / 12, m % 12 + 1, big);
        t.commit();
    }
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price where priceIDDB = ?"),
                                 {QStringLiteral("20090105.101011")});
    globalStuff::mDb->Flush();
    const qint64 before = QFileInfo(data.file(QStringLiteral("charts.vdb"))).size();
    QString during;
    QTimer::singleShot(0, [&during] { during = Waitwindow::instance()->st1->text(); });
    EXPECT_TRUE(store(5));
    EXPECT_TRUE(during.startsWith(QStringLiteral("The database file is being defragmented and compacted.....")));
    const qint64 after = QFileInfo(data.file(QStringLiteral("charts.vdb"))).size();
    EXPECT_LT(after, before / 4);
    EXPECT_EQ(count(QStringLiteral("Price")), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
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
