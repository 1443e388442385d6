// The files the database classes create: exactly the declared tables and
// fields, and the name and number handling the program's queries rely on.

#include "StoreTest.h"

using plat::db::FieldKind;

namespace {

// One expected field. The length is compared for kinds other than Short only, so the 0 in the
// Short rows is a filler that no check reads.
struct FieldDecl {
    const char *name;
    FieldKind kind;
    int length;
    bool indexed;
};

// The order of the fields counts: expectFileSchema compares them with the file's by position, not
// by name.
struct TableDecl {
    const char *name;
    std::vector<FieldDecl> fields;
};

// Tables and fields stand in the order the file must give them, and names must match to the
// letter, case included ("priceIDDB", not "PriceIDDB"). Three fields carry an index here:
// DescriptDB, priceIDDB and Letter. A field added to a table, moved or resized has to change here
// too, or the test of the new main file fails.
const std::vector<TableDecl> kMainSchema = {
    {"Equity",
     {{"DescriptDB", FieldKind::VarChar, 45, true},
      {"HighDB", FieldKind::String, 7, false},
      {"LowDB", FieldKind::String, 7, false},
      {"TargDB", FieldKind::String, 8, false},
      {"DivdDB", FieldKind::String, 7, false},
      {"PerfDB", FieldKind::String, 16, false},
      {"equityIDDB", FieldKind::String, 15, false},
      {"BuyDB", FieldKind::String, 7, false},
      {"NoteDB", FieldKind::Text, 1024, false}}},
    {"Price",
     {{"MonthDB", FieldKind::Short, 0, false},
      {"YearDB", FieldKind::Short, 0, false},
      {"DayStringDB", FieldKind::VarChar, 500, false},
      {"DayStringhlDB", FieldKind::VarChar, 500, false},
      {"priceIDDB", FieldKind::String, 15, true}}},
    {"Choices",
     {{"PositionDB", FieldKind::String, 9, false},
      {"HolidayDB", FieldKind::String, 13, false},
      {"SizeDB", FieldKind::String, 13, false}}},
    {"Industry",
     {{"Descript", FieldKind::String, 45, false},
      {"Letter", FieldKind::String, 1, true}}},
};

// The archive differs in its indexes: DescriptA is not indexed, equityIDA is.
const std::vector<TableDecl> kArchiveSchema = {
    {"aEquity",
     {{"DescriptA", FieldKind::VarChar, 45, false},
      {"HighA", FieldKind::String, 7, false},
      {"LowA", FieldKind::String, 7, false},
      {"TargA", FieldKind::String, 8, false},
      {"DivdA", FieldKind::String, 7, false},
      {"PerfA", FieldKind::String, 16, false},
      {"equityIDA", FieldKind::String, 15, true},
      {"BuyA", FieldKind::String, 7, false},
      {"NoteA", FieldKind::Text, 1024, false}}},
    {"aPrice",
     {{"MonthA", FieldKind::Short, 0, false},
      {"YearA", FieldKind::Short, 0, false},
      {"DayStringA", FieldKind::VarChar, 500, false},
      {"DayStringHLA", FieldKind::VarChar, 500, false},
      {"priceIDA", FieldKind::String, 15, true}}},
};

// Reads the file back through a plain database object, which learns the
// tables and fields from the file alone.
void expectFileSchema(const QString &path, const std::vector<TableDecl> &expected)
{
    plat::db::Database db;
    db.Open(path);
    // Main and archive files alike must carry version 5, since both tests come through here.
    EXPECT_EQ(db.SchemaVersion(), 5);
    // An ASSERT rather than an EXPECT, because the loop uses one index for both lists and would
    // run past the end of the shorter one. It leaves this function only, not the calling test. The
    // count of fields below is guarded for the same reason.
    ASSERT_EQ(db.tables().size(), expected.size());
    for (size_t t = 0; t < expected.size(); ++t) {
        const plat::db::Table &table = *db.tables()[t];
        // Adds the table's name to each failure reported inside the loop, and the trace further
        // down adds the field's, as the messages alone would not tell which entry differed.
        SCOPED_TRACE(expected[t].name);
        EXPECT_EQ(table.name(), QString::fromUtf8(expected[t].name));
        ASSERT_EQ(table.fields().size(), expected[t].fields.size());
        for (size_t f = 0; f < expected[t].fields.size(); ++f) {
            const FieldDecl &want = expected[t].fields[f];
            const plat::db::Field &field = *table.fields()[f];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(field.name(), QString::fromUtf8(want.name));
            EXPECT_EQ(field.kind(), want.kind);
            // A Short has no declared length to hold the file to, so whatever maxLength gives for
            // it is left unchecked.
            if (want.kind != FieldKind::Short) {
                EXPECT_EQ(field.maxLength(), want.length);
            }
            EXPECT_EQ(field.indexed(), want.indexed);
        }
    }
}

} // namespace

