// Writes through the database layer: fields kept whole, texts that are not
// well-formed UTF-16, and the kept statements of appends, updates and
// deletes across changes of the schema.

#include "DbTestSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// Writes rows through table objects, cursors and plain SQL, then reads them back with a new select
// to see what was stored. Each test starts on a newly created file in its own temporary directory,
// and the tests that close the database open the same file again. The first tests look at the
// values themselves: cutting to a field's length, and surrogates that stand alone. The last three
// repeat the same kind of write while the table, the file or the length of the text changes in
// between, so that a statement kept from an earlier write would show itself by a wrong column, row
// or text.
const QChar High(0xD83D);
// After High this makes the pair U+1F600. Either one alone, or a High followed by another High, is
// an unpaired surrogate.
const QChar Low(0xDE00);

class DbWritesTest : public ::testing::Test {
protected:
    void SetUp() override { db.Create(dir.filePath(QStringLiteral("charts.vdb"))); }

    // Selects the row anew, so the result is what the database holds and not what a table object's
    // field still holds from the append. The row must exist; the tests give each row its own id.
    QString note(const QString &id)
    {
        return db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {id})->field(QStringLiteral("NoteDB"));
    }

    // Declared before db, so it is destroyed after it: the database object is gone before its
    // directory is removed.
    QTemporaryDir dir;
    MainLikeDb db;
};

TEST_F(DbWritesTest, AFieldKeptWholeIsNotCutWhileTheOthersAre)
{
    // Set once, on the table's field. The cursor further down is never told about it, yet its
    // update must honour it too.
    db.prf->position->setKeepWhole(true);
    db.prf->SetBlank();
    db.prf->position->setString(QStringLiteral("-1080 -1920"));
    // Nine numbers take 17 characters; the field keeps 13 of them, which is seven numbers.
    db.prf->holiday->setString(QStringLiteral("0 0 0 0 0 0 0 0 0"));
    db.prf->AddRecord();
    auto prefs = db.SqlSelect(QStringLiteral("select * from choices"));
    EXPECT_EQ(prefs->field(QStringLiteral("PositionDB")), QStringLiteral("-1080 -1920"));
    EXPECT_EQ(prefs->field(QStringLiteral("HolidayDB")), QStringLiteral("0 0 0 0 0 0 0"));

    // The same rule through a cursor's update: the position stays whole, while the 17 characters
    // for SizeDB are cut to 13.
    prefs->setField(QStringLiteral("PositionDB"), QStringLiteral("-21600 -38400"));
    prefs->setField(QStringLiteral("SizeDB"), QStringLiteral("5 0 1 5 2 1 0 9 9"));
    prefs->UpdateRecord();
    auto again = db.SqlSelect(QStringLiteral("select * from choices"));
    EXPECT_EQ(again->field(QStringLiteral("PositionDB")), QStringLiteral("-21600 -38400"));
    EXPECT_EQ(again->field(QStringLiteral("SizeDB")), QStringLiteral("5 0 1 5 2 1 0"));
}

TEST_F(DbWritesTest, TextsWithAnUnpairedSurrogateAreBoundWithTheReplacementCharacter)
{
    // SQLite would take the surrogate with the character after it.
    struct Case {
        QString written;
        QString stored;
    };
    // The stored forms all differ, also with the x put before them, so the search by text at the
    // end of the loop can find one row only. In the last case the first High stands alone and is
    // replaced, while the second High and Low form a pair.
    const Case cases[] = {
        {QStringLiteral("a") + High + QStringLiteral("b"), QStringLiteral("a\uFFFDb")},
        {QStringLiteral("a") + Low + QStringLiteral("c"), QStringLiteral("a\uFFFDc")},
        {QStringLiteral("end") + High, QStringLiteral("end\uFFFD")},
        {QString(High) + High + Low, QStringLiteral("\uFFFD") + High + Low}, // the pair stays
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString id = QString::number(++n);
        SCOPED_TRACE(id.toStdString());
        addEquity(db, id, QStringLiteral("d"), c.written); // append
        EXPECT_EQ(note(id), c.stored);
        auto cursor = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {id});
        cursor->setField(QStringLiteral("NoteDB"), QStringLiteral("x") + c.written); // update
        cursor->UpdateRecord();
        EXPECT_EQ(note(id), QStringLiteral("x") + c.stored);
        // A bound condition finds the row by the stored form.
        EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where NoteDB = ?"), {QStringLiteral("x") + c.written})
                      ->RecordCount(),
                  1);
    }
}

