// The store's part of a start on an empty data folder and of the start
// after it, in start-up order.

#include "StoreTest.h"

#include "platform/system/Settings.h"
#include "store/journal.h"
#include "store/migration.h"
#include "store/prefs.h"

namespace {

class FirstStartTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(top.isValid());
        // The path lies in this test's own temporary folder and is never created, so the move
        // finds no old data, whatever the setting held before.
        plat::SetSetting(globalStuff::kOldDataFolderKey, top.filePath(QStringLiteral("no such folder")));
    }

    // The store's steps of a start, as the application's open event and the
    // main window's open event run them.
    void start()
    {
        // Runs only while the main file is absent. The second start therefore skips it, and its
        // log has no "Database moved" line.
        if (!data.exists(QStringLiteral("charts.vdb")))
            globalStuff::MoveAppData();
        globalStuff::UpdateApp();
        // OpenOrCreate takes no argument, so the name has to be set before the call.
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        // Leaves start() if nothing was opened, before the steps below work on the database.
        ASSERT_TRUE(globalStuff::mDb);
        globalStuff::ReadPrefs();
        globalStuff::GetBase();
        globalStuff::CreateJournal();
    }

    QTemporaryDir top;
};

} // namespace

TEST_F(FirstStartTest, AnEmptyDataFolderGetsTheDatabaseWithDefaultsAndOneJournalRow)
{
    start();

    // The whole log is compared, so a step added, dropped or moved in the start shows up here.
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("Database moved"),
                                       QStringLiteral("charts.vdb not Nil"),
                                       QStringLiteral("charts archive.vdb not Nil"),
                                       QStringLiteral("Database being initiated"),
                                       QStringLiteral("Database created/opened")}));
    EXPECT_TRUE(globalStuff::newbase);
    // Releases the application's database before the test opens the same file through an object of
    // its own.
    globalStuff::mDb.reset();

    plat::db::Database db;
    db.Open(data.file(QStringLiteral("charts.vdb")));
    // The next test expects the same number inside a log line, so a new schema version changes
    // both.
    EXPECT_EQ(db.SchemaVersion(), 5);
    QStringList tables;
    for (const auto &t : db.tables())
        tables << t->name();
    EXPECT_EQ(tables, QStringList({QStringLiteral("Equity"), QStringLiteral("Price"), QStringLiteral("Choices"),
                                   QStringLiteral("Industry")}));

    auto prefs = db.SqlSelect(QStringLiteral("select * from choices"));
    ASSERT_EQ(prefs->RecordCount(), 1);
    prefs->FirstRecord();
    EXPECT_EQ(prefs->field(QStringLiteral("SizeDB")), QStringLiteral("5 0 1 5 2 1 0"));
    EXPECT_EQ(prefs->field(QStringLiteral("PositionDB")), QStringLiteral("0 0"));
    EXPECT_EQ(prefs->field(QStringLiteral("HolidayDB")), QStringLiteral("1 0 0 0 0 0 1"));

    auto equities = db.SqlSelect(QStringLiteral("select * from equity"));
    ASSERT_EQ(equities->RecordCount(), 1);
    equities->FirstRecord();
    // The single equity row is the journal's, known by an id of zeros in the usual form of eight
    // digits, a dot and six digits.
    EXPECT_EQ(equities->field(QStringLiteral("equityIDDB")), QStringLiteral("00000000.000000"));
    EXPECT_EQ(equities->field(QStringLiteral("DescriptDB")), QStringLiteral("Journal"));
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price"))->RecordCount(), 0);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from Industry"))->RecordCount(), 0);
    // The log line about the archive appears even though no archive file exists, so that line is
    // no proof of one.
    EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb")));
}

TEST_F(FirstStartTest, TheNextStartReadsTheRecordAndAddsNothing)
{
    start();
    // Closes the database so that the second start has to open it from the file, as a new run
    // would.
    globalStuff::mDb.reset();
    // Begins the log again, so the lines compared below are those of the second start alone.
    ASSERT_TRUE(LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));

    start();

    EXPECT_EQ(logLines(), QStringList({QStringLiteral("charts.vdb not Nil"),
                                       QStringLiteral("tmpDB Database opened: schema# 5"),
                                       QStringLiteral("charts archive.vdb not Nil"),
                                       QStringLiteral("Database being initiated"),
                                       QStringLiteral("Database created/opened")}));
    // This flag was true after the first start; it tells a new database from one that was already
    // there.
    EXPECT_FALSE(globalStuff::newbase);
    EXPECT_EQ(globalStuff::setTagsOn, 0);
    EXPECT_TRUE(globalStuff::closeforreal);
    // One row in each table, as after the first start: the steps that add the defaults and the
    // journal ran again without adding a second.
    EXPECT_EQ(globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"))->RecordCount(), 1);
    EXPECT_EQ(globalStuff::mDb->SqlSelect(QStringLiteral("select * from choices"))->RecordCount(), 1);
}
