/*
 * Tests the database layer on real files in the fixture's folder, from creating and opening them
 * to changing their tables and running SQL. The fixture's db reaches its declared tables through
 * members such as eq and prc, while a plain Database takes its tables from the file or is told to
 * create them. Rows are mostly written with SetBlank, setString and AddRecord and read back
 * through SqlSelect. Several tests close one database and open the file with another, so that the
 * checks see what was stored and not what the first object remembered.
 */
#include "DbTestFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// The version read from a file's header alone: that of a database, -1 for
// anything that is not one.
TEST_F(DbTest, FileSchemaVersionIsReadFromTheHeaderAndIsMinusOneForOtherFiles)
{
    createSample();
    db.Close();
    // A database created without a version has 0, which keeps it distinct from the -1 of something
    // that is no database.
    Database unversioned;
    unversioned.Create(path(QStringLiteral("plain.vdb")));
    unversioned.Close();
    QFile text(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is not a database, but it is long enough to have a header's worth of bytes in it.");
    text.close();
    // A folder exists under its path but has no header to read, so it must give -1 like the text
    // file and the missing one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vdb")));

    // The 5 of the first case comes from createSample, as nothing in this test sets it.
    const std::pair<QString, int> cases[] = {
        {path(), 5},
        {path(QStringLiteral("plain.vdb")), 0},
        {path(QStringLiteral("notes.txt")), -1},
        {path(QStringLiteral("folder.vdb")), -1},
        {path(QStringLiteral("missing.vdb")), -1},
    };
    for (const auto &[file, version] : cases)
        EXPECT_EQ(Database::FileSchemaVersion(file), version) << qPrintable(file);
    // Reading it leaves nothing behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.vdb"))));
}

// A file made with a schema version has it from the start; without one it
// is at 0, as SQLite makes files.
TEST_F(DbTest, CreateGivesTheFileTheSchemaVersionAsked)
{
    db.Create(path(), 7);
    EXPECT_EQ(db.SchemaVersion(), 7);
    db.Close();
    // The version is checked twice: through the open database above, and here from the header once
    // the file is closed.
    EXPECT_EQ(Database::FileSchemaVersion(path()), 7);
    Database plain;
    plain.Open(path());
    // Asking for a version must not cost the declared tables, so the three of them are counted as
    // well.
    EXPECT_EQ(plain.tables().size(), 3u);
    plain.Close();

    MainLikeDb unversioned;
    unversioned.Create(path(QStringLiteral("other.vdb")));
    EXPECT_EQ(unversioned.SchemaVersion(), 0);
}

// The declarations are written by the fixture's db and read back by a plain Database, which has
// none of its own. Names, kinds, lengths and indexes must therefore all be recoverable from the
// file.
TEST_F(DbTest, CreateWritesDeclaredTablesFieldsAndIndexesInOrder)
{
    db.Create(path());
    db.setSchemaVersion(5);
    db.Close();

    Database plain;
    plain.Open(path());
    ASSERT_EQ(plain.tables().size(), 3u);
    EXPECT_EQ(plain.tables()[0]->name(), QStringLiteral("Equity"));
    EXPECT_EQ(plain.tables()[1]->name(), QStringLiteral("Price"));
    EXPECT_EQ(plain.tables()[2]->name(), QStringLiteral("Choices"));
    EXPECT_EQ(plain.SchemaVersion(), 5);

    struct Expect {
        const char *table, *field;
        FieldKind kind;
        int length;
        bool indexed;
    };
    // Within a table the entries stand in the order of its fields. Short fields have length 0,
    // since there is no text to cut.
    const Expect expected[] = {
        {"Equity", "DescriptDB", FieldKind::VarChar, 45, true},  {"Equity", "HighDB", FieldKind::String, 7, false},
        {"Equity", "TargDB", FieldKind::String, 8, false},       {"Equity", "PerfDB", FieldKind::String, 16, false},
        {"Equity", "equityIDDB", FieldKind::String, 15, false},  {"Equity", "NoteDB", FieldKind::Text, 1024, false},
        {"Price", "MonthDB", FieldKind::Short, 0, false},        {"Price", "YearDB", FieldKind::Short, 0, false},
        {"Price", "DayStringDB", FieldKind::VarChar, 500, false}, {"Price", "DayStringhlDB", FieldKind::VarChar, 500, false},
        {"Price", "priceIDDB", FieldKind::String, 15, true},     {"Choices", "PositionDB", FieldKind::String, 9, false},
        {"Choices", "HolidayDB", FieldKind::String, 13, false},  {"Choices", "SizeDB", FieldKind::String, 13, false},
    };
    QHash<QString, int> position;
    for (const Expect &e : expected) {
        SCOPED_TRACE(std::string(e.table) + "." + e.field);
        Table *t = plain.table(QString::fromLatin1(e.table));
        ASSERT_NE(t, nullptr);
        // Counts the fields met so far in each table, so that an entry is compared with the field
        // at the same place: MonthDB with field 0 of Price, YearDB with field 1. A new name starts
        // at 0 in the hash.
        const int at = position[t->name()]++;
        ASSERT_LT(size_t(at), t->fields().size());
        const Field *f = t->fields()[at].get();
        EXPECT_EQ(f->name(), QString::fromLatin1(e.field));
        EXPECT_EQ(f->kind(), e.kind);
        EXPECT_EQ(f->maxLength(), e.length);
        EXPECT_EQ(f->indexed(), e.indexed);
    }
    // Catches fields in the file that the list does not name: the counts must end at 6 for Equity,
    // 5 for Price and 3 for Choices.
    for (const auto &t : plain.tables())
        EXPECT_EQ(size_t(position[t->name()]), t->fields().size()) << t->name().toStdString();
}

// Create must not overwrite. It throws when the path is taken, even by something that is no
// database, and leaves the bytes as they were.
TEST_F(DbTest, CreateRefusesAnExistingFile)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    EXPECT_THROW(db.Create(path()), plat::DatabaseException);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST_F(DbTest, PlainDatabaseReachesTablesAndFieldsInAnyCase)
{
    createSample();
    db.Close();
    Database plain;
    // This engine command is accepted before a file is open, whereas a select on an unopened
    // database throws.
    plain.SqlExecute(QStringLiteral("set PROPERTY WarningMode to FALSE"));
    plain.Open(path());
    ASSERT_NE(plain.table(QStringLiteral("EQUITY")), nullptr);
    Field *perf = plain.table(QStringLiteral("equity"))->field(QStringLiteral("perfdb"));
    ASSERT_NE(perf, nullptr);
    EXPECT_EQ(perf->maxLength(), 16);
    // An unknown table gives a null pointer, not an exception, so callers have to check before
    // they use it.
    EXPECT_EQ(plain.table(QStringLiteral("table_6")), nullptr);

    // Table, condition and order all use a different case from the declaration, and the quoted
    // year still matches a short field.
    auto c = plain.SqlSelect(QStringLiteral("select * from PRICE where PriceIDDB = 'ABC1' and yearDB = '2024' order by MONTHdb"));
    ASSERT_EQ(c->RecordCount(), 4);
    EXPECT_EQ(c->field(QStringLiteral("monthdb")), QStringLiteral("1"));
    EXPECT_EQ(c->intField(QStringLiteral("MONTHDB")), 1);
    EXPECT_EQ(c->field(QStringLiteral("daystringDB")), QStringLiteral("/01 1.50*100"));
}

TEST_F(DbTest, DeclaredDatabaseTakesTheFileLengths)
{
    // An older file whose fields are shorter than the declaration.
    {
        Database old;
        old.Create(path());
        auto t = std::make_unique<Table>(QStringLiteral("Equity"));
        t->addField(QStringLiteral("DescriptDB"), FieldKind::VarChar, 45, true);
        t->addField(QStringLiteral("PerfDB"), FieldKind::String, 5);
        t->addField(QStringLiteral("NoteDB"), FieldKind::String, 255);
        old.CreateTable(std::move(t));
    }
    db.Open(path());
    // PerfDB is declared with 16 characters but the file has 5, and the file wins. NoteDB changes
    // even its kind, from Text to String.
    EXPECT_EQ(db.eq->perf->maxLength(), 5);
    EXPECT_EQ(db.eq->note->kind(), FieldKind::String);
    EXPECT_EQ(db.eq->note->maxLength(), 255);
    EXPECT_EQ(db.eq->fields()[1].get(), db.eq->perf); // file order
    // A declared field that the file lacks keeps its object, so the pointer stays usable, but
    // inFile tells that it has no column.
    EXPECT_FALSE(db.eq->high->inFile());
    EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);

    // An append writes the fields the file has and cuts to the file's length.
    db.eq->SetBlank();
    db.eq->descript->setString(QStringLiteral("A"));
    db.eq->perf->setString(QStringLiteral("OutPerform"));
    // Setting a field that has no column does no harm: the append leaves it out, and the new row
    // has no HighDB.
    db.eq->high->setString(QStringLiteral("9"));
    db.eq->AddRecord();
    auto c = db.SqlSelect(QStringLiteral("select * from equity"));
    EXPECT_EQ(c->field(QStringLiteral("PerfDB")), QStringLiteral("OutPe"));
    EXPECT_FALSE(c->hasField(QStringLiteral("HighDB")));
}

