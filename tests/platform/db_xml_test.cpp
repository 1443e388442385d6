/*
 * Round-trip tests for writing a database, or one table of it, to a UTF-16 XML file and loading it
 * back. The fixture fills a small source database in a temporary folder; a test dumps it, loads
 * the file into a second database and compares query results as lists of joined text. Other tests
 * damage the file, block the write or exceed a size limit, then check that the target's rows or
 * the earlier dump file are unchanged. Scratch loads, open transactions and the first bytes of the
 * file, which outside readers look at, have tests of their own.
 */
#include "DbTestSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// Each piece breaks a different shortcut. An XML parser turns a raw CR LF or a lone CR into LF,
// "]]>" may not stand in plain text, and the literal "&amp;" must come back as five characters,
// not as "&". The emoji takes two QChars, a surrogate pair.
const QString Nasty = QStringLiteral("He said \"5 < 6 & 7 > 2\"\r\nnext\rline\n\ttab 'é' £ \u20AC \U0001F600 ]]> &amp;");

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing the
// result with known bytes therefore also fails when the file has gone.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The file is flushed and closed when f goes out of scope, so a caller can read or load it at
    // once. A failed ASSERT leaves only this helper; the calling test runs on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What a reader that looks at the start of a file sees: its first 135
// bytes taken as UTF-16.
QString first135(const QString &path)
{
    const QByteArray head = readBytes(path).left(135);
    // The division drops an odd last byte: 135 bytes give 67 UTF-16 units, the first of which is
    // the byte-order mark. The constructor copies the units, so the result outlives head.
    return QString(reinterpret_cast<const QChar *>(head.constData()), head.size() / 2);
}

class DbXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file name matters: the dump carries it in its first element, and
        // MarkersLieInTheFirst135Bytes looks for it there.
        db.Create(dir.filePath(QStringLiteral("charts archive.vdb")));
        addEquity(db, QStringLiteral("ABC1"), QStringLiteral("ABC.L - Abc & Co <plc>"), Nasty);
        // Control characters such as U+0007 and U+001F are not allowed in XML 1.0, not even as
        // character references, so this row needs a different way of writing than Nasty does.
        addEquity(db, QStringLiteral("CTL"), QStringLiteral("ctl"), QStringLiteral("bell\x07 and nul-free \x1F"));
        // Every test starts from two equities, three price rows for months 1 to 3, and the one
        // record added through prf. The row counts expected below build on these.
        for (int month = 1; month <= 3; ++month)
            addPrice(db, QStringLiteral("ABC1"), 2023, month, QStringLiteral("/01 12.34*123456/03 12.50*98765"));
        db.prf->SetBlank();
        db.prf->position->setString(QStringLiteral("1  20 30"));
        db.prf->AddRecord();
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    // Turns a result into one string per row, its values joined by "|" in column order, so that
    // two databases can be compared with one EXPECT_EQ. No rows give an empty list. Row order is
    // whatever the query yields, so queries over several rows should name an order.
    QStringList rows(Database &d, const QString &sql)
    {
        QStringList out;
        auto c = d.SqlSelect(sql);
        for (bool ok = c->FirstRecord(); ok; ok = c->NextRecord()) {
            QStringList values;
            for (const QString &name : c->fieldNames())
                values << c->field(name);
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    // Members are destroyed in reverse order, so db goes before dir removes the folder. Swapping
    // the two would delete the folder under a live database.
    QTemporaryDir dir;
    MainLikeDb db;
};

TEST_F(DbXmlTest, DumpAndLoadKeepEveryText)
{
    const QString xml = file(QStringLiteral("charts archive.xml"));
    db.Dump(xml);
    const QByteArray bytes = readBytes(xml);
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2)); // UTF-16LE byte-order mark

    MainLikeDb restored;
    restored.Create(file(QStringLiteral("restored.vdb")));
    restored.LoadDump(xml);
    for (const char *sql : {"select * from equity order by rowid", "select * from price order by rowid",
                            "select * from choices"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(rows(restored, QString::fromLatin1(sql)), rows(db, QString::fromLatin1(sql)));
    }
    // The fields are read straight after SqlSelect, without FirstRecord: the checks rely on a new
    // result standing on its first row.
    auto c = restored.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'ABC1'"));
    EXPECT_EQ(c->field(QStringLiteral("NoteDB")), Nasty);
    EXPECT_EQ(c->field(QStringLiteral("DescriptDB")), QStringLiteral("ABC.L - Abc & Co <plc>"));
    EXPECT_EQ(restored.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'CTL'"))->field(QStringLiteral("NoteDB")),
              QStringLiteral("bell\x07 and nul-free \x1F"));
    EXPECT_EQ(restored.SqlSelect(QStringLiteral("select * from price where monthDB = '2'"))->RecordCount(), 1);
}

