// Opening, creating and upgrading the database files, with the launch-log
// lines each step writes.

#include "StoreTest.h"

#include "store/RefusedFile.h"
#include "store/industries.h"
#include "store/migration.h"
#include "platform/system/Settings.h"
#include "support/DamagedPages.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>

using plat::db::FieldKind;
using plat::db::Table;

namespace {

// A main file as older versions of the program left it: schema version 4,
// a shorter PerfDB and TargDB, the note as a bounded text, the six-token
// preferences lengths, and no Industry table.
void makeOldMainFile(const QString &path, bool withChoices = true)
{
    // The tables are declared on the Database object first; Create then writes the file from these
    // declarations, and the rows go in afterwards. The lengths are the old bounds that the upgrade
    // tests later compare against.
    plat::db::Database db;
    auto equity = std::make_unique<Table>(QStringLiteral("Equity"));
    equity->addField(QStringLiteral("DescriptDB"), FieldKind::VarChar, 45, true);
    equity->addField(QStringLiteral("HighDB"), FieldKind::String, 7);
    equity->addField(QStringLiteral("LowDB"), FieldKind::String, 7);
    equity->addField(QStringLiteral("TargDB"), FieldKind::String, 7);
    equity->addField(QStringLiteral("DivdDB"), FieldKind::String, 7);
    // The row below stores "kOutPerform0", 12 characters, so it fills this field exactly. The
    // upgrade widens it to 16, and the value has to come through unchanged.
    equity->addField(QStringLiteral("PerfDB"), FieldKind::String, 12);
    equity->addField(QStringLiteral("equityIDDB"), FieldKind::String, 15);
    equity->addField(QStringLiteral("BuyDB"), FieldKind::String, 7);
    equity->addField(QStringLiteral("NoteDB"), FieldKind::VarChar, 255);
    db.adoptTable(std::move(equity));
    auto price = std::make_unique<Table>(QStringLiteral("Price"));
    price->addField(QStringLiteral("MonthDB"), FieldKind::Short);
    price->addField(QStringLiteral("YearDB"), FieldKind::Short);
    price->addField(QStringLiteral("DayStringDB"), FieldKind::VarChar, 500);
    price->addField(QStringLiteral("DayStringhlDB"), FieldKind::VarChar, 500);
    // The last argument asks for an index. It appears in the file as Price_priceIDDB_idx, the name
    // one of the damage cases uses.
    price->addField(QStringLiteral("priceIDDB"), FieldKind::String, 15, true);
    db.adoptTable(std::move(price));
    // Without this table the upgrade stops with "No table Choices", but only after it has already
    // changed Equity. That makes it the way to test that a half-done upgrade is undone.
    if (withChoices) {
        auto choices = std::make_unique<Table>(QStringLiteral("Choices"));
        choices->addField(QStringLiteral("PositionDB"), FieldKind::String, 9);
        // Six one-digit tokens and five spaces make 11 characters, as in "0 1 0 1 1 1". The
        // upgraded length of 13 has room for a seventh token.
        choices->addField(QStringLiteral("HolidayDB"), FieldKind::String, 11);
        choices->addField(QStringLiteral("SizeDB"), FieldKind::String, 11);
        db.adoptTable(std::move(choices));
    }
    db.Create(path);
    // Any version below the current 5 makes UpdateApp upgrade the file; this number also shows up
    // in the log as "schema# 4".
    db.setSchemaVersion(4);

    Table *eq = db.table(QStringLiteral("Equity"));
    eq->SetBlank();
    eq->field(QStringLiteral("DescriptDB"))->setString(QStringLiteral("ABX-T - Barrick Gold"));
    eq->field(QStringLiteral("PerfDB"))->setString(QStringLiteral("kOutPerform0"));
    eq->field(QStringLiteral("equityIDDB"))->setString(QStringLiteral("20070315.093000"));
    eq->field(QStringLiteral("NoteDB"))->setString(QStringLiteral("bought on the dip"));
    eq->AddRecord();
    if (withChoices) {
        Table *ch = db.table(QStringLiteral("Choices"));
        ch->SetBlank();
        ch->field(QStringLiteral("PositionDB"))->setString(QStringLiteral("22 40"));
        ch->field(QStringLiteral("HolidayDB"))->setString(QStringLiteral("0 1 0 1 1 1"));
        ch->field(QStringLiteral("SizeDB"))->setString(QStringLiteral("4 1 1 2 3 1"));
        ch->AddRecord();
    }
    db.Close();
}

// The archive's counterpart: version 3, two tables and one equity row. Leaving out TargA with
// withTarget false makes the archive's upgrade fail with "No field TargA", while the file itself
// stays a sound database.
void makeOldArchiveFile(const QString &path, bool withTarget = true)
{
    plat::db::Database db;
    auto equity = std::make_unique<Table>(QStringLiteral("aEquity"));
    equity->addField(QStringLiteral("DescriptA"), FieldKind::VarChar, 45);
    if (withTarget)
        equity->addField(QStringLiteral("TargA"), FieldKind::String, 7);
    equity->addField(QStringLiteral("PerfA"), FieldKind::String, 12);
    equity->addField(QStringLiteral("equityIDA"), FieldKind::String, 15, true);
    equity->addField(QStringLiteral("NoteA"), FieldKind::VarChar, 255);
    db.adoptTable(std::move(equity));
    auto price = std::make_unique<Table>(QStringLiteral("aPrice"));
    price->addField(QStringLiteral("MonthA"), FieldKind::Short);
    price->addField(QStringLiteral("priceIDA"), FieldKind::String, 15, true);
    db.adoptTable(std::move(price));
    db.Create(path);
    db.setSchemaVersion(3);
    Table *eq = db.table(QStringLiteral("aEquity"));
    eq->SetBlank();
    eq->field(QStringLiteral("DescriptA"))->setString(QStringLiteral("BCE-T - BCE Inc"));
    eq->field(QStringLiteral("equityIDA"))->setString(QStringLiteral("20060101.120000"));
    eq->AddRecord();
    db.Close();
}

// The log of an upgrade that finds the main file current and an archive
// of version 3, up to the archive's last line.
QStringList archiveUpgradeLog(const QString &last)
{
    // The main file comes first and gets no "Database updated" line, because its version is
    // already 5. A caller that expects a reason after the last line appends it with <<.
    return {QStringLiteral("charts.vdb not Nil"), QStringLiteral("tmpDB Database opened: schema# 5"),
            QStringLiteral("charts archive.vdb not Nil"),
            QStringLiteral("tmpDB Database opened: schema# 3"), last};
}

// What the upgrade tests compare of a field: its declared kind and length, and whether it is
// indexed.
struct FieldShape {
    FieldKind kind;
    int length;
    bool indexed;
};

// Looks a field up in an opened file without ever dereferencing a null pointer. A missing table
// gives length -1 and a missing field -2, so a failed length comparison shows which of the two was
// absent.
FieldShape shapeOf(plat::db::Database &db, const QString &table, const QString &field)
{
    const plat::db::Table *t = db.table(table);
    if (!t)
        return {FieldKind::String, -1, false};
    const plat::db::Field *f = t->field(field);
    if (!f)
        return {FieldKind::String, -2, false};
    return {f->kind(), f->maxLength(), f->indexed()};
}

// Reads the version from the file itself through a separate Database, not from the program's
// globals. The object is local, so the file is released again on return.
int versionOf(const QString &path)
{
    plat::db::Database db;
    db.Open(path);
    return db.SchemaVersion();
}

} // namespace

