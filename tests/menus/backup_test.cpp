// Backup and defragmentation of the main database from the Database menu:
// each checks the main file first, so a damaged file, one that another
// program holds and a disk without room leave every file as it was, and
// the box says why.

#include "MaintenanceFixture.h"

namespace {

using BackupTest = MaintenanceTest;

TEST_F(BackupTest, AFailingBackupKeepsTheOldOneAndTheProgramGoesOn)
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
TEST_F(BackupTest, BackupAndDefragmentRefuseADamagedFileLeavingEveryFileAsItWas)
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
    // The file cut to 0 bytes, or to its first half, under the open
    // connection: a dump of it would be of an empty or a broken database.
    damages.push_back({"0 bytes under the open file", [](const QString &file) { QFile(file).resize(0); }, true,
                       "there is no table"});
    damages.push_back({"cut short under the open file", damaged::cutToHalf, true,
                       "the integrity check could not run (database disk image is malformed)"});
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
TEST_F(BackupTest, BackupAndDefragmentOfAFileThatAnotherProgramHoldsChangeNothingAndSaySo)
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

// A backup or a defragmentation that the disk has no room for: the box
// gives the reason as a sentence, in the system's words for the dump (here
// the file size limit's, "File too large"; a full disk gives "No space
// left on device" the same way) and the engine's for the file (without
// the statement), not Qt's text for a cancelled save, and says what is
// kept; the old backup and the database file are kept byte for byte with
// nothing left beside them.
TEST_F(BackupTest, ABackupOrDefragmentationWithoutRoomGivesTheReasonAndKeepsEveryFile)
{
    {
        plat::db::Database::Transaction tx(*globalStuff::mDb);
        for (int month = 0; month < 60; ++month)
            addMonth(QStringLiteral("20090105.101011"), 2000 + month / 12, month % 12 + 1,
                     QStringLiteral("/05 12.50*120000").repeated(28));
        tx.commit();
    }
    // The engine's words for a file that cannot grow: "disk I/O error"
    // here (the limit's EFBIG), "database or disk is full" on a full disk.
    const QString reasons[] = {
        QStringLiteral("/charts backup.xml: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QStringLiteral("."),
        QStringLiteral("Disk I/O error."),
    };
    const QByteArray old("the backup of the last quit");
    for (int i = 0; i < 2; ++i) {
        const CheckingCommand &command = kCheckingCommands[i];
        SCOPED_TRACE(command.item);
        data.write(kBackup, old);
        const QByteArray mainBefore = data.read(QStringLiteral("charts.vdb"));
        messages.clear();
        {
            FullDisk full(8 * 1024);
            EXPECT_TRUE(store(command.item));
        }
        ASSERT_EQ(messages.texts().size(), 1);
        const QString box = messages.last();
        EXPECT_TRUE(box.contains(QString::fromUtf8(command.failure) + App::cr)) << box.toStdString();
        EXPECT_TRUE(box.endsWith(reasons[i] + QStringLiteral(" ") + QString::fromUtf8(command.kept)))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("cancel"), Qt::CaseInsensitive)) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("VACUUM"), Qt::CaseInsensitive)) << box.toStdString();
        EXPECT_EQ(data.read(kBackup), old);
        EXPECT_TRUE(data.read(QStringLiteral("charts.vdb")) == mainBefore) << "the database file was rewritten";
        EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("charts*")}, QDir::Files),
                  (QStringList{kBackup, QStringLiteral("charts.vdb")}));
    }
}

// The main file removed from the data folder under the running program (a
// cleaning or sync tool): the open connection still reads the whole file,
// so the backup then written holds all of it, byte for byte the backup of
// before, for the next start to rebuild from. The defragmentation, which
// would write the file, is refused by the engine and makes no empty file
// in its place.
TEST_F(BackupTest, AMainFileRemovedUnderTheRunningProgramIsBackedUpWhole)
{
    ASSERT_TRUE(store(1));
    const QByteArray good = data.read(kBackup);
    ASSERT_TRUE(QFile::remove(data.file(QStringLiteral("charts.vdb"))));
    messages.clear();
    EXPECT_TRUE(store(1));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_TRUE(data.read(kBackup) == good) << "the backup lacks what the file held";

    EXPECT_TRUE(store(5));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The database file was not defragmented.")))
        << messages.last().toStdString();
    EXPECT_TRUE(data.read(kBackup) == good) << "the backup was rewritten";
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb")));
    EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
}

TEST_F(BackupTest, DefragmentationAfterLargeDeletesShrinksTheFile)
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


} // namespace