TEST_F(DbXmlTest, ADumpLargerThanThePiecesItIsReadInLoadsEveryRow)
{
    {
        // One transaction spans all 3000 inserts; otherwise SQLite would commit each one
        // separately. It is committed and its scope left before the dump starts.
        Database::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            addEquity(db, QStringLiteral("E%1").arg(i), QStringLiteral("row <%1> & more").arg(i),
                      QStringLiteral("%1 ").arg(i) + Nasty.repeated(8));
        tx.commit();
    }
    const QString xml = file(QStringLiteral("large.xml"));
    db.Dump(xml);
    // Guards the point of the test. Nasty has 60 UTF-16 units, so eight copies in 3000 rows make
    // about 2.9 million bytes before any markup or escaping; if the dump shrank below 4,194,304
    // bytes, the test would no longer cover a large file.
    ASSERT_GT(QFileInfo(xml).size(), 4 * 1024 * 1024);

    MainLikeDb restored;
    restored.Create(file(QStringLiteral("restored.vdb")));
    restored.LoadDump(xml);
    for (const char *sql : {"select * from equity order by rowid", "select * from price order by rowid"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(rows(restored, QString::fromLatin1(sql)), rows(db, QString::fromLatin1(sql)));
    }
    // 3000 added rows and the two from SetUp.
    EXPECT_EQ(restored.eq->RecordCount(), 3002);
}

// A load into declared tables: the values take the declared lengths,
// whatever the dump describes (a dump of a file whose DayStringDB read as
// 100 long brings its 476 characters whole), and the load names what the
// dump lacks of the declaration: a table it does not hold and a field it
// does not describe.
TEST_F(DbXmlTest, ALoadIntoDeclaredTablesKeepsTheirLengthsAndNamesWhatTheDumpLacks)
{
    const QString days = QStringLiteral("/03 12.50*120000").repeated(28);
    addPrice(db, QStringLiteral("ABC1"), 2024, 1, days);
    db.SqlExecute(QStringLiteral("alter table Equity drop column HighDB"));
    // From here the source describes the field as 100 long while the target's declaration says
    // 500. The value is 16 characters times 28, or 448: too long for the first, short enough for
    // the second. It arrives whole only if the load goes by the declared length.
    db.prc->field(QStringLiteral("DayStringDB"))->setMaxLength(100);
    // The value is bound to plain SQL, so it does not pass through the field that was just
    // shortened.
    db.SqlExecute(QStringLiteral("update Price set DayStringDB = ? where YearDB = 2024"), {days});
    db.DropTable(QStringLiteral("Choices"));
    const QString xml = file(QStringLiteral("short.xml"));
    db.Dump(xml);
    const QByteArray bytes = readBytes(xml);
    // Skips the two bytes of the byte-order mark: the pointer moves on by 2 and the count drops by
    // one unit, so 100 bytes would give 49 characters. The check proves that the dump really
    // describes the length as 100.
    ASSERT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), bytes.size() / 2 - 1)
                    .contains(QStringLiteral("Name=\"DayStringDB\" Kind=\"VarChar\" Length=\"100\"")));

    MainLikeDb target;
    target.Create(file(QStringLiteral("target.vdb")));
    // A lacking field or table is reported in the returned list and does not fail the load. The
    // expected texts below also fix the order, with the field of Equity before the missing table.
    const std::vector<Database::Shortfall> lacking = target.LoadDump(xml);
    QStringList texts;
    for (const Database::Shortfall &s : lacking)
        texts << s.text();
    EXPECT_EQ(texts, QStringList({QStringLiteral("table Equity lacks the field HighDB"),
                                  QStringLiteral("there is no table Choices")}));
    EXPECT_EQ(rows(target, QStringLiteral("select DayStringDB from Price where YearDB = 2024")), QStringList{days});
    EXPECT_EQ(target.prc->days->maxLength(), 500);
}