// Follows start-up order: UpdateApp first, then the opening of the main file. With an empty data
// folder UpdateApp finds nothing to upgrade and creates nothing.
TEST_F(StoreTest, FirstStartCreatesTheMainFileAndLogsEachStep)
{
    globalStuff::UpdateApp();
    openMain();

    // The two "not Nil" lines come from UpdateApp and are written even though neither file exists.
    // What tells an existing file apart is the "Database opened: schema#" line, absent here. The
    // last two lines come from OpenOrCreate.
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("charts.vdb not Nil"),
                                       QStringLiteral("charts archive.vdb not Nil"),
                                       QStringLiteral("Database being initiated"),
                                       QStringLiteral("Database created/opened")}));
    EXPECT_EQ(globalStuff::mDb->SchemaVersion(), 5);
    EXPECT_TRUE(globalStuff::mDb->isOpen());
    // Neither the upgrade nor the opening of the main file may create the archive; it comes into
    // being when it is first asked for.
    EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb")));
}

// Covers two rules of OpenOrCreate for the main file: its name is matched without regard to case,
// and a table called table_6 is dropped on opening.
TEST_F(StoreTest, OpeningAnExistingMainFileDropsTheLeftoverTable)
{
    openMain();
    Table *leftover = globalStuff::mDb->CreateTable(std::make_unique<Table>(QStringLiteral("table_6")));
    leftover->CreateStringField(QStringLiteral("x"), 5);
    // Releases the file so that the next OpenOrCreate has to open it from disk; the drop is part
    // of opening an existing file.
    globalStuff::mDb.reset();

    globalStuff::InDbName = QStringLiteral("CHARTS.VDB"); // any case selects the main file
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    // InDbName decides which global is filled, so opening the main file must leave the archive's
    // empty.
    EXPECT_FALSE(globalStuff::aDb);
    EXPECT_EQ(globalStuff::mDb->table(QStringLiteral("table_6")), nullptr);
    EXPECT_EQ(globalStuff::mDb->SchemaVersion(), 5);
    globalStuff::mDb.reset();

    // It was the one main file that was opened, not a new one of that name.
    EXPECT_FALSE(data.exists(QStringLiteral("CHARTS.VDB")));
    // A plain Database with no tables of its own declared shows what is really in the file, so
    // this proves the drop reached the disk.
    plat::db::Database main;
    main.Open(data.file(QStringLiteral("charts.vdb")));
    EXPECT_EQ(main.table(QStringLiteral("table_6")), nullptr);
}