TEST_F(DbTest, QuotedNumbersMatchShortFieldsAndTextsStayTexts)
{
    createSample();
    // MonthDB is a short field, yet the text '3' matches it, both written in the SQL and bound as
    // a parameter. Each of the two equities has one row for month 3.
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where monthDB = '3'"))->RecordCount(), 2);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where monthDB = ? and yearDB = ?"),
                           {QStringLiteral("3"), QStringLiteral("2024")})->RecordCount(), 2);
    // Texts that look like numbers come back exactly as written.
    db.eq->SetBlank();
    db.eq->id->setString(QStringLiteral("N1"));
    db.eq->high->setString(QStringLiteral("1.50"));
    // Kept as numbers, 007 would come back as 7 and 1.50 as 1.5, so text fields must store the
    // characters themselves.
    db.eq->targ->setString(QStringLiteral("007"));
    db.eq->AddRecord();
    auto c = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'N1'"));
    EXPECT_EQ(c->field(QStringLiteral("HighDB")), QStringLiteral("1.50"));
    EXPECT_EQ(c->field(QStringLiteral("TargDB")), QStringLiteral("007"));
}

TEST_F(DbTest, ConditionsLikeBetweenAndRight)
{
    createSample();
    struct Case {
        const char *sql;
        QVariantList params;
        QStringList ids; // equityIDDB or priceIDDB of the rows, in order
    };
    // SQLite has no right() of its own, so the database has to provide it. A count of 50 on a
    // shorter text gives the whole text, capitals and a space before the bracket are accepted, and
    // 'right(x)' inside quotes must stay plain text. LIKE ignores the case of ASCII letters, so
    // 'xyz%' finds XYZ2.
    const Case cases[] = {
        {"select * from equity where DescriptDB like 'xyz%'", {}, {QStringLiteral("XYZ2")}},
        {"select * from equity where DescriptDB like ? order by DescriptDB desc", {QStringLiteral("%plc")},
         {QStringLiteral("XYZ2"), QStringLiteral("ABC1")}},
        {"select * from price where priceIDDB = 'ABC1' and monthDB between '2' and '3' order by monthDB", {},
         {QStringLiteral("ABC1"), QStringLiteral("ABC1")}},
        {"select * from equity where right(equityIDDB, 1) = '2'", {}, {QStringLiteral("XYZ2")}},
        {"select * from equity where right(DescriptDB, 3) = ? order by equityIDDB", {QStringLiteral("plc")},
         {QStringLiteral("ABC1"), QStringLiteral("XYZ2")}},
        {"select * from equity where right(DescriptDB, 50) = 'ABC.L - Abc plc'", {}, {QStringLiteral("ABC1")}},
        {"select * from equity where RIGHT (DescriptDB,3)='plc' and DescriptDB <> 'right(x)' order by equityIDDB", {},
         {QStringLiteral("ABC1"), QStringLiteral("XYZ2")}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.sql);
        auto c = db.SqlSelect(QString::fromLatin1(tc.sql), tc.params);
        QStringList ids;
        const QString idField = c->hasField(QStringLiteral("priceIDDB")) ? QStringLiteral("priceIDDB") : QStringLiteral("equityIDDB");
        // FirstRecord answers false on an empty result, so the body would not run at all in that
        // case.
        for (bool ok = c->FirstRecord(); ok; ok = c->NextRecord())
            ids << c->field(idField);
        EXPECT_EQ(ids, tc.ids);
    }
    // Both rows of the between case have the id ABC1, so the ids cannot show the order. The month
    // of the first row does.
    auto months = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' and monthDB between '2' and '3' order by monthDB"));
    EXPECT_EQ(months->intField(QStringLiteral("monthDB")), 2);
}

