// Cursors and row readers over a file: moving, changing and reading rows.

#include "DbTestFixture.h"

#include <sqlite3.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// Position 0 means that the cursor is on no row, whether it has run past the end or the result is
// empty. The sample gives ABC1 four price rows, for months 1 to 4, so position and month agree
// here.
TEST_F(DbTest, CursorNavigatesOneBased)
{
    createSample();
    auto c = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' order by monthDB"));
    ASSERT_EQ(c->RecordCount(), 4);
    EXPECT_EQ(c->position(), 1);
    EXPECT_FALSE(c->bof());
    EXPECT_FALSE(c->eof());
    EXPECT_TRUE(c->LastRecord());
    EXPECT_EQ(c->intField(QStringLiteral("MonthDB")), 4);
    // Stepping off row 4 fails and sets eof, but the cursor remembers which end it left by:
    // PrevRecord then returns to row 4.
    EXPECT_FALSE(c->NextRecord());
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(c->position(), 0);
    EXPECT_TRUE(c->PrevRecord());
    EXPECT_EQ(c->position(), 4);
    EXPECT_TRUE(c->setPosition(2));
    EXPECT_EQ(c->intField(QStringLiteral("MonthDB")), 2);
    // A position beyond the last row is refused and the cursor stays where it was, so the position
    // is still 2.
    EXPECT_FALSE(c->setPosition(5));
    EXPECT_EQ(c->position(), 2);
    EXPECT_TRUE(c->FirstRecord());
    EXPECT_FALSE(c->PrevRecord());
    EXPECT_TRUE(c->bof());
    // An unknown name throws instead of giving an empty text, so a misspelt column cannot pass for
    // an empty value.
    EXPECT_THROW(c->field(QStringLiteral("NoSuchField")), plat::NilObjectException);

    // An empty result is at bof and eof at once. Moving to the first row just answers false, but
    // deleting needs a row and throws.
    auto none = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'none'"));
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->eof());
    EXPECT_TRUE(none->bof());
    EXPECT_EQ(none->position(), 0);
    EXPECT_FALSE(none->FirstRecord());
    EXPECT_THROW(none->DeleteRecord(), plat::OutOfBoundsException);
}

TEST_F(DbTest, CursorUpdatesAndDeletesThroughItsRows)
{
    createSample();
    {
        auto c = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {QStringLiteral("ABC1")});
        c->setField(QStringLiteral("highdb"), QStringLiteral("12.5"));
        c->setField(QStringLiteral("DescriptDB"), QString(60, QLatin1Char('d'))); // over 45: cut
        c->UpdateRecord();
        // The same cursor shows the new value after the update, without another select.
        EXPECT_EQ(c->field(QStringLiteral("HighDB")), QStringLiteral("12.5"));
    }
    // A fresh select shows what reached the file: the 60 letters were cut to the 45 that
    // DescriptDB takes.
    auto check = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'ABC1'"));
    EXPECT_EQ(check->field(QStringLiteral("HighDB")), QStringLiteral("12.5"));
    EXPECT_EQ(check->field(QStringLiteral("DescriptDB")), QString(45, QLatin1Char('d')));
    // The other equity must stay as it was, since an update through a cursor belongs to its
    // current row and not to the whole table.
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'XYZ2'"))->field(QStringLiteral("HighDB")),
              QString());

    // Deleting every other row while walking: the cursor moves on by itself.
    auto c = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' order by monthDB"));
    c->DeleteRecord();
    EXPECT_EQ(c->RecordCount(), 3);
    // With month 1 gone, month 2 is current without a NextRecord. A loop that deletes and then
    // steps as well would skip a row.
    EXPECT_EQ(c->intField(QStringLiteral("MonthDB")), 2);
    c->LastRecord();
    c->DeleteRecord();
    // After the last row is deleted there is none to move on to, so the cursor ends at eof. Of
    // months 1 to 4, 2 and 3 remain.
    EXPECT_TRUE(c->eof());
    auto left = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' order by monthDB"));
    ASSERT_EQ(left->RecordCount(), 2);
    EXPECT_EQ(left->intField(QStringLiteral("MonthDB")), 2);
    left->NextRecord();
    EXPECT_EQ(left->intField(QStringLiteral("MonthDB")), 3);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'XYZ2'"))->RecordCount(), 4);
}