// The archive differs from the main file in two ways: creating and reopening it writes nothing to
// the launch log, and table_6 is kept.
TEST_F(StoreTest, TheArchiveIsCreatedOnFirstUseWithoutLogLinesAndKeepsItsLeftoverTables)
{
    globalStuff::InDbName = QStringLiteral("charts archive.vdb");
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::aDb);
    EXPECT_FALSE(globalStuff::mDb);
    EXPECT_EQ(globalStuff::aDb->SchemaVersion(), 5);
    globalStuff::aDb->CreateTable(std::make_unique<Table>(QStringLiteral("table_6")))
        ->CreateStringField(QStringLiteral("x"), 5);
    // Closes the archive. InDbName still names it, so the second OpenOrCreate reopens the same
    // file and takes the path for an existing one.
    globalStuff::aDb.reset();

    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::aDb);
    EXPECT_NE(globalStuff::aDb->table(QStringLiteral("table_6")), nullptr);
    EXPECT_TRUE(logLines().isEmpty());
}

// A file under the main name that is not the program's own must be neither opened nor overwritten.
// The global stays empty, the bytes stay the same and the log ends with the failure.
TEST_F(StoreTest, AMainFileThatIsNotADatabaseIsLeftAloneAndLogged)
{
    // Built in the log's folder, so that the data folder holds nothing but the charts.vdb each
    // case writes.
    const QString otherProgramsFile = logDir.filePath(QStringLiteral("songs.db"));
    {
        plat::db::Database other;
        auto songs = std::make_unique<Table>(QStringLiteral("songs"));
        songs->addField(QStringLiteral("title"), FieldKind::VarChar, 80);
        other.adoptTable(std::move(songs));
        other.Create(otherProgramsFile);
    }
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Text fails as soon as SQLite reads the header. The other two do not: SQLite takes an empty
    // file for a new, empty database, and another program's database is perfectly valid. Refusing
    // them therefore needs more than an error from SQLite.
    const Case cases[] = {
        {"text", QByteArray("These are my notes, not a database.\n").repeated(200)},
        {"an empty file", QByteArray()},
        {"another program's database", fileBytes(otherProgramsFile)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(data.write(QStringLiteral("charts.vdb"), c.bytes));
        // Started anew for each case, because the failure of the case before closed the log and
        // its lines would otherwise be counted here.
        ASSERT_TRUE(LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));

        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();

        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), c.bytes);
        EXPECT_EQ(logLines(), QStringList({QStringLiteral("Database being initiated"),
                                           QStringLiteral("Database created/opened failed")}));
        // A main file that cannot be opened closes the log. A failed archive opening and a failed
        // main upgrade both leave it open, as the tests below check.
        EXPECT_FALSE(LaunchLog::boottext.isOpen());
    }
}

// The archive fails quietly: no log lines, no exception, and the log stays open. The empty global
// is the only sign a caller gets.
TEST_F(StoreTest, AnArchiveThatCannotBeOpenedLeavesTheGlobalEmptyAndLogsNothing)
{
    const QByteArray garbage("not a database at all, but long enough to be looked at..........");
    // Repeated so that the file is far longer than SQLite's 100-byte header; it is refused for its
    // content, not for being too short.
    ASSERT_TRUE(data.write(QStringLiteral("charts archive.vdb"), garbage.repeated(40)));
    globalStuff::InDbName = QStringLiteral("charts archive.vdb");
    globalStuff::OpenOrCreate();
    EXPECT_FALSE(globalStuff::aDb);
    EXPECT_EQ(data.read(QStringLiteral("charts archive.vdb")), garbage.repeated(40));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(LaunchLog::boottext.isOpen());
}