TEST_F(DbTest, ValuesAreBoundNeverSpliced)
{
    createSample();
    // Put into the SQL as it is, this text would end the literal and start a second statement.
    // Bound, it is a value that no DescriptDB equals, and the equity table keeps its two rows.
    const QString hostile = QStringLiteral("x'; drop table equity; --");
    auto c = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'ABC1'"));
    // An apostrophe has to survive the cursor's update too, and then be found again by a bound
    // condition.
    c->setField(QStringLiteral("HighDB"), QStringLiteral("it's"));
    c->UpdateRecord();
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where DescriptDB = ?"), {hostile})->RecordCount(), 0);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where HighDB = ?"), {QStringLiteral("it's")})->RecordCount(), 1);
    EXPECT_EQ(db.eq->RecordCount(), 2);
}

TEST_F(DbTest, OverlongValuesAreCutOnAppendAndUpdate)
{
    db.Create(path());
    db.prf->SetBlank();
    // PositionDB takes 9 characters, so the 11 of this text end as "1 1234 56". HolidayDB takes
    // 13, which leaves seven zeros with their spaces.
    db.prf->position->setString(QStringLiteral("1 1234 5678"));
    db.prf->holiday->setString(QStringLiteral("0 0 0 0 0 0 0 0 0"));
    db.prf->AddRecord();
    db.eq->SetBlank();
    // NoteDB is declared with 1024, but for a Text field that length is no limit on what is
    // stored.
    db.eq->note->setString(QString(5000, QLatin1Char('n'))); // a text field is not cut
    db.eq->AddRecord();
    auto prefs = db.SqlSelect(QStringLiteral("select * from choices"));
    EXPECT_EQ(prefs->field(QStringLiteral("PositionDB")), QStringLiteral("1 1234 56"));
    EXPECT_EQ(prefs->field(QStringLiteral("HolidayDB")), QStringLiteral("0 0 0 0 0 0 0"));
    // SetBlank emptied the fields and nothing was put into SizeDB, so it reads as an empty text.
    EXPECT_EQ(prefs->field(QStringLiteral("SizeDB")), QString());
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("NoteDB")).size(), 5000);
}