// Bound values are repaired, but names and SQL text must be refused: a changed name would mean
// another table or field, and changed SQL another statement.
TEST_F(DbWritesTest, NamesAndSqlWithAnUnpairedSurrogateAreRefused)
{
    auto evil = std::make_unique<Table>(QStringLiteral("evil") + High);
    evil->addField(QStringLiteral("a"), FieldKind::String, 5);
    EXPECT_THROW(db.CreateTable(std::move(evil)), plat::DatabaseException);
    EXPECT_THROW(db.eq->CreateStringField(QStringLiteral("x") + High, 5), plat::DatabaseException);
    // The surrogate stands right before the closing quote, the place where joining the two would
    // leave the string open.
    EXPECT_THROW(db.SqlSelect(QStringLiteral("select * from equity where NoteDB = '") + High + QStringLiteral("'")),
                 plat::DatabaseException);
    EXPECT_THROW(db.SqlExecute(QStringLiteral("create table \"t") + High + QStringLiteral("\" (a)")),
                 plat::DatabaseException);
    // A refusal must also come before anything is made. The list holds the three tables of the
    // schema, in the order they were created, and nothing else.
    QStringList names;
    auto tables = db.SqlSelect(QStringLiteral("select name from sqlite_master where type = 'table'"));
    for (bool ok = tables->FirstRecord(); ok; ok = tables->NextRecord())
        names << tables->field(QStringLiteral("name"));
    EXPECT_EQ(names, QStringList({QStringLiteral("Equity"), QStringLiteral("Price"), QStringLiteral("Choices")}));
    // The refused field must not stay behind in the table object either.
    EXPECT_EQ(db.eq->field(QStringLiteral("x") + High), nullptr);
}

TEST_F(DbWritesTest, RightNeverReturnsHalfASurrogatePair)
{
    // The note is four UTF-16 units: a, b, High, Low. The last one alone is half a pair and comes
    // back as U+FFFD; the last two are the whole character.
    addEquity(db, QStringLiteral("1"), QStringLiteral("d"), QStringLiteral("ab") + High + Low);
    auto c = db.SqlSelect(QStringLiteral("select right(NoteDB, 1) as tail, right(NoteDB, 2) as pair from equity"));
    EXPECT_EQ(c->field(QStringLiteral("tail")), QStringLiteral("\uFFFD"));
    EXPECT_EQ(c->field(QStringLiteral("pair")), QString(High) + Low);
}

TEST_F(DbWritesTest, KeptStatementsFollowTheSchemaAndTheFile)
{
    // This append comes before the schema changes, so that a statement kept from it lacks the new
    // column.
    addEquity(db, QStringLiteral("1"), QStringLiteral("first"));
    // A new field: the next append writes it.
    Field *extra = db.eq->CreateStringField(QStringLiteral("ExtraDB"), 5);
    db.eq->SetBlank();
    db.eq->id->setString(QStringLiteral("2"));
    extra->setString(QStringLiteral("xx"));
    db.eq->AddRecord();
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = '2'"))->field(QStringLiteral("ExtraDB")),
              QStringLiteral("xx"));

    // A rebuilt table, then a rolled-back transaction: appends still land.
    db.eq->ChangeType(QStringLiteral("HighDB"), FieldKind::VarChar, 9);
    {
        Database::Transaction tx(db);
        addEquity(db, QStringLiteral("gone"), QStringLiteral("rolled back"));
    }
    addEquity(db, QStringLiteral("3"), QStringLiteral("third"));

    // Updates of different sets of columns, and a delete, on one cursor.
    auto c = db.SqlSelect(QStringLiteral("select * from equity order by rowid"));
    // Rows 1, 2 and 3. The row called gone went with its transaction, which was never committed.
    ASSERT_EQ(c->RecordCount(), 3);
    c->setField(QStringLiteral("HighDB"), QStringLiteral("1.5"));
    c->UpdateRecord();
    c->NextRecord();
    // Row 2 sets two columns where row 1 set one, so the statement of the first update does not
    // fit here.
    c->setField(QStringLiteral("TargDB"), QStringLiteral("2.5"));
    c->setField(QStringLiteral("HighDB"), QStringLiteral("2.0"));
    c->UpdateRecord();
    c->NextRecord();
    c->DeleteRecord();
    auto check = db.SqlSelect(QStringLiteral("select * from equity order by rowid"));
    ASSERT_EQ(check->RecordCount(), 2);
    EXPECT_EQ(check->field(QStringLiteral("HighDB")), QStringLiteral("1.5"));
    check->NextRecord();
    EXPECT_EQ(check->field(QStringLiteral("HighDB")), QStringLiteral("2.0"));
    EXPECT_EQ(check->field(QStringLiteral("TargDB")), QStringLiteral("2.5"));

    // Dropped and made again, and a file closed and opened again.
    db.DropTable(QStringLiteral("Price"));
    // The name stays the same but the columns do not, so an append kept for the old Price would
    // name columns that are gone.
    auto price = std::make_unique<Table>(QStringLiteral("Price"));
    price->addField(QStringLiteral("only"), FieldKind::String, 5);
    Table *fresh = db.CreateTable(std::move(price));
    fresh->SetBlank();
    fresh->field(QStringLiteral("only"))->setString(QStringLiteral("one"));
    fresh->AddRecord();
    EXPECT_EQ(fresh->RecordCount(), 1);
    db.Close();
    db.Open(dir.filePath(QStringLiteral("charts.vdb")));
    addEquity(db, QStringLiteral("4"), QStringLiteral("after reopening"));
    // Two rows were left after the delete, and the append after reopening makes three.
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