// The full path of a successful main upgrade: field kinds and lengths, the new Industry table with
// its sectors, the rows carried over, and then ordinary use of the file through the program's own
// globals.
TEST_F(StoreTest, UpgradeBringsAnOldMainFileToTheCurrentSchemaAndFillsTheSectors)
{
    makeOldMainFile(data.file(QStringLiteral("charts.vdb")));

    globalStuff::UpdateApp();

    // There is no archive in this test, so its name is logged and nothing follows it.
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("charts.vdb not Nil"),
                                       QStringLiteral("tmpDB Database opened: schema# 4"),
                                       QStringLiteral("Database updated"),
                                       QStringLiteral("charts archive.vdb not Nil")}));
    {
        // Scoped so that this connection is gone before openMain opens the same file further down.
        plat::db::Database db;
        db.Open(data.file(QStringLiteral("charts.vdb")));
        EXPECT_EQ(db.SchemaVersion(), 5);
        const FieldShape note = shapeOf(db, QStringLiteral("Equity"), QStringLiteral("NoteDB"));
        EXPECT_EQ(note.kind, FieldKind::Text);
        // This is the declared length, not a limit on what is stored: the 5000-character note
        // written below has to fit.
        EXPECT_EQ(note.length, 1024);
        EXPECT_EQ(shapeOf(db, QStringLiteral("Equity"), QStringLiteral("PerfDB")).length, 16);
        EXPECT_EQ(shapeOf(db, QStringLiteral("Equity"), QStringLiteral("TargDB")).length, 8);
        EXPECT_EQ(shapeOf(db, QStringLiteral("Choices"), QStringLiteral("SizeDB")).length, 13);
        EXPECT_EQ(shapeOf(db, QStringLiteral("Choices"), QStringLiteral("HolidayDB")).length, 13);
        // Only the fields that need it are widened; PositionDB keeps its old length of 9.
        EXPECT_EQ(shapeOf(db, QStringLiteral("Choices"), QStringLiteral("PositionDB")).length, 9);
        const FieldShape letter = shapeOf(db, QStringLiteral("Industry"), QStringLiteral("Letter"));
        EXPECT_EQ(letter.length, 1);
        // The upgrade adds Industry without the index on Letter. RequireSound below compares the
        // file with a fresh MyDB and must accept that difference, or every upgraded file would be
        // refused as damaged.
        EXPECT_FALSE(letter.indexed); // unlike a newly created file
        EXPECT_EQ(shapeOf(db, QStringLiteral("Industry"), QStringLiteral("Descript")).length, 45);
        // What the check before a copy compares: nothing of the upgrade is
        // taken for damage.
        EXPECT_NO_THROW(db.RequireSound(MyDB()));

        // The rows survive the change of their fields.
        auto equities = db.SqlSelect(QStringLiteral("select * from equity"));
        // An ASSERT, since the reads that follow need a current record; the same holds for the
        // other record counts asserted before FirstRecord.
        ASSERT_EQ(equities->RecordCount(), 1);
        equities->FirstRecord();
        EXPECT_EQ(equities->field(QStringLiteral("NoteDB")), QStringLiteral("bought on the dip"));
        EXPECT_EQ(equities->field(QStringLiteral("PerfDB")), QStringLiteral("kOutPerform0"));
        auto prefs = db.SqlSelect(QStringLiteral("select * from choices"));
        ASSERT_EQ(prefs->RecordCount(), 1);
        prefs->FirstRecord();
        EXPECT_EQ(prefs->field(QStringLiteral("HolidayDB")), QStringLiteral("0 1 0 1 1 1"));

        auto sectors = db.SqlSelect(QStringLiteral("select * from Industry ORDER by Letter"));
        // The upgrade fills the new table with the standard sectors, 19 rows, when it finds it
        // empty. The test of files without their version shows that it leaves a table with a row
        // in it alone.
        ASSERT_EQ(sectors->RecordCount(), 19);
        sectors->FirstRecord();
        EXPECT_EQ(sectors->field(QStringLiteral("Letter")), QStringLiteral("a"));
        EXPECT_EQ(sectors->field(QStringLiteral("Descript")), QStringLiteral("Agriculture"));
        auto r = db.SqlSelect(QStringLiteral("select * from Industry where Letter = ?"), {QStringLiteral("r")});
        ASSERT_EQ(r->RecordCount(), 1);
        r->FirstRecord();
        EXPECT_EQ(r->field(QStringLiteral("Descript")),
                  QStringLiteral("Transportation and Environmental Services"));
        // A letter without a sector gives an empty result, not an error.
        EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from Industry where Letter = ?"),
                               {QStringLiteral("z")})->RecordCount(), 0);
    }

    // The upgraded file opens for use, and a note longer than the old bound
    // now fits.
    openMain();
    // Goes through the program's own MyDB, so its field declarations apply to the write as well as
    // the file's. 5000 characters exceed both the old bound of 255 and the declared 1024.
    auto row = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"));
    row->FirstRecord();
    const QString longNote = QStringLiteral("x").repeated(5000);
    row->setField(QStringLiteral("NoteDB"), longNote);
    row->UpdateRecord();
    // A second query reads the note back from the database; the first record set could merely be
    // returning the value it was given.
    auto again = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"));
    again->FirstRecord();
    EXPECT_EQ(again->field(QStringLiteral("NoteDB")), longNote);
    globalStuff::getIndustries();
    // One more than the table's 19 rows, so getIndustries adds an entry that does not come from
    // the table.
    EXPECT_EQ(globalStuff::IndustryDict.Count(), 20);
}