TEST_F(DbTest, ChangeTypeAndMaxLengthRebuildKeepingRowsOrderAndIndexes)
{
    {
        Database old;
        old.Create(path());
        auto t = std::make_unique<Table>(QStringLiteral("Equity"));
        t->addField(QStringLiteral("DescriptDB"), FieldKind::VarChar, 45, true);
        t->addField(QStringLiteral("TargDB"), FieldKind::String, 5);
        t->addField(QStringLiteral("PerfDB"), FieldKind::String, 10);
        t->addField(QStringLiteral("NoteDB"), FieldKind::String, 255);
        // CreateTable takes over the table, and t is empty after the move. The returned pointer is
        // the one to use from here on.
        Table *eq = old.CreateTable(std::move(t));
        for (int i = 0; i < 3; ++i) {
            eq->SetBlank();
            eq->field(QStringLiteral("DescriptDB"))->setString(QStringLiteral("E%1").arg(i));
            eq->field(QStringLiteral("TargDB"))->setString(QStringLiteral("1.50"));
            eq->field(QStringLiteral("PerfDB"))->setString(QStringLiteral("aOutPerfo%1").arg(i));
            // The carriage return, quotes and accented letter must come through the rebuild
            // unchanged.
            eq->field(QStringLiteral("NoteDB"))->setString(QStringLiteral("note\r%1 'é'").arg(i));
            eq->AddRecord();
        }
        // A version other than 0 shows whether the rebuild keeps it; it is read again after
        // reopening.
        old.setSchemaVersion(3);
    }
    Database plain;
    plain.Open(path());
    Table *eq = plain.table(QStringLiteral("equity"));
    auto before = plain.SqlSelect(QStringLiteral("select * from equity where DescriptDB = 'E1'"));
    // The Table pointer stays good through the three changes, and each field is looked up by name
    // just before it is changed.
    eq->ChangeType(QStringLiteral("notedb"), FieldKind::Text, 1024);
    eq->field(QStringLiteral("PerfDB"))->setMaxLength(16);
    eq->field(QStringLiteral("TargDB"))->setMaxLength(8);
    // A cursor read before the rebuild still reaches its row.
    before->setField(QStringLiteral("TargDB"), QStringLiteral("12345678"));
    // The value has 8 characters, which fit the new length of TargDB but not the old 5. The update
    // must therefore go by the length as it is now, not as it was when the cursor was read.
    before->UpdateRecord();
    plain.Close();

    Database again;
    again.Open(path());
    eq = again.table(QStringLiteral("Equity"));
    QStringList names;
    for (const auto &f : eq->fields())
        names << f->name();
    EXPECT_EQ(names, QStringList({QStringLiteral("DescriptDB"), QStringLiteral("TargDB"), QStringLiteral("PerfDB"),
                                  QStringLiteral("NoteDB")}));
    EXPECT_EQ(eq->field(QStringLiteral("NoteDB"))->kind(), FieldKind::Text);
    EXPECT_EQ(eq->field(QStringLiteral("NoteDB"))->maxLength(), 1024);
    EXPECT_EQ(eq->field(QStringLiteral("PerfDB"))->maxLength(), 16);
    EXPECT_EQ(eq->field(QStringLiteral("TargDB"))->maxLength(), 8);
    EXPECT_TRUE(eq->field(QStringLiteral("DescriptDB"))->indexed());
    EXPECT_EQ(again.SchemaVersion(), 3);
    // Sorted by DescriptDB, E0 comes first with its old values and E1 second with the TargDB
    // written through the earlier cursor.
    auto c = again.SqlSelect(QStringLiteral("select * from equity order by DescriptDB"));
    ASSERT_EQ(c->RecordCount(), 3);
    EXPECT_EQ(c->field(QStringLiteral("TargDB")), QStringLiteral("1.50"));
    EXPECT_EQ(c->field(QStringLiteral("PerfDB")), QStringLiteral("aOutPerfo0"));
    EXPECT_EQ(c->field(QStringLiteral("NoteDB")), QStringLiteral("note\r0 'é'"));
    c->NextRecord();
    EXPECT_EQ(c->field(QStringLiteral("TargDB")), QStringLiteral("12345678"));

    // Shortening cuts what no longer fits.
    eq->field(QStringLiteral("PerfDB"))->setMaxLength(4);
    // No row was written since the change, so the cut applies to values already stored:
    // "aOutPerfo0" becomes "aOut".
    EXPECT_EQ(again.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("PerfDB")), QStringLiteral("aOut"));
}