TEST_F(DbXmlTest, LoadReplacesRowsAndCreatesMissingTables)
{
    auto extra = std::make_unique<Table>(QStringLiteral("xmltmp"));
    extra->addField(QStringLiteral("a"), FieldKind::String, 45);
    extra->addField(QStringLiteral("i"), FieldKind::String, 2);
    // CreateTable takes over the table; tmp is only a pointer to it for filling in rows. Each row
    // follows the same order: SetBlank, set the fields, AddRecord.
    Table *tmp = db.CreateTable(std::move(extra));
    tmp->SetBlank();
    tmp->field(QStringLiteral("a"))->setString(QStringLiteral("none"));
    tmp->field(QStringLiteral("i"))->setString(QStringLiteral("3"));
    tmp->AddRecord();
    const QString xml = file(QStringLiteral("whole.xml"));
    db.Dump(xml);

    // The target has rows of its own, which the load replaces.
    MainLikeDb target;
    target.Create(file(QStringLiteral("target.vdb")));
    addEquity(target, QStringLiteral("OLD"), QStringLiteral("old row"));
    target.LoadDump(xml);
    EXPECT_EQ(target.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'OLD'"))->RecordCount(), 0);
    EXPECT_EQ(target.eq->RecordCount(), 2);
    // The table was created as "xmltmp", so finding it here shows that the lookup ignores case.
    // The target never declared it, hence its fields and their lengths can only have come from the
    // dump.
    Table *loaded = target.table(QStringLiteral("XMLTMP"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->fields().size(), 2u);
    EXPECT_EQ(loaded->fields()[1]->maxLength(), 2);
    EXPECT_EQ(rows(target, QStringLiteral("select * from xmltmp")), QStringList{QStringLiteral("none|3")});
}

TEST_F(DbXmlTest, MarkersLieInTheFirst135Bytes)
{
    const QString archive = file(QStringLiteral("charts archive.xml"));
    db.Dump(archive);
    // The text sought is 32 characters long, well within the 67 units that first135 returns. An
    // XML declaration or longer attributes placed ahead of the name could push it out.
    EXPECT_TRUE(first135(archive).contains(QStringLiteral("<DatabaseDesc Name=\"charts archi")));

    MainLikeDb mainDb;
    mainDb.Create(file(QStringLiteral("charts.vdb")));
    const QString backup = file(QStringLiteral("charts backup.xml"));
    mainDb.Dump(backup);
    EXPECT_TRUE(first135(backup).contains(QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">")));

    auto t = std::make_unique<Table>(QStringLiteral("xmltmp"));
    for (const char *name : {"a", "b", "c"})
        t->addField(QString::fromLatin1(name), FieldKind::String, 500);
    db.CreateTable(std::move(t));
    const QString exchange = file(QStringLiteral("GroupXML.xml"));
    db.DumpTable(QStringLiteral("xmltmp"), exchange);
    const QString head = first135(exchange);
    // With startsWith, nothing may stand between the byte-order mark and the root element, not
    // even an XML declaration. The root's name is what tells a table dump from a database dump.
    EXPECT_TRUE(head.startsWith(QChar(0xFEFF) + QStringLiteral("<BaseObjectDesc Name=\"xmltmp\""))) << head.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("<DatabaseDesc")));
}

TEST_F(DbXmlTest, TableDumpLoadsIntoTheNamedTable)
{
    auto t = std::make_unique<Table>(QStringLiteral("xmltmp"));
    t->addField(QStringLiteral("a"), FieldKind::String, 45);
    t->addField(QStringLiteral("m"), FieldKind::Text, 1024);
    Table *tmp = db.CreateTable(std::move(t));
    for (const QString &a : {QStringLiteral("first"), QStringLiteral("none")}) {
        tmp->SetBlank();
        tmp->field(QStringLiteral("a"))->setString(a);
        tmp->field(QStringLiteral("m"))->setString(Nasty);
        tmp->AddRecord();
    }
    const QString xml = file(QStringLiteral("exchange.xml"));
    db.DumpTable(QStringLiteral("XMLTMP"), xml);
    db.DropTable(QStringLiteral("xmltmp"));

    // Into a database without the table: it is made from the dump.
    MainLikeDb other;
    other.Create(file(QStringLiteral("other.vdb")));
    // The name passed in decides where the rows go, not the "xmltmp" written in the dump. The
    // equity count below shows that no other table is filled.
    other.LoadTableDump(QStringLiteral("samplxml"), xml);
    EXPECT_EQ(rows(other, QStringLiteral("select * from samplxml order by rowid")),
              QStringList({QStringLiteral("first|") + Nasty, QStringLiteral("none|") + Nasty}));
    EXPECT_EQ(other.eq->RecordCount(), 0);

    // A database dump is not a table dump, and the other way round.
    const QString whole = file(QStringLiteral("whole.xml"));
    db.Dump(whole);
    EXPECT_THROW(other.LoadTableDump(QStringLiteral("samplxml"), whole), plat::DatabaseException);
    EXPECT_THROW(other.LoadDump(xml), plat::DatabaseException);
    // Both refused loads must leave the two rows loaded earlier in place.
    EXPECT_EQ(other.table(QStringLiteral("samplxml"))->RecordCount(), 2);
}