// The two files are upgraded independently: a main file already at version 5 is passed over, and
// the archive still gets its turn.
TEST_F(StoreTest, UpgradeOfACurrentMainFileChangesOnlyTheOldArchive)
{
    openMain();
    // Closes the main file before its bytes are taken, so the copy is of the finished file and
    // UpdateApp does not meet an open connection.
    globalStuff::mDb.reset();
    const QByteArray mainBefore = data.read(QStringLiteral("charts.vdb"));
    makeOldArchiveFile(data.file(QStringLiteral("charts archive.vdb")));
    // Drops the lines openMain wrote when it created the file, leaving only those of UpdateApp to
    // compare.
    LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt")));

    globalStuff::UpdateApp();

    EXPECT_EQ(logLines(), archiveUpgradeLog(QStringLiteral("Archive database updated")));
    // Comparing bytes is stricter than comparing tables and rows: even a write that leaves both
    // the same could show up here.
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBefore);

    plat::db::Database db;
    db.Open(data.file(QStringLiteral("charts archive.vdb")));
    EXPECT_EQ(db.SchemaVersion(), 5);
    const FieldShape note = shapeOf(db, QStringLiteral("aEquity"), QStringLiteral("NoteA"));
    EXPECT_EQ(note.kind, FieldKind::Text);
    EXPECT_EQ(note.length, 1024);
    EXPECT_EQ(shapeOf(db, QStringLiteral("aEquity"), QStringLiteral("PerfA")).length, 16);
    EXPECT_EQ(shapeOf(db, QStringLiteral("aEquity"), QStringLiteral("TargA")).length, 8);
    // The index has to outlive the change to the other fields of its table.
    EXPECT_TRUE(shapeOf(db, QStringLiteral("aEquity"), QStringLiteral("equityIDA")).indexed);
    EXPECT_EQ(db.table(QStringLiteral("Industry")), nullptr);
    // Exactly aEquity and aPrice: the upgrade gives the archive no sector table and leaves no
    // helper table behind.
    EXPECT_EQ(db.tables().size(), 2u);
    auto rows = db.SqlSelect(QStringLiteral("select * from aEquity"));
    EXPECT_EQ(rows->RecordCount(), 1);
}

