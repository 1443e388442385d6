// Loads of hostile dump files: each is refused whole, with a message that
// says why, and leaves every row of the database as it was.

#include "DbTestSchema.h"

#include "platform/db/XmlPullReader.h"
#include "support/MovedDumpWindows.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// Feeds dump files to the loader, most of them damaged or hostile, and checks both the message and
// that the rows are untouched. The helpers build the text of a dump, the fixture writes it to a
// file and loads it, and a snapshot taken in SetUp is compared with one taken after the refusal.
// Valid dumps are loaded as well, so that a loader refusing everything would fail. The large dumps
// span several of the reader's pieces and move the place where a piece ends, or where the file
// ends, through a whole record.
const QString EquityFields = QStringLiteral(
    "<FieldDesc Name=\"DescriptDB\" Kind=\"VarChar\" Length=\"45\" Indexed=\"1\"/>"
    "<FieldDesc Name=\"NoteDB\" Kind=\"Text\" Length=\"1024\" Indexed=\"0\"/>");

// A database dump of one table, written as our dump writes (UTF-16LE with
// a byte-order mark).
QString databaseDump(const QString &table, const QString &fields, const QString &records,
                     const QString &prolog = {})
{
    // The parts go in as they are, with nothing escaped. A caller writes &amp;amp; for a plain
    // ampersand, and can just as well put broken markup in.
    return prolog + QStringLiteral("<DatabaseDesc Name=\"charts.vdb\"><BaseObjectDesc Name=\"") + table
        + QStringLiteral("\"><Fields>") + fields + QStringLiteral("</Fields><Records>") + records
        + QStringLiteral("</Records></BaseObjectDesc></DatabaseDesc>\n");
}

// Each record needs its values in the order of EquityFields: first DescriptDB, then NoteDB.
QString equityDump(const QString &records, const QString &prolog = {})
{
    return databaseDump(QStringLiteral("Equity"), EquityFields, records, prolog);
}

class DbXmlHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Create(dir.filePath(QStringLiteral("charts.vdb")));
        addEquity(db, QStringLiteral("KEEP1"), QStringLiteral("KEEP.L - Kept plc"), QStringLiteral("a note"));
        addEquity(db, QStringLiteral("KEEP2"), QStringLiteral("MORE.L - More plc"));
        // A row in a second table, so that a load that fails on Equity but disturbs Price is
        // noticed too.
        addPrice(db, QStringLiteral("KEEP1"), 2023, 4, QStringLiteral("/01 12.34*100"));
        // Taken last, after all the rows are in; the refusals are measured against this list.
        before = snapshot();
    }

    QString xmlFile(const QString &text)
    {
        const QString path = dir.filePath(QStringLiteral("hostile.xml"));
        QFile f(path);
        // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString withMark = QChar(0xFEFF) + text;
        // Writes the units in the byte order of the machine, two bytes each, with the mark in
        // front to tell the reader which order it is. The file is closed when f goes out of scope,
        // before the caller loads it. The path is the same each time, so a new text replaces the
        // one before.
        f.write(reinterpret_cast<const char *>(withMark.utf16()), withMark.size() * 2);
        return path;
    }

    // Writes the bytes as given and adds no mark, for the tests where the encoding itself is the
    // subject.
    QString bytesFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("form.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    QStringList snapshot()
    {
        QStringList out;
        for (const auto &t : db.tables()) {
            if (!t->database())
                continue;
            // The name goes in even for a table without rows, so a table that appears or goes
            // missing changes the list.
            out << QStringLiteral("table ") + t->name();
            // Ordered by rowid, so that two snapshots of the same rows compare equal.
            auto c = db.SqlSelect(QStringLiteral("select * from \"%1\" order by rowid").arg(t->name()));
            for (bool ok = c->FirstRecord(); ok; ok = c->NextRecord()) {
                QStringList values;
                for (const QString &name : c->fieldNames())
                    values << c->field(name);
                out << values.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    // The load is refused with a message holding `why`; nothing changed,
    // and the database still dumps.
    void expectRefused(const QString &text, const QString &why)
    {
        try {
            db.LoadDump(xmlFile(text));
            ADD_FAILURE() << "the dump was loaded";
        } catch (const plat::DatabaseException &e) {
            // The message needs only to contain the words, in upper or lower case.
            EXPECT_TRUE(e.message().contains(why, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_NO_THROW(db.Dump(dir.filePath(QStringLiteral("after.xml"))));
    }

    QTemporaryDir dir;
    MainLikeDb db;
    QStringList before;
};

TEST_F(DbXmlHostileTest, AWellFormedDumpLoads)
{
    // A load replaces the rows of the table: the two KEEP rows go and one is left.
    db.LoadDump(xmlFile(equityDump(QStringLiteral("<R><V>NEW.L - New</V><V>n &amp; m</V></R>"))));
    EXPECT_EQ(db.eq->RecordCount(), 1);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("NoteDB")),
              QStringLiteral("n & m"));
}

TEST_F(DbXmlHostileTest, NamesWithAnUnpairedSurrogateAreRefused)
{
    // SQLite's conversion would join the surrogate with the closing quote,
    // and the rest of the field list would run as SQL.
    const QString lone(QChar(0xD800));
    const QString evilField = QStringLiteral("<FieldDesc Name=\"a") + lone
        + QStringLiteral("\" Kind=\"String\" Length=\"5\" Indexed=\"0\"/>"
                         "<FieldDesc Name=\" AS SELECT * FROM Equity --\" Kind=\"String\" Length=\"5\" Indexed=\"0\"/>");
    expectRefused(databaseDump(QStringLiteral("evil"), evilField, {}), QStringLiteral("name"));
    expectRefused(databaseDump(QStringLiteral("evil") + lone, EquityFields, {}), QStringLiteral("name"));
    // Here a table that exists gets the bad name in an extra field, after two good ones, and with
    // a low surrogate instead of a high one.
    expectRefused(databaseDump(QStringLiteral("Equity"), EquityFields + QStringLiteral("<FieldDesc Name=\"x")
                                   + QChar(0xDC00) + QStringLiteral("\" Kind=\"Text\" Length=\"9\" Indexed=\"0\"/>"), {}),
                  QStringLiteral("name"));
    // Refusing must not leave a table object behind, which the snapshot would pass over if it had
    // no database.
    EXPECT_EQ(db.table(QStringLiteral("evil")), nullptr);
}

TEST_F(DbXmlHostileTest, ValuesTheDumpWouldNotWriteAreRefused)
{
    struct Case {
        const char *what;
        QString records;
        const char *why;
    };
    // The first value of each record is good, so the fault turns up with the record partly read.
    // In the second case four base64 characters give three bytes: one UTF-16 character and half of
    // another. In the last, three values meet two fields.
    const Case cases[] = {
        {"lone surrogate in a text", QStringLiteral("<R><V>x</V><V>ab") + QChar(0xDBFF) + QStringLiteral("</V></R>"),
         "base64 only"},
        {"base64 of half a character", QStringLiteral("<R><V>x</V><B>YQBi</B></R>"), "base64"},
        {"not base64", QStringLiteral("<R><V>x</V><B>#!?</B></R>"), "base64"},
        {"an element inside a value", QStringLiteral("<R><V>x</V><V>a<i>b</i></V></R>"), "element"},
        {"too many values", QStringLiteral("<R><V>x</V><V>y</V><V>z</V></R>"), "more values"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(equityDump(c.records), QString::fromLatin1(c.why));
    }
}

TEST_F(DbXmlHostileTest, AnotherTablesFieldsUnderAnExistingNameAreRefusedBeforeAnyRowGoes)
{
    // These fields belong to Price but come under the name Equity. The message names the first one
    // that Equity lacks.
    const QString priceFields = QStringLiteral(
        "<FieldDesc Name=\"MonthDB\" Kind=\"Short\" Length=\"0\" Indexed=\"0\"/>"
        "<FieldDesc Name=\"YearDB\" Kind=\"Short\" Length=\"0\" Indexed=\"0\"/>");
    expectRefused(databaseDump(QStringLiteral("Equity"), priceFields, QStringLiteral("<R><V>1</V><V>2024</V></R>")),
                  QStringLiteral("has no field MonthDB"));

    // A field of the same name but another kind.
    const QString shortDescript = QStringLiteral("<FieldDesc Name=\"descriptdb\" Kind=\"Short\" Length=\"0\" Indexed=\"0\"/>");
    expectRefused(databaseDump(QStringLiteral("Equity"), shortDescript, QStringLiteral("<R><V>7</V></R>")),
                  QStringLiteral("kind"));

    // A field described twice would leave the second's values nowhere.
    expectRefused(databaseDump(QStringLiteral("Equity"), EquityFields + EquityFields, {}), QStringLiteral("twice"));

    // The first table of the file is fine, the second does not match: the
    // first one's rows come back too.
    const QString twoTables = QStringLiteral("<DatabaseDesc Name=\"charts.vdb\"><BaseObjectDesc Name=\"Equity\"><Fields>")
        + EquityFields + QStringLiteral("</Fields><Records><R><V>x</V><V>y</V></R></Records></BaseObjectDesc>"
                                        "<BaseObjectDesc Name=\"Price\"><Fields>")
        + EquityFields + QStringLiteral("</Fields><Records/></BaseObjectDesc></DatabaseDesc>");
    expectRefused(twoTables, QStringLiteral("has no field"));
}

TEST_F(DbXmlHostileTest, DocumentTypesAndEntityReferencesAreRefused)
{
    // The file really exists and can be read, so a refusal cannot come merely from the entity's
    // target being missing.
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("top secret");
    }
    const QString record = QStringLiteral("<R><V>x</V><V>&xxe;</V></R>");
    struct Case {
        const char *what;
        QString text;
        const char *why;
    };
    // The first three have a document type and are refused for that alone, even where it declares
    // no entity. The last two have none, so the message names the entity instead, inside a value
    // and between two records.
    const Case cases[] = {
        {"external entity",
         equityDump(record, QStringLiteral("<!DOCTYPE DatabaseDesc [<!ENTITY xxe SYSTEM \"file://%1\">]>\n").arg(secret)),
         "document type"},
        {"internal entity",
         equityDump(record, QStringLiteral("<!DOCTYPE DatabaseDesc [<!ENTITY xxe \"expanded\">]>\n")), "document type"},
        {"a bare document type", equityDump(QStringLiteral("<R><V>x</V><V>y</V></R>"), QStringLiteral("<!DOCTYPE DatabaseDesc>\n")),
         "document type"},
        {"undeclared entity", equityDump(record), "xxe"},
        {"entity between records", equityDump(QStringLiteral("&xxe;<R><V>x</V><V>y</V></R>")), "xxe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, QString::fromLatin1(c.why));
    }
}

TEST_F(DbXmlHostileTest, AValueOverTheCapIsRefusedWithAClearMessage)
{
    // The cap is 4 MB as the file holds a value: 2,097,152 UTF-16 characters.
    const qsizetype cap = 2 * 1024 * 1024;
    const QString atCap(cap, QLatin1Char('n'));
    // The extra n makes it one character over the cap.
    expectRefused(equityDump(QStringLiteral("<R><V>x</V><V>") + atCap + QStringLiteral("n</V></R>")),
                  QStringLiteral("larger than 4 MB"));
    // Two bytes over, which is one UTF-16 character: 4,194,306 bytes, written as 5,592,408 base64
    // characters.
    const QByteArray big(4 * 1024 * 1024 + 2, 'a');
    expectRefused(equityDump(QStringLiteral("<R><V>x</V><B>") + QString::fromLatin1(big.toBase64()) + QStringLiteral("</B></R>")),
                  QStringLiteral("4 MB"));

    // A value of exactly the cap still loads, and at its full length.
    db.LoadDump(xmlFile(equityDump(QStringLiteral("<R><V>x</V><V>") + atCap + QStringLiteral("</V></R>"))));
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("NoteDB")).size(), cap);
}

TEST_F(DbXmlHostileTest, MalformedFilesAreRefusedWithThePlaceOfTheFault)
{
    // A dump over several lines as the dump writes it; each case spoils one
    // line, and the message names the file and where on that line it broke.
    const QStringList lines = {
        QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">"),
        QStringLiteral("  <BaseObjectDesc Name=\"Equity\">"),
        QStringLiteral("    <Fields>") + EquityFields + QStringLiteral("</Fields>"),
        QStringLiteral("    <Records>"),
        QStringLiteral("      <R><V>NEW.L - New</V><V>note</V></R>"),
        QStringLiteral("    </Records>"),
        QStringLiteral("  </BaseObjectDesc>"),
        QStringLiteral("</DatabaseDesc>"),
    };
    struct Case {
        const char *what;
        int line; // from 0
        QString from, to;
        QString at; // where the fault is on the spoiled line; empty: not checked
        const char *why;
    };
    // Each text to replace occurs once on its line. The text in at has to occur first at the fault
    // itself, since the column is worked out from its first match on the spoiled line.
    const Case cases[] = {
        {"mismatched end tag", 4, QStringLiteral("</V></R>"), QStringLiteral("</V></X>"), QStringLiteral("</X>"),
         "the element R ends with </X>"},
        {"unclosed element", 7, QStringLiteral("</DatabaseDesc>"), QString(), {}, "ends inside the element DatabaseDesc"},
        {"duplicate attribute", 1, QStringLiteral("Name=\"Equity\""), QStringLiteral("Name=\"Equity\" Name=\"Price\""),
         QStringLiteral("Name=\"Price\""), "the attribute Name twice"},
        {"< in an attribute", 1, QStringLiteral("Equity"), QStringLiteral("Eq<uity"), QStringLiteral("<uity"), "holds <"},
        {"unquoted attribute", 4, QStringLiteral("<V>note"), QStringLiteral("<V x=1>note"), QStringLiteral("1>"),
         "not quoted"},
        {"second root element", 7, QStringLiteral("</DatabaseDesc>"), QStringLiteral("</DatabaseDesc><DatabaseDesc/>"),
         QStringLiteral("<DatabaseDesc/>"), "a second root element"},
        {"text after the root", 7, QStringLiteral("</DatabaseDesc>"), QStringLiteral("</DatabaseDesc> junk"),
         QStringLiteral("junk"), "text outside the root element"},
        {"reference to a character XML does not allow", 4, QStringLiteral("note"), QStringLiteral("no&#0;te"),
         QStringLiteral("&#0;"), "&#0;"},
        {"raw control character", 4, QStringLiteral("note"), QStringLiteral("no\x01te"), QStringLiteral("\x01"), "U+0001"},
        {"]]> in a value", 4, QStringLiteral("note"), QStringLiteral("no]]>te"), QStringLiteral("]]>"), "]]>"},
        {"not an XML name", 4, QStringLiteral("<R>"), QStringLiteral("<R><1V>x</1V>"), QStringLiteral("1V>x"),
         "valid name"},
        {"file ending inside a comment", 7, QStringLiteral("</DatabaseDesc>"),
         QStringLiteral("</DatabaseDesc><!-- unfinished"), {}, "inside a comment"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the faults do not add up.
        QStringList spoiled = lines;
        // If the text were not found, the line would stay good, the dump would load and the case
        // would fail.
        spoiled[c.line].replace(c.from, c.to);
        const QString path = xmlFile(spoiled.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        try {
            db.LoadDump(path);
            ADD_FAILURE() << "the dump was loaded";
        } catch (const plat::DatabaseException &e) {
            const QString m = e.message();
            EXPECT_TRUE(m.startsWith(path + QStringLiteral(" is not a readable dump (line "))) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.why))) << m.toStdString();
            if (!c.at.isEmpty()) {
                const QString where = QStringLiteral("(line %1, column %2): ").arg(c.line + 1).arg(spoiled[c.line].indexOf(c.at) + 1);
                EXPECT_TRUE(m.contains(where)) << m.toStdString() << " wanted " << where.toStdString();
            }
        }
        EXPECT_EQ(snapshot(), before);
    }
    // The unspoiled lines load.
    db.LoadDump(xmlFile(lines.join(QLatin1Char('\n'))));
    // Shows that each case above was refused for its one change and not for something in the
    // common lines.
    EXPECT_EQ(db.eq->RecordCount(), 1);
}

// A table dump of Equity as the dump writes it, one record a line, of at
// least the given units, which the loader reads in pieces of
// XmlPullReader::PieceUnits.
struct LargeDump {
    // The units of one record line with its line end. The numbers written into a record have fixed
    // widths to keep it so; a change to the record's text has to change this too.
    static constexpr int RecordLength = 70;

    explicit LargeDump(qsizetype units)
    {
        text = QStringLiteral("<BaseObjectDesc Name=\"Equity\">\n  <Fields>\n"
                              "    <FieldDesc Name=\"DescriptDB\" Kind=\"VarChar\" Length=\"45\" Indexed=\"1\"/>\n"
                              "    <FieldDesc Name=\"HighDB\" Kind=\"String\" Length=\"7\" Indexed=\"0\"/>\n"
                              "    <FieldDesc Name=\"TargDB\" Kind=\"String\" Length=\"8\" Indexed=\"0\"/>\n"
                              "    <FieldDesc Name=\"NoteDB\" Kind=\"Text\" Length=\"1024\" Indexed=\"0\"/>\n"
                              "  </Fields>\n  <Records>\n");
        // One more than the division gives, so the records alone reach the units asked for: 0
        // units give one record, 70 give two.
        const qsizetype records = units / RecordLength + 1;
        text.reserve(text.size() + records * RecordLength + RecordLength + 64);
        rows.reserve(records);
        for (qsizetype i = 0; i < records; ++i) {
            // Seven digits with leading zeros, so that record 12 is as long as record 12000.
            const QString n = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            // The short second value stands as a price row's month or year
            // does: the end tag before it and the '<' two tags on are 11
            // units apart, so that a piece can end just past an end tag.
            text += QStringLiteral("    <R><V>R%1 - Row</V><V>%2</V><N/><V>n &amp; %1</V></R>\n").arg(n, n.right(4));
            // The values as the loader should store them. Record 12 gives R0000012 - Row|0012||n &
            // 0000012: the empty element leaves TargDB empty, and the reference has become a plain
            // ampersand.
            rows << QStringLiteral("R%1 - Row|%2||n & %1").arg(n, n.right(4));
        }
        text += QStringLiteral("  </Records>\n</BaseObjectDesc>\n");
    }

    // The first note made longer by pad characters, which moves every later
    // place in the file by as much: over the pads of one record's length,
    // each place of a record (inside a value, inside a tag, between two)
    // meets the end of each piece.
    void padFirstNote(int pad)
    {
        const QString padding(pad, QLatin1Char('p'));
        // The note is the last value of a record, so the first place where a value and a record
        // end together is the end of the first note.
        text.insert(text.indexOf(QLatin1StringView("</V></R>")), padding);
        // The expected row ends with the same note, so it grows by the same pads.
        rows[0] += padding;
    }

    QString text;
    QStringList rows; // DescriptDB|HighDB|TargDB|NoteDB of each record
};

constexpr qsizetype Piece = plat::db::detail::XmlPullReader::PieceUnits;
// Has to match the end of the text that LargeDump writes; the cuts are measured from it.
const QString LastLine = QStringLiteral("</BaseObjectDesc>\n");

// Builds on the other fixture, so the KEEP rows and the snapshot serve here too, now for loads of
// a single table.
class DbXmlLargeDumpTest : public DbXmlHostileTest {
protected:
    // A value kept as a view of the reader's window across a refill reads
    // wrong text.
    const testsupport::MovedDumpWindows movedWindows;

    QStringList equityRows()
    {
        QStringList out;
        // The columns come in the order LargeDump lists them, and the rowids follow the order of
        // loading, so record i of the file is row i here.
        auto rows = db.ReadRows(QStringLiteral("select DescriptDB, HighDB, TargDB, NoteDB from Equity order by rowid"));
        while (rows->next()) {
            out << QStringList{rows->text(0).toString(), rows->text(1).toString(), rows->text(2).toString(),
                               rows->text(3).toString()}
                       .join(u'|');
        }
        return out;
    }

    // A table load of the first units of the text is refused, and every row
    // is as it was.
    void expectCutRefused(const QString &text, qsizetype units)
    {
        // The units do not count the byte-order mark, which xmlFile puts in front.
        const QString path = xmlFile(text.left(units));
        try {
            db.LoadTableDump(QStringLiteral("Equity"), path);
            ADD_FAILURE() << "the dump was loaded";
        } catch (const plat::DatabaseException &e) {
            // Only the path is checked, because the reason given depends on where the cut falls.
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
    }
};

TEST_F(DbXmlLargeDumpTest, ADumpReadInPiecesLoadsEveryValueWhereverThePiecesEnd)
{
    // One record more must add exactly RecordLength units. If it did not, the pads below would
    // miss some places of a record or repeat others.
    ASSERT_EQ(LargeDump(0).text.size() + LargeDump::RecordLength, LargeDump(LargeDump::RecordLength).text.size());
    // Long enough to run past the end of the second piece, with some records to spare.
    const LargeDump unpadded(2 * Piece + 20 * LargeDump::RecordLength);
    // Pads from 0 to 69 move the text through one whole record.
    for (int pad = 0; pad < LargeDump::RecordLength; ++pad) {
        SCOPED_TRACE(pad);
        // Padded from the plain dump each time, so the pads do not add up.
        LargeDump dump = unpadded;
        dump.padFirstNote(pad);
        db.LoadTableDump(QStringLiteral("Equity"), xmlFile(dump.text));
        const QStringList got = equityRows();
        ASSERT_EQ(got.size(), dump.rows.size());
        // Compared one by one, so a failure names the record and does not print the whole list.
        for (qsizetype i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], dump.rows[i]) << "record " << i;
    }
}

// The file of a first start's sample or of an exchange without its last
// line, or cut anywhere in its last record: each is refused whole.
TEST_F(DbXmlLargeDumpTest, ADumpCutShortIsRefusedWithEveryRowKept)
{
    // The dumps end about an eighth, a half and nearly all of the way through the second piece.
    // The 1000 units leave room for the field list and the closing lines, which come on top of the
    // records.
    for (const qsizetype units : {Piece + Piece / 8, Piece + Piece / 2, 2 * Piece - 1000}) {
        SCOPED_TRACE(units);
        const LargeDump dump(units);
        ASSERT_TRUE(dump.text.endsWith(LastLine));
        // Every record is complete here and only the root's end tag is missing, so the loader has
        // taken in all the rows before it can tell.
        expectCutRefused(dump.text, dump.text.size() - LastLine.size());
    }
    const LargeDump dump(Piece + Piece / 8);
    // 70 units for the last record, 13 for the end of the records and 18 for the last line: the
    // first cut is 101 units from the end, just before the last record.
    const qsizetype tail = LargeDump::RecordLength + QStringLiteral("  </Records>\n").size() + LastLine.size();
    // Short of the root's closing '>'.
    for (qsizetype units = dump.text.size() - tail; units < dump.text.size() - 2; ++units) {
        SCOPED_TRACE(units);
        expectCutRefused(dump.text, units);
    }

    // A file that ends inside a character.
    const QString path = dir.filePath(QStringLiteral("odd.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString withMark = QChar(0xFEFF) + dump.text;
    // Twice a number of units, less one byte, is odd, so the last character has only its first
    // byte.
    f.write(reinterpret_cast<const char *>(withMark.utf16()), (withMark.size() - LastLine.size()) * 2 - 1);
    // Closed by hand, since f is still in scope during the load and its last bytes might not have
    // been written yet.
    f.close();
    try {
        db.LoadTableDump(QStringLiteral("Equity"), path);
        ADD_FAILURE() << "the dump was loaded";
    } catch (const plat::DatabaseException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("inside a character"))) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(), before);
}

// A file that ends on either side of the end of a piece, at each place of
// a record there.
TEST_F(DbXmlLargeDumpTest, ADumpEndingNearTheEndOfAPieceIsRefusedWithEveryRowKept)
{
    // Longer than two pieces, so the cuts around both ends really shorten it.
    const LargeDump dump(2 * Piece + 20 * LargeDump::RecordLength);
    for (const qsizetype end : {Piece, 2 * Piece}) {
        // From 35 units before the end to 34 after it: 70 cuts, which is each place of a record
        // once.
        for (qsizetype units = end - LargeDump::RecordLength / 2; units < end + LargeDump::RecordLength / 2; ++units) {
            SCOPED_TRACE(units);
            expectCutRefused(dump.text, units);
        }
    }
}

TEST_F(DbXmlHostileTest, EveryFormOfTheSameDumpLoadsTheSameRows)
{
    // The é takes one byte in Latin-1 and two in UTF-8, and the emoji needs a surrogate pair in
    // UTF-16, so a wrongly read encoding changes the note.
    const QString records = QStringLiteral("<R><V>NEW.L - New</V><V>n &amp; m \u00e9 \U0001F600</V></R>");
    const QString plain = equityDump(records);
    db.LoadDump(xmlFile(plain));
    const QStringList want = snapshot();
    // Without this, a load that did nothing would make every form below look right.
    ASSERT_NE(want, before);

    // Puts the mark in front itself, because the encoder writes none unless told to.
    const auto utf16le = [](const QString &text) {
        return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    };
    // The references spell parts of names and values: &amp;#117; is the u of Equity and &amp;#x44;
    // the D of DescriptDB. The CDATA part, the reference for a space and the plain text after it
    // join into NEW.L - New, and the comment inside the note adds nothing.
    const QString byHand = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- written by hand -->\n<?app x?>\n"
        "<DatabaseDesc Name='charts.vdb'>\r\n  <BaseObjectDesc Name='Eq&#117;ity' >\r\n<Fields>"
        "<FieldDesc Name='Descript&#x44;B' Kind=\"VarChar\" Length=\"45\" Indexed=\"1\" />"
        "<FieldDesc Name=\"NoteDB\" Kind='Text' Length='1024' Indexed='0'/></Fields>\r\n<Records>"
        "<!-- a record --><R ><V><![CDATA[NEW.L]]>&#32;- New</V ><?pi?><V>n <!-- c -->&#38; m &#xE9; &#x1F600;</V></R >"
        "</Records></BaseObjectDesc ></DatabaseDesc  >\r\n<!-- end -->\r\n");
    // Latin-1 has no emoji, so this form writes it as a reference, while the é stays a plain
    // character.
    const QString noEmoji = equityDump(QStringLiteral("<R><V>NEW.L - New</V><V>n &amp; m \u00e9 &#x1F600;</V></R>"));
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"declaration, comments, instructions, CDATA, references, quotes and spaces", utf16le(byHand)},
        {"UTF-8 without a mark, declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + plain.toUtf8()},
        {"UTF-8 without a mark or a declaration", plain.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + plain.toUtf8()},
        {"UTF-16BE with its mark", QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE).encode(plain)},
        {"Latin-1, declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + noEmoji.toLatin1()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the table between the forms. Otherwise the rows of the form before would still
        // be there, and a load that did nothing would pass.
        db.LoadDump(xmlFile(equityDump({})));
        ASSERT_EQ(db.eq->RecordCount(), 0);
        db.LoadDump(bytesFile(c.bytes));
        EXPECT_EQ(snapshot(), want);
    }

    // An encoding this program cannot read is refused, not guessed.
    try {
        db.LoadDump(bytesFile("<?xml version=\"1.0\" encoding=\"x-no-such\"?>" + plain.toUtf8()));
        ADD_FAILURE() << "the dump was loaded";
    } catch (const plat::DatabaseException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("x-no-such"))) << e.message().toStdString();
    }
    // Compared with want and not with before, since the rows of the last good form are what the
    // refusal must keep.
    EXPECT_EQ(snapshot(), want);
}

} // namespace