TEST_F(DbTest, RowReaderPassesTheRowsOnceByColumnIndex)
{
    createSample();
    addEquity(db, QStringLiteral("\u00C9\U0001F600"), QStringLiteral("caf\u00E9 \U0001F600"));
    // The reader gives NULL as an empty text, which is why nothing stands between the second and
    // third bars in the expected lines.
    db.SqlExecute(QStringLiteral("update Equity set NoteDB = NULL where equityIDDB = 'XYZ2'"));
    // The constants test conversion both ways: the text '07' is read as the integer 7, and the
    // number 12 as a text. Code point 65279 is U+FEFF.
    auto rows = db.ReadRows(
        QStringLiteral("select equityIDDB, DescriptDB, NoteDB, '07' as lead, 12 as n, char(65279) || equityIDDB as bom "
                       "from Equity where equityIDDB <> ? order by rowid"),
        {QStringLiteral("ABC1")});
    // Column lookup ignores case and answers -1 for a name the select does not have, so a caller
    // must check before using the answer as an index.
    EXPECT_EQ(rows->column(QStringLiteral("EQUITYIDDB")), 0);
    EXPECT_EQ(rows->column(QStringLiteral("n")), 4);
    EXPECT_EQ(rows->column(QStringLiteral("LowDB")), -1);
    QStringList seen;
    while (rows->next()) {
        seen << rows->text(0).toString() + QLatin1Char('|') + rows->text(1).toString() + QLatin1Char('|')
                + rows->text(2).toString() + QLatin1Char('|') + rows->text(4).toString();
        // A leading U+FEFF is part of the text.
        EXPECT_EQ(rows->text(5), QChar(0xFEFF) + rows->text(0).toString());
        EXPECT_EQ(rows->integer(3), 7);
        EXPECT_EQ(rows->integer(4), 12);
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("XYZ2|XYZ.L - Xyz plc||12"),
                                 QStringLiteral("\u00C9\U0001F600|caf\u00E9 \U0001F600||12")}));
    // The end stays the end: SQLite would start over.
    EXPECT_FALSE(rows->next());
    // The select has six columns, 0 to 5, so 6 is the first index out of range.
    EXPECT_THROW(rows->text(6), plat::OutOfBoundsException);
}

TEST_F(DbTest, CursorTextsReadBackAsSQLiteGivesThemAndFieldsInAnyCase)
{
    createSample();
    // What SQLite's own conversion to UTF-16 makes of a value.
    const auto bySqlite = [this](const QString &sql) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare16_v2(db.handle(), sql.utf16(), -1, &stmt, nullptr);
        sqlite3_step(stmt);
        // The size comes in bytes and a QChar takes two, hence the halving. The text is copied
        // into the QString before sqlite3_finalize frees SQLite's buffer.
        const QString text(static_cast<const QChar *>(sqlite3_column_text16(stmt, 0)),
                           sqlite3_column_bytes16(stmt, 0) / 2);
        sqlite3_finalize(stmt);
        return text;
    };
    const struct {
        const char *what;
        QString value; // an SQL expression
    } cases[] = {
        {"plain", QStringLiteral("'/01 1.50*100'")},
        {"accents and a pair", QStringLiteral("'caf\u00E9 \U0001F600'")},
        {"a leading byte-order mark stays", QStringLiteral("'\uFEFFx'")},
        {"bytes that are no UTF-8", QStringLiteral("cast(x'41C0AFEDA080FF42' as text)")},
        {"empty", QStringLiteral("''")},
    };
    // Both sides run the same SQL, so the expected text is whatever SQLite makes of the value,
    // including its replacements for malformed bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString sql = QStringLiteral("select %1 as v").arg(c.value);
        auto cursor = db.SqlSelect(sql);
        ASSERT_TRUE(cursor->FirstRecord());
        EXPECT_EQ(cursor->field(QStringLiteral("v")), bySqlite(sql));
    }
    // Two spellings of one name: either finds the later column.
    auto twice = db.SqlSelect(QStringLiteral("select 1 as a, 2 as A, 3 as Note"));
    ASSERT_TRUE(twice->FirstRecord());
    EXPECT_EQ(twice->field(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(twice->field(QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(twice->field(QStringLiteral("NOTE")), QStringLiteral("3"));
    EXPECT_EQ(twice->intField(QStringLiteral("note")), 3);
    EXPECT_THROW(twice->field(QStringLiteral("b")), plat::NilObjectException);
}

} // namespace