TEST_F(DbXmlTest, AScratchLoadIsATemporaryTableThatTheFileNeverHolds)
{
    // Values longer than the described length of an indexed field.
    auto t = std::make_unique<Table>(QStringLiteral("xmltmp"));
    // The length is 4 but "first value" has 11 characters; setKeepWhole lets the source hold it
    // uncut. The field is also indexed, which the scratch copy is expected not to be.
    t->addField(QStringLiteral("a"), FieldKind::String, 4, true)->setKeepWhole(true);
    t->addField(QStringLiteral("m"), FieldKind::Text, 1024);
    Table *tmp = db.CreateTable(std::move(t));
    for (const QString &a : {QStringLiteral("first value"), QStringLiteral("none")}) {
        tmp->SetBlank();
        tmp->field(QStringLiteral("a"))->setString(a);
        tmp->field(QStringLiteral("m"))->setString(Nasty);
        tmp->AddRecord();
    }
    const QString xml = file(QStringLiteral("exchange.xml"));
    db.DumpTable(QStringLiteral("xmltmp"), xml);
    const QStringList loaded{QStringLiteral("first value|") + Nasty, QStringLiteral("none|") + Nasty};

    MainLikeDb other;
    const QString otherPath = file(QStringLiteral("other.vdb"));
    other.Create(otherPath);
    const auto scratch = Database::NewTable::Scratch;
    other.LoadTableDump(QStringLiteral("samplxml"), xml, scratch);
    const Table *t1 = other.table(QStringLiteral("samplxml"));
    ASSERT_NE(t1, nullptr);
    EXPECT_TRUE(t1->temporary());
    EXPECT_FALSE(t1->field(QStringLiteral("a"))->indexed());
    EXPECT_EQ(rows(other, QStringLiteral("select * from samplxml order by rowid")), loaded);

    // A schema change of the file keeps it in reach.
    other.SqlExecute(QStringLiteral("create table extra (x text)"));
    ASSERT_NE(other.table(QStringLiteral("samplxml")), nullptr);
    EXPECT_EQ(other.table(QStringLiteral("samplxml"))->RecordCount(), 2);

    // Neither the file nor a dump of the database holds it.
    EXPECT_EQ(rows(other, QStringLiteral("select name from main.sqlite_master where name = 'samplxml'")), QStringList());
    const QString whole = file(QStringLiteral("other.xml"));
    other.Dump(whole);
    const QByteArray bytes = readBytes(whole);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Name=\"extra\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("samplxml")));

    // Loaded inside a transaction that rolls back, it is gone with it; and
    // the file's closing ends it.
    other.DropTable(QStringLiteral("samplxml"));
    {
        // tx is never committed, so leaving the block rolls it back. The lookup after the block
        // must then give null: the list of known tables has to follow the rollback, not just the
        // data.
        Database::Transaction tx(other);
        other.LoadTableDump(QStringLiteral("samplxml"), xml, scratch);
        EXPECT_NE(other.table(QStringLiteral("samplxml")), nullptr);
    }
    EXPECT_EQ(other.table(QStringLiteral("samplxml")), nullptr);
    other.LoadTableDump(QStringLiteral("samplxml"), xml, scratch);
    other.Close();
    other.Open(otherPath);
    EXPECT_EQ(other.table(QStringLiteral("samplxml")), nullptr);
    EXPECT_NE(other.table(QStringLiteral("extra")), nullptr);
}