TEST_F(StoreTest, NewMainFileHoldsExactlyTheDeclaredSchema)
{
    openMain();
    // The program's own database object is let go first, so that the check rests on what the file
    // holds and not on an object still open on it.
    globalStuff::mDb.reset();
    expectFileSchema(data.file(QStringLiteral("charts.vdb")), kMainSchema);
}

TEST_F(StoreTest, NewArchiveFileHoldsOnlyTheArchiveTables)
{
    // The name has to be set before OpenOrCreate, which takes no argument; with this one the test
    // expects the archive object aDb to be there afterwards.
    globalStuff::InDbName = QStringLiteral("charts archive.vdb");
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::aDb);
    globalStuff::aDb.reset();
    expectFileSchema(data.file(QStringLiteral("charts archive.vdb")), kArchiveSchema);
}

// Names are written here in other cases than the schema declares them, and numbers are given to
// Short fields as text, the way the title says.
TEST_F(StoreTest, QueriesFindTablesAndFieldsWhateverTheCaseAndShortFieldsByQuotedNumbers)
{
    openMain();
    Price *price = globalStuff::mDb->mPrc;
    // The three records share year and priceIDDB and differ in the month alone, so only the month
    // condition can tell them apart. A query that ignored it would count 3 records, and one that
    // never matched the text "3" with the stored number 3 would count 0.
    for (int month : {2, 3, 4}) {
        price->SetBlank();
        price->dbmonth->setInt(month);
        price->dbyear->setInt(2008);
        price->dbDaystring->setString(QStringLiteral("/01/"));
        price->dbpriceID->setString(QStringLiteral("20080105.101500"));
        price->AddRecord();
    }
    price->Flush();

    auto march = globalStuff::mDb->SqlSelect(
        QStringLiteral("select * from price where PriceIDDB = ? and monthDB = ? and yearDB = ?"),
        {QStringLiteral("20080105.101500"), QStringLiteral("3"), QStringLiteral("2008")});
    // Stops the test here on any other count, as the lines below read the first record.
    ASSERT_EQ(march->RecordCount(), 1);
    march->FirstRecord();
    // The result's field lookup must ignore case as well: the field is declared as MonthDB.
    EXPECT_EQ(march->field(QStringLiteral("MONTHDB")), QStringLiteral("3"));

    EXPECT_NE(globalStuff::mDb->table(QStringLiteral("equity")), nullptr);
    EXPECT_NE(globalStuff::mDb->table(QStringLiteral("CHOICES")), nullptr);
    // No record was added to Equity, so 0 is the right count; the point is that the query finds
    // the table under another case.
    EXPECT_EQ(globalStuff::mDb->SqlSelect(QStringLiteral("select * from EQUITY"))->RecordCount(), 0);

    globalStuff::InDbName = QStringLiteral("charts archive.vdb");
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::aDb);
    aPrice *archived = globalStuff::aDb->aPrc;
    archived->SetBlank();
    archived->amonth->setInt(12);
    archived->aYear->setInt(2007);
    archived->apriceID->setString(QStringLiteral("20070101.000000"));
    archived->AddRecord();
    // The same for the archive, with a month of two digits and the year asked first. One record
    // was added, so a count of 0 would mean that a name or a quoted number failed to match.
    auto december = globalStuff::aDb->SqlSelect(
        QStringLiteral("select * from aPrice where yearA = ? and monthA = ?"),
        {QStringLiteral("2007"), QStringLiteral("12")});
    EXPECT_EQ(december->RecordCount(), 1);
}