TEST_F(StoreTest, FilesOfTheCurrentSchemaWithoutTheirVersionAreUpgradedAndKeepTheirRows)
{
    // The archive rebuild loads its dump into a new file without setting the
    // version, and a creation or restore that stops short leaves a main file
    // the same way: every table there, the version still 0.
    struct Case {
        const char *what;
        bool ownSector;
        // Rows expected in Industry after the upgrade: 19 if the table was empty and got filled,
        // or just the user's 1 if it already held a row.
        int sectorsAfter;
    };
    const Case cases[] = {
        {"empty sector table", false, 19},
        {"a sector of the user's own", true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the files of the case before, so that Create starts with an empty folder.
        data.clear();
        ASSERT_TRUE(LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
        {
            MyDB main;
            // Create without a version argument leaves the version at 0, which is why the log
            // below reads "schema# 0". With kSchemaVersion passed, the upgrade would skip the
            // file.
            main.Create(data.file(QStringLiteral("charts.vdb")));
            if (c.ownSector) {
                main.mInd->SetBlank();
                main.mInd->dbLetter->setString(QStringLiteral("a"));
                main.mInd->dbidescript->setString(QStringLiteral("Gold Bugs"));
                main.mInd->AddRecord();
            }
            MyADB archive;
            archive.Create(data.file(QStringLiteral("charts archive.vdb")));
            archive.aEq->SetBlank();
            archive.aEq->aequityID->setString(QStringLiteral("20060101.120000"));
            archive.aEq->AddRecord();
        }

        globalStuff::UpdateApp();

        // Version 0 sends both files through the upgrade, although their fields already have the
        // current shape. It must cope with finding nothing left to widen, and both end at version
        // 5.
        EXPECT_EQ(logLines(), QStringList({QStringLiteral("charts.vdb not Nil"),
                                           QStringLiteral("tmpDB Database opened: schema# 0"),
                                           QStringLiteral("Database updated"),
                                           QStringLiteral("charts archive.vdb not Nil"),
                                           QStringLiteral("tmpDB Database opened: schema# 0"),
                                           QStringLiteral("Archive database updated")}));
        EXPECT_TRUE(LaunchLog::boottext.isOpen());
        EXPECT_EQ(versionOf(data.file(QStringLiteral("charts.vdb"))), 5);
        EXPECT_EQ(versionOf(data.file(QStringLiteral("charts archive.vdb"))), 5);

        plat::db::Database db;
        db.Open(data.file(QStringLiteral("charts.vdb")));
        EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from Industry"))->RecordCount(), c.sectorsAfter);
        // Here the table was made by the program's own Create, index included, and the upgrade
        // keeps it. An Industry table that the upgrade itself adds has none.
        EXPECT_TRUE(shapeOf(db, QStringLiteral("Industry"), QStringLiteral("Letter")).indexed);
        if (c.ownSector) {
            // "a" is also the letter of the standard sector Agriculture, so a fill that ran
            // regardless would replace this row or add a second one. One row with the user's text
            // rules out both.
            auto own = db.SqlSelect(QStringLiteral("select * from Industry where Letter = ?"), {QStringLiteral("a")});
            ASSERT_EQ(own->RecordCount(), 1);
            own->FirstRecord();
            EXPECT_EQ(own->field(QStringLiteral("Descript")), QStringLiteral("Gold Bugs"));
        }
        plat::db::Database archived;
        archived.Open(data.file(QStringLiteral("charts archive.vdb")));
        EXPECT_EQ(archived.SqlSelect(QStringLiteral("select * from aEquity"))->RecordCount(), 1);
    }
}

// An upgrade is all or nothing for its file, and a failed main upgrade also ends the run, so the
// archive is not touched.
TEST_F(StoreTest, AFailedUpgradeLeavesTheFileExactlyAsItWasAndSkipsTheRest)
{
    // Without Choices the upgrade fails after it has changed Equity.
    makeOldMainFile(data.file(QStringLiteral("charts.vdb")), false);
    // Old enough to be upgraded if its turn came; that its bytes stay the same shows that it did
    // not.
    makeOldArchiveFile(data.file(QStringLiteral("charts archive.vdb")));
    const QByteArray mainBefore = data.read(QStringLiteral("charts.vdb"));
    const QByteArray archiveBefore = data.read(QStringLiteral("charts archive.vdb"));

    // The failure comes out as the upgrade's own, with the reason as a
    // sentence, for the start to report; the log stays open for that report
    // and keeps the error.
    try {
        globalStuff::UpdateApp();
        ADD_FAILURE() << "no failure came out";
    } catch (const RefusedFile::UnusableFile &e) {
        // The whole text is compared, because it is meant for the user: the file, the reason taken
        // from the error, what became of the file and what happens next.
        EXPECT_EQ(e.message().toStdString(),
                  "the changes to \"charts.vdb\" could not be made. No table Choices. The file is kept as it "
                  "was; with room on the disk and a file that can be written, the next start upgrades it.");
    }

    // No line names the archive: the run stopped before reaching it. The last line is the bare
    // reason, which the exception's text wraps in a sentence.
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("charts.vdb not Nil"),
                                       QStringLiteral("tmpDB Database opened: schema# 4"),
                                       QStringLiteral("Database update failed"),
                                       QStringLiteral("No table Choices")}));
    EXPECT_TRUE(LaunchLog::boottext.isOpen());
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), mainBefore);
    EXPECT_EQ(data.read(QStringLiteral("charts archive.vdb")), archiveBefore);
    EXPECT_EQ(versionOf(data.file(QStringLiteral("charts.vdb"))), 4);

    plat::db::Database db;
    db.Open(data.file(QStringLiteral("charts.vdb")));
    // These two Equity fields had been changed by the time Choices was found absent. Their old
    // kind and length show that those changes were undone along with the rest.
    EXPECT_EQ(shapeOf(db, QStringLiteral("Equity"), QStringLiteral("NoteDB")).kind, FieldKind::VarChar);
    EXPECT_EQ(shapeOf(db, QStringLiteral("Equity"), QStringLiteral("PerfDB")).length, 12);
    EXPECT_EQ(db.table(QStringLiteral("Industry")), nullptr);
}

