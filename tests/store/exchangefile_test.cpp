// The exchange file's reader: what the first bytes say a file is, and the
// check that refuses a faulty file whole before its rows are used.

#include "platform/db/Database.h"
#include "store/exchangefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ExchangeFile::Kind;

// The name is spelled out again in column()'s query and in the markers of the kind test, so a
// change here has to be made there too.
const QString kTable = QStringLiteral("xmltmp");
// Eight digits, a dot and six digits. Both row builders use it by default, so a row is faulty only
// where a case makes it so.
const QString kId = QStringLiteral("20190304.101112");

// A row by its values for the fields a to l (m appended when given).
QStringList equityRow(const QString &a = QStringLiteral("ABC-T - Abc Corp"), const QString &g = QStringLiteral("a0"),
                      const QString &h = kId)
{
    // Twelve values, a to l in order. The last four, i to l, belong to month rows and hold "none"
    // here.
    return {a, "1.00", "0.50", "2.00", ".10", "0", g, h, "none", "none", "none", "none"};
}
QStringList monthRow(const QString &i = QStringLiteral("3"), const QString &j = QStringLiteral("2019"),
                     const QString &h = kId, const QString &k = QStringLiteral("/01 1.00*100"))
{
    // The reverse of an equity row: a to g hold "none", and h to l carry the id, the month, the
    // year and two day lists.
    return {"none", "none", "none", "none", "none", "none", "none", h, i, j, k, "/01 0.90*1.10"};
}

// Without the escaping, a value with an ampersand or an angle bracket would make the XML
// malformed, and a case would fail for the wrong reason.
QString xmlEscaped(const QString &v) { return v.toHtmlEscaped(); }

// An exchange file as our writer lays it out.
QString exchangeXml(const QList<QStringList> &rows, const QStringList &fields = {}, const QString &table = kTable)
{
    QStringList names = fields;
    // An empty list stands for the plain fields a to l, without m. Rows are not checked against
    // the names, so a caller that passes m must also give each row a thirteenth value.
    if (names.isEmpty())
        for (int i = 0; i < ExchangeFile::kPlainFieldCount; ++i)
            names << QLatin1String(ExchangeFile::kFields[i].name);
    QString xml = QStringLiteral("<BaseObjectDesc Name=\"%1\">\n  <Fields>\n").arg(table);
    // Every field claims a length of 4 whatever its values hold, so a value such as "ABC-T - Abc
    // Corp" is longer than the file says.
    for (const QString &n : names)
        xml += QStringLiteral("    <FieldDesc Name=\"%1\" Kind=\"String\" Length=\"4\" Indexed=\"0\"/>\n").arg(n);
    xml += QStringLiteral("  </Fields>\n  <Records>\n");
    for (const QStringList &row : rows) {
        xml += QStringLiteral("    <R>");
        for (const QString &v : row)
            xml += QStringLiteral("<V>") + xmlEscaped(v) + QStringLiteral("</V>");
        xml += QStringLiteral("</R>\n");
    }
    return xml + QStringLiteral("  </Records>\n</BaseObjectDesc>\n");
}

class ExchangeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here leaves SetUp and skips the test body, so no database is created in a
        // folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        db.Create(dir.filePath(QStringLiteral("scratch.vdb")));
    }

    // Writes the text as UTF-16 and returns the file's path. The counter gives each call a new
    // name (file1.xml, file2.xml), and the file is closed on return, before the caller reads it.
    QString write(const QString &text, bool mark = true)
    {
        const QString path = dir.filePath(QStringLiteral("file%1.xml").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // With the mark, even an empty text gives a file of two bytes. utf16() counts 16-bit
        // units, so the byte count below is twice the size.
        const QString all = mark ? QChar(0xFEFF) + text : text;
        f.write(reinterpret_cast<const char *>(all.utf16()), all.size() * 2);
        return path;
    }

    QStringList column(const QString &field)
    {
        QStringList out;
        // Rowid order is the order of insertion, which lets a test compare the list with the order
        // of rows in the file. A table without rows gives an empty list.
        auto rs = db.SqlSelect(QStringLiteral("select * from xmltmp order by rowid"));
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
            out << rs->field(field);
        return out;
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    QTemporaryDir dir;
    plat::db::Database db;
    int files = 0;
};

TEST_F(ExchangeFileTest, MarkersInTheFirst135BytesTellTheKind)
{
    const QString pad(60, QLatin1Char(' '));
    // At the limit, one more space moves the marker's end from byte 134 to byte 136, so its last
    // character is no longer whole within the 135 bytes.
    const struct {
        const char *what;
        QString text;
        Kind kind;
    } cases[] = {
        {"exchange file", exchangeXml({}), Kind::Exchange},
        {"exchange, any case", QStringLiteral("<baseobjectdesc name=\"XMLTMP\"/>"), Kind::Exchange},
        {"main backup", QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">\n"), Kind::MainBackup},
        {"archive dump", QStringLiteral("<DatabaseDesc Name=\"charts archive.vdb\">\n"), Kind::ArchiveDump},
        {"plain text", QStringLiteral("Symbol,Close\nABC,1.00\n"), Kind::Other},
        // BOM + 37 characters + the marker's 29 = 67 characters: the last
        // ends at byte 134, the 135th byte read.
        {"marker ends at byte 135", QString(37, QLatin1Char(' ')) + QStringLiteral("<BaseObjectDesc Name=\"xmltmp\""),
         Kind::Exchange},
        {"marker ends past byte 135", QString(38, QLatin1Char(' ')) + QStringLiteral("<BaseObjectDesc Name=\"xmltmp\""),
         Kind::Other},
        {"both markers: the exchange wins",
         QStringLiteral("<DatabaseDesc Name=\"charts.vdb\"><BaseObjectDesc Name=\"xmltmp\""), Kind::Exchange},
        {"empty file", QString(), Kind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExchangeFile::FileKind(write(c.text)), c.kind) << c.what;
    // A file that cannot be found is reported as a kind, not as an error.
    EXPECT_EQ(ExchangeFile::FileKind(dir.filePath(QStringLiteral("missing.xml"))), Kind::Other);
}

TEST_F(ExchangeFileTest, AGoodFileLoadsWholeInItsOrder)
{
    // The note goes into m, which is not a plain field. The names are therefore taken from the
    // whole of kFields, and both rows get a thirteenth value, empty for the month row.
    const QString note(1500, QLatin1Char('n'));
    QStringList withNote = equityRow();
    withNote << note;
    QStringList monthWithNote = monthRow(QStringLiteral("12"));
    monthWithNote << QString();
    QStringList fields;
    for (const auto &f : ExchangeFile::kFields)
        fields << QLatin1String(f.name);
    // Load returns a fault only when it refuses the file. The message dereferences it, which
    // happens only when the assertion has failed.
    const auto fault = ExchangeFile::Load(db, kTable, write(exchangeXml({withNote, monthWithNote}, fields)));
    ASSERT_FALSE(fault) << ExchangeFile::FaultText(*fault).toStdString();
    // Declared 4 long in the file, kept whole all the same.
    EXPECT_EQ(column(QStringLiteral("a")), QStringList({"ABC-T - Abc Corp", "none"}));
    EXPECT_EQ(column(QStringLiteral("i")), QStringList({"none", "12"}));
    EXPECT_EQ(column(QStringLiteral("m")).first(), note);

    // An earlier table of the name gives way; a file of no rows is good.
    EXPECT_FALSE(ExchangeFile::Load(db, kTable, write(exchangeXml({}))));
    // The query still runs, so the table exists and has lost the two earlier rows.
    EXPECT_TRUE(column(QStringLiteral("a")).isEmpty());
}

TEST_F(ExchangeFileTest, AFaultyFileIsRefusedWholeNamingItsFirstFault)
{
    // Only the name at index 7, which is h, is replaced. The count stays at twelve, so the fault
    // is the missing name and not too few fields.
    QStringList noH;
    for (int i = 0; i < ExchangeFile::kPlainFieldCount; ++i)
        noH << (i == 7 ? QStringLiteral("x") : QLatin1String(ExchangeFile::kFields[i].name));
    // Rows count from 1, and row 0 means a fault of the file as a whole, with an empty field if
    // none is to blame. The malformed id has seven digits on each side of the dot, 15 characters
    // like a good one, so a length check alone would miss it. The month with a line feed would
    // pass a conversion that ignores white space. Chopping 20 characters cuts into the closing
    // Records tag, after a complete row.
    const struct {
        const char *what;
        QString text;
        int row;
        const char *field;
    } cases[] = {
        {"value too long", exchangeXml({equityRow(), equityRow(QString(46, QLatin1Char('A')))}), 2, "a"},
        {"month 13", exchangeXml({equityRow(), monthRow(QStringLiteral("13"))}), 2, "i"},
        {"month not a number", exchangeXml({monthRow(QStringLiteral("3a"))}), 1, "i"},
        {"month and a line feed", exchangeXml({monthRow(QStringLiteral("1\n"))}), 1, "i"},
        {"year 20x7", exchangeXml({monthRow(QStringLiteral("3"), QStringLiteral("20x7"))}), 1, "j"},
        {"malformed id", exchangeXml({equityRow(QStringLiteral("X"), QStringLiteral("a0"), QStringLiteral("2019030.1011123"))}), 1, "h"},
        {"month of a malformed id", exchangeXml({monthRow(QStringLiteral("3"), QStringLiteral("2019"), QStringLiteral("none"))}), 1, "h"},
        {"no market digit", exchangeXml({equityRow(QStringLiteral("X"), QStringLiteral("a8"))}), 1, "g"},
        {"days too long", exchangeXml({monthRow(QStringLiteral("3"), QStringLiteral("2019"), kId, QString(501, QLatin1Char('1')))}), 1, "k"},
        {"missing field", exchangeXml({}, noH), 0, "h"},
        {"too few fields", exchangeXml({}, {"a", "b"}), 0, ""},
        {"bad XML", exchangeXml({equityRow()}).chopped(20), 0, ""},
        {"DTD", QStringLiteral("<!DOCTYPE x [<!ENTITY e \"e\">]>") + exchangeXml({equityRow()}), 0, ""},
    };
    for (const auto &c : cases) {
        const auto fault = ExchangeFile::Load(db, kTable, write(c.text));
        // Stops the whole test, since the lines below dereference the fault.
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->row, c.row) << c.what;
        EXPECT_EQ(fault->field, QLatin1String(c.field)) << c.what;
        EXPECT_FALSE(ExchangeFile::FaultText(*fault).isEmpty());
        // The lookup may give null or an object that no longer belongs to a database; either
        // counts as gone.
        const auto *t = db.table(kTable);
        EXPECT_FALSE(t && t->database()) << c.what << ": the scratch table stays behind";
    }
}

TEST_F(ExchangeFileTest, FaultTextNamesRowAndField)
{
    EXPECT_EQ(ExchangeFile::FaultText({3, QStringLiteral("i"), QStringLiteral("\"13\" is not a month from 1 to 12")}),
              QStringLiteral("Row 3, field i: \"13\" is not a month from 1 to 12."));
    // Case does not matter, but a trailing blank does: the whole value has to be the word.
    EXPECT_TRUE(ExchangeFile::IsMonthRow(QStringLiteral("NONE")));
    EXPECT_FALSE(ExchangeFile::IsMonthRow(QStringLiteral("none ")));
}

} // namespace