TEST_F(DbTest, UpgradeStyleTableBuiltFieldByField)
{
    createSample();
    db.Close();
    Database plain;
    plain.Open(path());
    // SQLite itself cannot make a table without columns, yet CreateTable must accept one here and
    // let the following calls add its fields.
    Table *ind = plain.CreateTable(std::make_unique<Table>(QStringLiteral("Industry")));
    ind->CreateStringField(QStringLiteral("Descript"), 45);
    ind->CreateStringField(QStringLiteral("Letter"), 1);
    ind->SetBlank();
    ind->field(QStringLiteral("descript"))->setString(QStringLiteral("Basic Materials"));
    // Letter holds one character, so the stored value is "a". The limit applies to a field added
    // this way just as to a declared one.
    ind->field(QStringLiteral("letter"))->setString(QStringLiteral("ab"));
    ind->AddRecord();
    // The last argument asks for an index. Left out, as for Letter above, the field has none.
    // Price already has rows when this field is added.
    Field *extra = plain.table(QStringLiteral("price"))->CreateStringField(QStringLiteral("Extra"), 3, true);
    EXPECT_TRUE(extra->indexed());
    plain.setSchemaVersion(5);
    plain.Close();

    Database check;
    check.Open(path());
    Table *t = check.table(QStringLiteral("INDUSTRY"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->fields().size(), 2u);
    EXPECT_FALSE(t->field(QStringLiteral("Letter"))->indexed());
    EXPECT_EQ(check.SqlSelect(QStringLiteral("select * from industry"))->field(QStringLiteral("Letter")), QStringLiteral("a"));
    Field *f = check.table(QStringLiteral("Price"))->field(QStringLiteral("extra"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->indexed());
    EXPECT_EQ(f->maxLength(), 3);
    // Rows that were there before the new field read it as empty.
    EXPECT_EQ(check.SqlSelect(QStringLiteral("select * from price where Extra = ''"))->RecordCount(), 8);

    check.CreateTable(std::make_unique<Table>(QStringLiteral("table_6")))->CreateStringField(QStringLiteral("a"), 1);
    ASSERT_NE(check.table(QStringLiteral("Table_6")), nullptr);
    check.DropTable(QStringLiteral("table_6"));
    EXPECT_EQ(check.table(QStringLiteral("table_6")), nullptr);
    // Asks the file's own catalogue, as table() alone would not show that the table is gone from
    // the file as well.
    EXPECT_TRUE(check.SqlSelect(QStringLiteral("select * from sqlite_master where name = 'table_6'"))->eof());
}

TEST_F(DbTest, OpenOfWhatIsNoDatabaseThrows)
{
    QByteArray noise(8192, '\0');
    // The bytes follow a formula, so each run has the same content and a failure can be repeated.
    // The largest product is about 65 million, well within an int.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char *name;
        QByteArray content;
    } files[] = {
        {"random.vdb", noise},
        {"text.vdb", QByteArray("This is a plain text file,\nnot a database at all.\n").repeated(40)},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        QFile file(path(QString::fromLatin1(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        MainLikeDb d;
        // A try block is used instead of EXPECT_THROW because the exception's number and message
        // are checked too.
        try {
            d.Open(file.fileName());
            ADD_FAILURE() << "opened";
        } catch (const plat::DatabaseException &e) {
            EXPECT_NE(e.number(), 0);
            EXPECT_FALSE(e.message().isEmpty());
        }
        // A failed Open must leave the object closed, not holding a file that it could not read.
        EXPECT_FALSE(d.isOpen());
    }
    MainLikeDb missing;
    EXPECT_THROW(missing.Open(path(QStringLiteral("missing.vdb"))), plat::DatabaseException);
    EXPECT_THROW(missing.Open(dir.path()), plat::DatabaseException);
    // SQLite creates a missing file on opening unless told otherwise. Open must throw and leave no
    // empty file behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.vdb"))));
    EXPECT_THROW(missing.SqlSelect(QStringLiteral("select * from equity")), plat::DatabaseException);
}

// A full disk stops a file's making, a dump's load and a row's append at
// a statement (a COMMIT, an INSERT, ...). The error's message names that
// statement, for the launch log; its reason is the engine's words for the
// error alone, which a box can give as a sentence.
TEST_F(DbTest, AFullDiskGivesTheStatementInTheMessageAndTheEnginesWordsAsTheReason)
{
    createSample();
    // One entry has 16 characters, so 28 of them make 448, which stays below the 500 that
    // DayStringDB takes.
    const QString days = QStringLiteral("/03 12.50*120000").repeated(28);
    {
        Database::Transaction tx(db);
        // Fills twelve years of twelve months: month 13 gives year 2001 and month 2. The 144 rows
        // hold about 64,500 characters of day texts, far more than the room left for loading the
        // dump.
        for (int month = 0; month < 144; ++month)
            addPrice(db, QStringLiteral("ABC1"), 2000 + month / 12, month % 12 + 1, days);
        tx.commit();
    }
    const QString dump = path(QStringLiteral("backup.xml"));
    db.Dump(dump);
    const QString empty = path(QStringLiteral("restored.vdb"));
    // The temporary is gone at the end of this statement, and the file with its empty tables stays
    // for the load below.
    MainLikeDb().Create(empty);
    // Each case has its own room in bytes: 1024 for a new file, 16 KB beyond the empty file for
    // the load, and just the present size for the append, so that the file cannot grow.
    const struct {
        const char *name;
        qint64 room;
        std::function<void()> run;
    } roads[] = {
        {"a file made", 1024, [this] { MainLikeDb().Create(path(QStringLiteral("made.vdb"))); }},
        {"a dump loaded", QFileInfo(empty).size() + 16 * 1024,
         [&empty, &dump] {
             Database fresh;
             fresh.Open(empty);
             fresh.LoadDump(dump);
         }},
        {"a row appended", QFileInfo(path()).size(),
         [this, &days] {
             for (int month = 0; month < 144; ++month)
                 addPrice(db, QStringLiteral("XYZ2"), 2000 + month / 12, month % 12 + 1, days);
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        try {
            // The limit ends with the try block. When an exception leaves it, full is destroyed
            // before the handler runs, so the checks there are not held to it.
            FullDisk full(rlim_t(road.room));
            road.run();
            ADD_FAILURE() << "written";
        } catch (const plat::DatabaseException &e) {
            const std::string texts = e.message().toStdString() + " / " + e.reason().toStdString();
            EXPECT_EQ(e.reason(), QString::fromUtf8(sqlite3_errstr(e.number()))) << texts;
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(": ") + e.reason())) << texts;
            // The 2 stands for the colon and space before the reason. The message has to be longer
            // than both together, so some text must precede them.
            EXPECT_GT(e.message().size(), e.reason().size() + 2) << texts;
        }
    }
}

TEST_F(DbTest, ExecuteRunsSqlAndTheEngineCommands)
{
    createSample();
    // SQLite knows none of these commands, so SqlExecute has to recognise them itself, in any case
    // and with blanks around them.
    for (const char *cmd : {"DEFRAGMENT", "  compact ", "set PROPERTY WarningMode to FALSE", "SET property warningMODE TO false"})
        EXPECT_NO_THROW(db.SqlExecute(QString::fromLatin1(cmd))) << cmd;
    db.SqlExecute(QStringLiteral("delete from price where priceIDDB = ?"), {QStringLiteral("XYZ2")});
    EXPECT_EQ(db.prc->RecordCount(), 4);
    EXPECT_THROW(db.SqlExecute(QStringLiteral("select nonsense from nowhere")), plat::DatabaseException);
    // Empties the price table alone; the two equities must still be there afterwards.
    db.prc->DeleteAllRecords();
    EXPECT_EQ(db.prc->RecordCount(), 0);
    EXPECT_EQ(db.eq->RecordCount(), 2);
}

} // namespace