// An old main file damaged in a way SQLite reads without an error: the
// upgrade, which rebuilds Equity from the rows it reads, would commit what
// the damage lets it read. The file's own check refuses it first: the
// failure comes out for the start to report, naming the file, the reason
// and what helps, and the file stays byte for byte as it was.
TEST_F(StoreTest, AnOldMainFileThatFailsItsCheckIsNotUpgraded)
{
    const struct {
        const char *what;
        std::function<void(const QString &)> damage;
        // Only the start of the check's text, compared with startsWith in both the exception and
        // the log. What follows, such as byte counts and page numbers, depends on the file's
        // layout.
        const char *reason;
    } cases[] = {
        {"the equity table's root names two of its pages",
         [](const QString &path) {
             damaged::forgetChildrenOfRoot(path, damaged::rootOf(path, QStringLiteral("Equity")),
                                           damaged::pageSizeOf(path));
         },
         "Fragmentation of "},
        {"price rows lost while their index still lists them",
         [](const QString &path) {
             // Takes away the 12 rows of 2001 out of the 24 written below, while the index keeps
             // its entries for them. A read by way of the table would simply return fewer rows,
             // without an error.
             damaged::loseRowsKeptInIndex(path, QStringLiteral("Price_priceIDDB_idx"),
                                          QStringLiteral("delete from Price where YearDB = 2001"));
         },
         "wrong # of entries in index Price_priceIDDB_idx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        data.clear();
        ASSERT_TRUE(LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
        const QString path = data.file(QStringLiteral("charts.vdb"));
        makeOldMainFile(path);
        {
            // Enough equities for Equity's tree to have an interior root,
            // and a few price months.
            damaged::Sqlite file(path);
            // Each note is a number padded to 200 digits, so 400 rows need at least 80,000 bytes.
            // That is more than SQLite's largest page of 65,536 bytes, so the table cannot fit in
            // its root page. For i = 7 the equity is "E007 - Equity number 7" with the ID
            // "20070007.093000", which fills the 15 characters of the field.
            damaged::exec(file.db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                   "insert into Equity (DescriptDB, equityIDDB, NoteDB) select "
                                   "printf('E%03d - Equity number %d', i, i), printf('2007%04d.093000', i), "
                                   "printf('%0200d', i) from n");
            // Integer division turns i into months of two years: 1 gives month 1 of 2000, 12 gives
            // month 12 of 2000, 13 gives month 1 of 2001 and 24 gives month 12 of 2001. The second
            // damage case relies on there being rows for 2001.
            damaged::exec(file.db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 24) "
                                   "insert into Price (MonthDB, YearDB, priceIDDB) select "
                                   "1 + (i - 1) % 12, 2000 + (i - 1) / 12, '20070315.093000' from n");
        }
        // Runs after the block above has closed its connection, so the damage is done to a
        // finished file that nothing else has open.
        c.damage(path);
        // Taken after the damage: "kept as it was" means the damaged file, which the upgrade must
        // not try to mend.
        const QByteArray before = data.read(QStringLiteral("charts.vdb"));

        try {
            globalStuff::UpdateApp();
            ADD_FAILURE() << "no failure came out";
        } catch (const RefusedFile::DamagedFile &e) {
            const QString text = e.message();
            EXPECT_TRUE(text.startsWith(QStringLiteral("\"charts.vdb\" fails its check: ") + QLatin1String(c.reason)))
                << text.toStdString();
            // Without a backup, what moving the file away does.
            EXPECT_TRUE(text.endsWith(QStringLiteral(". It was not upgraded and is kept as it was. There is no "
                                                     "readable backup \"charts backup.xml\" to rebuild it from: "
                                                     "with \"charts.vdb\" moved out of the data folder (%1), "
                                                     "Brackwell starts with an empty database.")
                                          .arg(plat::DataFolder())))
                << text.toStdString();
        }
        const QStringList lines = logLines();
        // Asserted, because lines[3] is read below. A fifth line would mean that the run had gone
        // on to the archive.
        ASSERT_EQ(lines.size(), 4) << lines.join(QChar(u'|')).toStdString();
        EXPECT_EQ(lines.mid(0, 3).join(QChar(u'|')).toStdString(),
                  "charts.vdb not Nil|tmpDB Database opened: schema# 4|Database update failed");
        // The log gets the check's own text without the file name in front; the exception's
        // message puts the name before it.
        EXPECT_TRUE(lines[3].startsWith(QLatin1String(c.reason))) << lines[3].toStdString();
        EXPECT_TRUE(LaunchLog::boottext.isOpen());
        EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), before);
    }
}