TEST_F(DbXmlTest, BrokenDumpLeavesTheDatabaseAsItWas)
{
    const QString xml = file(QStringLiteral("dump.xml"));
    db.Dump(xml);
    const QByteArray whole = readBytes(xml);

    MainLikeDb target;
    target.Create(file(QStringLiteral("target.vdb")));
    addEquity(target, QStringLiteral("KEEP"), QStringLiteral("kept row"));
    addPrice(target, QStringLiteral("KEEP"), 2020, 1, QStringLiteral("/01 1*1"));
    const QStringList equityBefore = rows(target, QStringLiteral("select * from equity"));
    const QStringList priceBefore = rows(target, QStringLiteral("select * from price"));

    QByteArray renamedTable = whole;
    // "Price" in UTF-16LE is ten bytes, every second one zero. The explicit length is needed
    // because a plain C string would end at the first zero. "Prixe" is equally long, so all else
    // in the file keeps its place.
    renamedTable.replace(QByteArray("P\0r\0i\0c\0e\0", 10), QByteArray("P\0r\0i\0x\0e\0", 10));
    const QByteArray tableStart = QByteArray("<\0B\0a\0s\0e\0", 10);
    // The cuts at size / 2 and size / 2 + 1 lie one byte apart, so exactly one of them has an odd
    // length and ends in the middle of a UTF-16 unit. The mismatched case stops just before the
    // last "<Base" tag and adds "</X>", which closes nothing that is open.
    const QByteArray cuts[] = {
        whole.left(whole.size() - 40),                         // truncated near the end
        whole.left(whole.size() / 2),                          // truncated in the middle
        whole.left(whole.size() / 2 + 1),                      // cut inside a character
        renamedTable.left(renamedTable.size() - 30),          // a new table, then the file breaks off
        whole.left(whole.lastIndexOf(tableStart)) + QByteArray("<\0/\0X\0>\0", 8), // mismatched tag
        QByteArray("\xFF\xFE", 2) + QByteArray("n\0o\0t\0 \0x\0m\0l\0", 14),
        QByteArray(),
    };
    for (size_t i = 0; i < std::size(cuts); ++i) {
        SCOPED_TRACE(i);
        writeBytes(xml, cuts[i]);
        EXPECT_THROW(target.LoadDump(xml), plat::DatabaseException);
        EXPECT_EQ(rows(target, QStringLiteral("select * from equity")), equityBefore);
        EXPECT_EQ(rows(target, QStringLiteral("select * from price")), priceBefore);
        // Restoring the rows is not enough: a table that the load created before it failed has to
        // disappear too.
        EXPECT_EQ(target.table(QStringLiteral("Prixe")), nullptr);
    }
    EXPECT_THROW(target.LoadDump(file(QStringLiteral("missing.xml"))), plat::DatabaseException);
    // Still usable afterwards.
    writeBytes(xml, whole);
    // The intact bytes were kept in memory because the loop overwrote the dump. The load leaves
    // ABC1 and CTL; KEEP is replaced.
    target.LoadDump(xml);
    EXPECT_EQ(target.eq->RecordCount(), 2);
}

TEST_F(DbXmlTest, FailedDumpKeepsTheOldFile)
{
    const QString folder = file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString xml = folder + QStringLiteral("/charts archive.xml");
    writeBytes(xml, "old dump");

    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permissions do not bind everywhere, for instance not for root, so the folder is asked
    // whether the lock took hold. If it did not, the throw is not expected.
    const bool folderLocked = !QFileInfo(folder).isWritable();
    if (folderLocked) {
        EXPECT_THROW(db.Dump(xml), plat::DatabaseException);
    }
    // Write permission must come back before the later dumps, or they would fail for the wrong
    // reason, and the temporary folder could not be emptied. EXPECT_THROW above does not end the
    // test, so this line is reached even when that check fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readBytes(xml), QByteArray("old dump"));

    // A failure halfway through the writing: a table whose name XML cannot
    // carry comes after tables already written.
    auto odd = std::make_unique<Table>(QStringLiteral("odd\x01name"));
    odd->addField(QStringLiteral("a"), FieldKind::String, 5);
    db.CreateTable(std::move(odd));
    EXPECT_THROW(db.Dump(xml), plat::DatabaseException);
    EXPECT_EQ(readBytes(xml), QByteArray("old dump"));

    db.Close();
    EXPECT_THROW(db.Dump(xml), plat::DatabaseException);
    EXPECT_THROW(db.DumpTable(QStringLiteral("Equity"), xml), plat::DatabaseException);
    EXPECT_EQ(readBytes(xml), QByteArray("old dump"));
    // The listing must show the old dump and nothing else: a failed dump may not leave a partly
    // written file beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("charts archive.xml")});
}