TEST_F(DbWritesTest, KeptStatementsLeaveNothingOfOneRowInTheNext)
{
    // Each parameter's text buffer is used again for the next row: a long
    // text, then a shorter one and an empty one, in and beyond ASCII.
    const QString pair = QString(High) + Low;
    // The lengths go 304, 3, 0, 4 and 1 units, so text left over from a longer row would show in
    // the next one.
    const QString texts[] = {QString(300, QLatin1Char('x')) + QStringLiteral("\u00e9\u20ac") + pair,
                             QStringLiteral("\u00e9t\u00e9"), QString(), QStringLiteral("ab") + pair, QStringLiteral("z")};
    int n = 0;
    for (const QString &text : texts) {
        const QString id = QString::number(++n);
        addEquity(db, id, text.left(45), text);
        EXPECT_EQ(note(id), text) << n;
        // Plain SQL with bound values is run again for each row as well. None of these texts has a
        // pair within its first two units, so left(2) cuts no character in half.
        db.SqlExecute(QStringLiteral("update equity set DescriptDB = ? where equityIDDB = ?"), {text.left(2), id});
        EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {id})
                      ->field(QStringLiteral("DescriptDB")),
                  text.left(2))
            << n;
    }
}

TEST_F(DbWritesTest, RepeatedSqlFollowsTheSchemaAndTheFile)
{
    // The same texts run again after the table they name is made again
    // with other columns, and after the file is closed and opened.
    const QString insert = QStringLiteral("insert into extra (a) values (?)");
    const QString select = QStringLiteral("select * from extra");
    db.SqlExecute(QStringLiteral("create table extra (a text, b text)"));
    db.SqlExecute(insert, {QStringLiteral("one")});
    EXPECT_EQ(db.SqlSelect(select)->fieldNames(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    db.SqlExecute(QStringLiteral("drop table extra"));
    // With the table gone the insert has to fail, even though the same text ran before.
    EXPECT_THROW(db.SqlExecute(insert, {QStringLiteral("two")}), plat::DatabaseException);
    // Column a moves from first to second place and b gives way to c, so a select still using the
    // old columns would give the wrong names.
    db.SqlExecute(QStringLiteral("create table extra (c text, a text)"));
    db.SqlExecute(insert, {QStringLiteral("three")});
    auto rows = db.SqlSelect(select);
    EXPECT_EQ(rows->fieldNames(), QStringList({QStringLiteral("c"), QStringLiteral("a")}));
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->field(QStringLiteral("a")), QStringLiteral("three"));
    db.Close();
    db.Open(dir.filePath(QStringLiteral("charts.vdb")));
    db.SqlExecute(insert, {QStringLiteral("four")});
    // The rows are three and four: one went with the dropped table, and two was refused.
    EXPECT_EQ(db.SqlSelect(select)->RecordCount(), 2);
}

} // namespace