// An old archive whose change fails (its equity table lacks a field the
// upgrade changes): the log says so, and the file is as it was.
TEST_F(StoreTest, AFailedArchiveUpgradeIsLoggedAsFailed)
{
    // A main file of the current schema lets UpdateApp pass it by and reach the archive.
    openMain();
    globalStuff::mDb.reset();
    makeOldArchiveFile(data.file(QStringLiteral("charts archive.vdb")), false);
    const QByteArray before = data.read(QStringLiteral("charts archive.vdb"));
    LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt")));

    // Not wrapped in a try: unlike a main file's failed upgrade, an archive's is only logged and
    // no exception comes out, so the program can start without it.
    globalStuff::UpdateApp();

    EXPECT_EQ(logLines(), archiveUpgradeLog(QStringLiteral("Archive database update failed"))
                              << QStringLiteral("No field TargA"));
    // The log is closed here, whereas after a failed main upgrade it stays open for the report
    // that follows.
    EXPECT_FALSE(LaunchLog::boottext.isOpen());
    EXPECT_EQ(data.read(QStringLiteral("charts archive.vdb")), before);
}

// RemoveOldProgramFolder deletes a whole tree, so each case but the first is a reason to refuse:
// not a folder, a link, another name, or a folder with the running executable somewhere inside.
TEST_F(StoreTest, OnlyARealBrackwellFolderBesideTheProgramIsRemoved)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString exeFolder = top.filePath(QStringLiteral("bin"));
    const QString exe = exeFolder + QStringLiteral("/brackwell");
    QDir().mkpath(exeFolder);
    QFile(exe).open(QIODevice::WriteOnly);
    const QString outside = top.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(outside);
    // Sits behind the link of the third case. If a removal followed the link, this file would be
    // gone.
    QFile(outside + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);

    // Differs from the executable's path only in the case of one letter, so this layout needs a
    // file system that tells the two apart.
    const QString target = exeFolder + QStringLiteral("/Brackwell");
    struct Case {
        const char *what;
        // Sets up the case's folder, file or link. It runs inside the loop, just before the call,
        // because most cases use the same path.
        std::function<void()> make;
        QString path;
        QString executable;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"real folder with contents",
         [&] {
             // A subfolder with a file in it, since removing an empty folder would not show that
             // the contents go too.
             QDir().mkpath(target + QStringLiteral("/sub"));
             QFile(target + QStringLiteral("/sub/old.dat")).open(QIODevice::WriteOnly);
         },
         target, exe, true},
        {"a file of that name", [&] { QFile(target).open(QIODevice::WriteOnly); }, target, exe, false},
        {"a link to a folder elsewhere", [&] { QFile::link(outside, target); }, target, exe, false},
        {"a folder of another name",
         [&] { QDir().mkpath(exeFolder + QStringLiteral("/Brackwell2")); },
         exeFolder + QStringLiteral("/Brackwell2"), exe, false},
        {"the folder that holds the executable",
         [&] {
             // The path passed as the executable now lies directly inside the folder to be
             // removed, so removing it would delete the running program.
             QDir().mkpath(target);
             QFile(target + QStringLiteral("/brackwell")).open(QIODevice::WriteOnly);
         },
         target, target + QStringLiteral("/brackwell"), false},
        {"a folder holding the executable deeper down",
         [&] {
             // The same one level further down: a test of the executable's immediate parent alone
             // would let this one through.
             QDir().mkpath(target + QStringLiteral("/bin"));
             QFile(target + QStringLiteral("/bin/brackwell")).open(QIODevice::WriteOnly);
         },
         target, target + QStringLiteral("/bin/brackwell"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const bool removed = globalStuff::RemoveOldProgramFolder(c.path, c.executable);
        EXPECT_EQ(removed, c.removed);
        // QFileInfo::exists follows a link and is false when its target is gone, so isSymLink is
        // asked as well; a link left in place then counts as still there.
        EXPECT_EQ(QFileInfo(c.path).exists() || QFileInfo(c.path).isSymLink(), !c.removed);
        // Checked in every round, so the round after the link case also shows that CleanUpApp
        // removed the link and not what it points to.
        EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
        EXPECT_TRUE(QFileInfo::exists(exe));
        globalStuff::CleanUpApp(c.path); // clear the way for the next case
    }
}

// Here UpdateApp works out the folder from the running program's own location, so the test has to
// build it beside the real test executable and not in a temporary folder.
TEST_F(StoreTest, UpgradeRemovesTheOldProgramFolderBesideTheProgram)
{
    const QString old = QCoreApplication::applicationDirPath() + QStringLiteral("/Brackwell");
    // Stops the test if such a folder is already there, before UpdateApp could delete something
    // the test did not make.
    ASSERT_FALSE(QFileInfo::exists(old));
    ASSERT_TRUE(QDir().mkpath(old + QStringLiteral("/Contents")));
    QFile(old + QStringLiteral("/Contents/Info.plist")).open(QIODevice::WriteOnly);

    globalStuff::UpdateApp();

    EXPECT_FALSE(QFileInfo::exists(old));
    // The executable next to the removed folder has to survive.
    EXPECT_TRUE(QFileInfo::exists(QCoreApplication::applicationFilePath()));
}