TEST_F(DbXmlTest, AValueOverTheLoadsCapIsNotDumped)
{
    // The load's cap is 4 MB as the file holds a value: 2,097,152 UTF-16
    // characters, however the value is written (as text, escaped, or in
    // base64). A dump the load would refuse is a backup that cannot be
    // restored, so it is not written and the old one stays.
    const qsizetype cap = 2 * 1024 * 1024;
    struct Case {
        const char *what;
        QString note;
        bool dumped;
    };
    // The cases separate characters from written size. At the cap, 2,097,152 euro signs take
    // 6,291,456 bytes in UTF-8, and each "&" grows to five characters as "&amp;", yet both must be
    // dumped. One character more is refused, whatever the form.
    const Case cases[] = {
        {"ASCII at the cap", QString(cap, QLatin1Char('n')), true},
        {"ASCII over the cap", QString(cap + 1, QLatin1Char('n')), false},
        // Three UTF-8 bytes a character: over the cap in bytes, not in characters.
        {"non-ASCII at the cap", QString(cap, QChar(0x20AC)), true},
        {"non-ASCII over the cap", QString(cap + 1, QChar(0x20AC)), false},
        {"escaped at the cap", QString(cap, QLatin1Char('&')), true},
        {"base64 over the cap", QString(cap + 1, QChar(0x07)), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MainLikeDb source;
        // n goes up here and is then reused for the dump and the restored file, so each case has
        // its own set, such as big1.vdb, big1.xml and back1.vdb.
        source.Create(file(QStringLiteral("big%1.vdb").arg(++n)));
        addEquity(source, QStringLiteral("BIG"), QStringLiteral("big"), c.note);
        const QString xml = file(QStringLiteral("big%1.xml").arg(n));
        writeBytes(xml, "old dump");
        if (!c.dumped) {
            // A try block instead of EXPECT_THROW, because the message is checked as well: it has
            // to name the field, the table and the limit so that the value can be found.
            try {
                source.Dump(xml);
                ADD_FAILURE() << "the dump was written";
            } catch (const plat::DatabaseException &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("field NoteDB of table Equity"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("4 MB"))) << e.message().toStdString();
            }
            EXPECT_EQ(readBytes(xml), QByteArray("old dump"));
            continue;
        }
        source.Dump(xml);
        MainLikeDb target;
        target.Create(file(QStringLiteral("back%1.vdb").arg(n)));
        target.LoadDump(xml);
        EXPECT_EQ(target.SqlSelect(QStringLiteral("select NoteDB from equity"))->field(QStringLiteral("NoteDB")), c.note);
    }
}

TEST_F(DbXmlTest, DumpInsideATransactionDoesNotDisturbIt)
{
    Database::Transaction tx(db);
    addEquity(db, QStringLiteral("NEW"), QStringLiteral("in the transaction"));
    // The failing dump comes first on purpose. It must not roll back or end the caller's
    // transaction, or the new row would be missing from the three counted after the commit.
    EXPECT_THROW(db.Dump(file(QStringLiteral("no/such/folder/x.xml"))), plat::DatabaseException);
    db.Dump(file(QStringLiteral("x.xml")));
    tx.commit();
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

TEST_F(DbXmlTest, AByteOrderMarkAtAValuesStartAndCharactersAboveUFFFFSurvive)
{
    // Text decoders commonly drop a leading U+FEFF as a byte-order mark. As the first character of
    // a value it is data and has to survive, in the key as well as in the note.
    const QString marked = QChar(0xFEFF) + QStringLiteral("marked");
    // Each of the three characters is a surrogate pair, so the string has 8 QChars with its two
    // spaces. U+10FFFD, stored as DBFF DFFD, lies close to the upper end of Unicode.
    const QString astral = QStringLiteral("\U0001F600 \U00010348 \U0010FFFD");
    MainLikeDb source;
    source.Create(file(QStringLiteral("source.vdb")));
    addEquity(source, marked, astral, marked + astral);
    const QString xml = file(QStringLiteral("marks.xml"));
    source.Dump(xml);

    MainLikeDb target;
    target.Create(file(QStringLiteral("target.vdb")));
    target.LoadDump(xml);
    auto c = target.SqlSelect(QStringLiteral("select * from equity"));
    ASSERT_TRUE(c->FirstRecord());
    EXPECT_EQ(c->field(QStringLiteral("equityIDDB")), marked);
    EXPECT_EQ(c->field(QStringLiteral("DescriptDB")), astral);
    EXPECT_EQ(c->field(QStringLiteral("NoteDB")), marked + astral);
}

} // namespace
