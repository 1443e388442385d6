#include "DbTestSchema.h"
#include "platform/system/Timer.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace plat::db;
using namespace dbtest;

namespace {

// The contents of a file; empty when it cannot be read.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dump's text (UTF-16 after its byte-order mark).
QString dumpText(const QString &file)
{
    const QByteArray bytes = bytesOf(file);
    return bytes.size() < 2 ? QString()
                            : QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                 bytes.size() / 2 - 1);
}

class DbTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("charts.vdb")) const { return dir.filePath(name); }

    void createSample()
    {
        db.Create(path());
        db.setSchemaVersion(5);
        addEquity(db, QStringLiteral("ABC1"), QStringLiteral("ABC.L - Abc plc"));
        addEquity(db, QStringLiteral("XYZ2"), QStringLiteral("XYZ.L - Xyz plc"));
        for (int month = 1; month <= 4; ++month) {
            addPrice(db, QStringLiteral("ABC1"), 2024, month, QStringLiteral("/01 1.50*100"));
            addPrice(db, QStringLiteral("XYZ2"), 2024, month, QStringLiteral("/02 2.50*200"));
        }
    }

    QTemporaryDir dir;
    MainLikeDb db;
};

// The check before a copy: a sound file passes; each damage that reads
// without an error (two of which pass the quick check) is refused as a
// damaged file whose reason names the problem, by the check and by the
// dump that runs it beside its writing, which then keeps the old dump.
TEST_F(DbTest, RequireSoundPassesASoundFileAndRefusesEachDamageWithItsReason)
{
    const auto withMonths = [this] {
        createSample();
        const QString days = QStringLiteral("/03 12.50*120000").repeated(28);
        Database::Transaction tx(db);
        for (int month = 0; month < 144; ++month)
            addPrice(db, QStringLiteral("ABC1"), 2000 + month / 12, month % 12 + 1, days);
        tx.commit();
    };
    withMonths();
    EXPECT_NO_THROW(db.RequireSound(MainLikeDb()));
    // The dump of a sound file, written beside its check.
    const QString dump = path(QStringLiteral("backup.xml"));
    db.SoundDump(dump, MainLikeDb());
    const std::optional<QString> head = DumpHead(dump);
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->contains(QStringLiteral("<DatabaseDesc Name=\"charts.vdb\""))) << head->toStdString();
    const QByteArray good = bytesOf(dump);
    ASSERT_FALSE(good.isEmpty());
    db.Close();
    QFile::remove(path());

    for (const damaged::PriceDamage &c : damaged::kPriceDamages) {
        SCOPED_TRACE(c.name);
        withMonths();
        db.Close();
        c.apply(path());
        {
            damaged::Sqlite file(path());
            EXPECT_EQ(damaged::firstValue(file.db, "pragma quick_check") == QStringLiteral("ok"), c.quickCheckPasses);
        }
        // Opened by an object of its own: one that has opened a file keeps
        // its fields as that file has them, and the next sample made
        // through it would have them too.
        MainLikeDb opened;
        opened.Open(path());
        for (const bool withDump : {false, true}) {
            try {
                if (withDump)
                    opened.SoundDump(dump, MainLikeDb());
                else
                    opened.RequireSound(MainLikeDb());
                ADD_FAILURE() << "a damaged file passed" << (withDump ? " the dump's check" : "");
            } catch (const DamagedFileException &e) {
                EXPECT_EQ(e.number(), SQLITE_CORRUPT);
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
            }
        }
        EXPECT_TRUE(bytesOf(dump) == good) << "the dump of the damaged file replaced the old one";
        opened.Close();
        QFile::remove(path());
    }
}

// A file damaged where the check itself reads (here its schema, changed
// behind the open connection's back) stops the check: that too is a
// damaged file, and the reason is the check's own error.
TEST_F(DbTest, RequireSoundRefusesAFileWhoseCheckCannotRun)
{
    createSample();
    damaged::unreadablePriceSchema(path());
    try {
        db.RequireSound(MainLikeDb());
        ADD_FAILURE() << "a file whose check cannot run passed";
    } catch (const DamagedFileException &e) {
        EXPECT_EQ(e.number(), SQLITE_CORRUPT);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("the integrity check could not run ("))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("malformed"))) << e.message().toStdString();
    }
}

// A file that another connection holds in an exclusive transaction (as
// another program would) cannot be read by the check or the dump: that is
// a busy file, never a damaged one, whichever way the check runs (on its
// own, beside the dump, first on the dump's connection while a transaction
// is open there), and the old dump stays as it was. Once the other
// connection is done, the same dump goes through.
TEST_F(DbTest, AFileThatAnotherConnectionHoldsIsBusyNotDamaged)
{
    // SQLite's wait for the lock, 2 s, taken down to 20 ms.
    plat::Timer::setScale(0.01);
    createSample();
    const QString dump = path(QStringLiteral("backup.xml"));
    db.SoundDump(dump, MainLikeDb());
    const QByteArray good = bytesOf(dump);
    ASSERT_FALSE(good.isEmpty());
    const struct {
        const char *name;
        std::function<void(MainLikeDb &)> run;
    } roads[] = {
        {"the check", [](MainLikeDb &db) { db.RequireSound(MainLikeDb()); }},
        {"the dump", [&dump](MainLikeDb &db) { db.SoundDump(dump, MainLikeDb()); }},
        {"the dump in a transaction",
         [&dump](MainLikeDb &db) {
             Database::Transaction tx(db);
             db.SoundDump(dump, MainLikeDb());
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        damaged::HeldFile held(path());
        try {
            road.run(db);
            ADD_FAILURE() << "a held file was read";
        } catch (const BusyFileException &e) {
            EXPECT_TRUE(BusyFileException::isBusy(e.number())) << e.number();
            EXPECT_TRUE(e.message().contains(QStringLiteral("locked"))) << e.message().toStdString();
        } catch (const DamagedFileException &e) {
            ADD_FAILURE() << "called damaged: " << e.message().toStdString();
        } catch (const plat::DatabaseException &e) {
            ADD_FAILURE() << "not told apart: " << e.number() << " " << e.message().toStdString();
        }
        EXPECT_TRUE(bytesOf(dump) == good) << "the dump was replaced";
    }
    // The roll-back of the transaction could not read the file back.
    db.Close();
    db.Open(path());
    addEquity(db, QStringLiteral("NEW3"), QStringLiteral("NEW.L - New plc"));
    EXPECT_NO_THROW(db.SoundDump(dump, MainLikeDb()));
    EXPECT_TRUE(dumpText(dump).contains(QStringLiteral("NEW.L - New plc")));
    plat::Timer::setScale(1.0);
}

// Where a second connection would not see what the dump writes (a
// transaction is open on the dump's own) or cannot open (the file's name
// is gone while the dump's connection keeps it open), the check runs
// first on the dump's connection: a damaged file is refused all the same,
// with its reason, and the old dump is kept.
TEST_F(DbTest, TheDumpChecksOnItsOwnConnectionWhereASecondOneCannotServe)
{
    const QString dump = path(QStringLiteral("backup.xml"));
    const QString moved = path(QStringLiteral("moved.vdb"));
    const struct {
        const char *name;
        std::function<void(MainLikeDb &)> dump;
    } ways[] = {
        {"a transaction left open",
         [&dump](MainLikeDb &db) {
             Database::Transaction tx(db);
             addEquity(db, QStringLiteral("NEW3"), QStringLiteral("NEW.L - New plc"));
             db.SoundDump(dump, MainLikeDb());
         }},
        {"no second connection opens",
         [this, &dump, &moved](MainLikeDb &db) {
             ASSERT_TRUE(QFile::rename(path(), moved));
             struct Back {
                 QString from, to;
                 ~Back() { QFile::rename(from, to); }
             } back{moved, path()};
             db.SoundDump(dump, MainLikeDb());
         }},
    };
    const damaged::PriceDamage &lostWrite = damaged::kPriceDamages[1];
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        createSample();
        {
            Database::Transaction tx(db);
            for (int month = 0; month < 24; ++month)
                addPrice(db, QStringLiteral("ABC1"), 2000 + month / 12, month % 12 + 1, QStringLiteral("/03 12.50*1"));
            tx.commit();
        }
        // A sound file: the dump is written (with what the transaction
        // adds, where one is open).
        way.dump(db);
        const QByteArray good = bytesOf(dump);
        ASSERT_TRUE(dumpText(dump).contains(QStringLiteral("XYZ.L - Xyz plc")));
        db.Close();
        lostWrite.apply(path());
        db.Open(path());
        try {
            way.dump(db);
            ADD_FAILURE() << "a damaged file was dumped";
        } catch (const DamagedFileException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(lostWrite.reason))) << e.message().toStdString();
        }
        EXPECT_TRUE(bytesOf(dump) == good) << "the dump of the damaged file replaced the old one";
        db.Close();
        QFile::remove(path());
        QFile::remove(dump);
    }
}

// A dump that the disk has no room for fails with the system's reason
// (here the file size limit's: a full disk gives "No space left on
// device" the same way), not with the text of a writing the dump itself
// cancelled, and the old dump stays as it was.
TEST_F(DbTest, ADumpWithoutRoomGivesTheSystemsReasonAndKeepsTheOldDump)
{
    createSample();
    {
        Database::Transaction tx(db);
        for (int month = 0; month < 400; ++month)
            addPrice(db, QStringLiteral("ABC1"), 1980 + month / 12, month % 12 + 1, QStringLiteral("/03 12.50*1"));
        tx.commit();
    }
    const QString dump = path(QStringLiteral("backup.xml"));
    const QByteArray old("the dump of the last quit");
    const QString system = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "the sound dump" : "the plain dump");
        {
            QFile f(dump);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        try {
            // Room for the first 16 KB of the dump's more than 100.
            FullDisk full(16 * 1024);
            if (sound)
                db.SoundDump(dump, MainLikeDb());
            else
                db.Dump(dump);
            ADD_FAILURE() << "the dump was written";
        } catch (const plat::DatabaseException &e) {
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(": ") + system)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("cancel"), Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(dump), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("backup.xml"), QStringLiteral("charts.vdb")}));
    }
}

// Fields of a kind whose length cuts nothing are compared by kind alone:
// a Text field's length is its segment size, and a field that keeps its
// texts whole stores any length. A file whose only differences are there
// passes; a String field of another length, or a field of another kind,
// is named with the file's type and the declared one.
TEST_F(DbTest, ShortfallsCompareTheLengthsThatCutValues)
{
    const auto declaredWith = [](int noteSegment, int positionLength, int sizeLength, FieldKind holidayKind) {
        auto declared = std::make_unique<Database>();
        auto choices = std::make_unique<Table>(QStringLiteral("Choices"));
        choices->addField(QStringLiteral("PositionDB"), FieldKind::String, positionLength)->setKeepWhole(true);
        choices->addField(QStringLiteral("HolidayDB"), holidayKind, 13);
        choices->addField(QStringLiteral("SizeDB"), FieldKind::String, sizeLength);
        choices->addField(QStringLiteral("NoteDB"), FieldKind::Text, noteSegment);
        declared->adoptTable(std::move(choices));
        return declared;
    };
    declaredWith(1024, 9, 13, FieldKind::String)->Create(path());
    Database file;
    file.Open(path());
    EXPECT_TRUE(file.Shortfalls(*declaredWith(1024, 9, 13, FieldKind::String)).empty());
    EXPECT_TRUE(file.Shortfalls(*declaredWith(2048, 20, 13, FieldKind::String)).empty());
    const auto shorter = file.Shortfalls(*declaredWith(1024, 9, 11, FieldKind::VarChar));
    ASSERT_EQ(shorter.size(), 2u);
    EXPECT_EQ(shorter[0].text(), QStringLiteral("table Choices holds the field HolidayDB as CHAR(13), not VARCHAR(13)"));
    EXPECT_EQ(shorter[1].text(), QStringLiteral("table Choices holds the field SizeDB as CHAR(13), not CHAR(11)"));
}

// The version read from a file's header alone: that of a database, -1 for
// anything that is not one.
TEST_F(DbTest, FileSchemaVersionIsReadFromTheHeaderAndIsMinusOneForOtherFiles)
{
    createSample();
    db.Close();
    Database unversioned;
    unversioned.Create(path(QStringLiteral("plain.vdb")));
    unversioned.Close();
    QFile text(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is not a database, but it is long enough to have a header's worth of bytes in it.");
    text.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vdb")));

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
    EXPECT_EQ(Database::FileSchemaVersion(path()), 7);
    Database plain;
    plain.Open(path());
    EXPECT_EQ(plain.tables().size(), 3u);
    plain.Close();

    MainLikeDb unversioned;
    unversioned.Create(path(QStringLiteral("other.vdb")));
    EXPECT_EQ(unversioned.SchemaVersion(), 0);
}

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
        const int at = position[t->name()]++;
        ASSERT_LT(size_t(at), t->fields().size());
        const Field *f = t->fields()[at].get();
        EXPECT_EQ(f->name(), QString::fromLatin1(e.field));
        EXPECT_EQ(f->kind(), e.kind);
        EXPECT_EQ(f->maxLength(), e.length);
        EXPECT_EQ(f->indexed(), e.indexed);
    }
    for (const auto &t : plain.tables())
        EXPECT_EQ(size_t(position[t->name()]), t->fields().size()) << t->name().toStdString();
}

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
    plain.SqlExecute(QStringLiteral("set PROPERTY WarningMode to FALSE"));
    plain.Open(path());
    ASSERT_NE(plain.table(QStringLiteral("EQUITY")), nullptr);
    Field *perf = plain.table(QStringLiteral("equity"))->field(QStringLiteral("perfdb"));
    ASSERT_NE(perf, nullptr);
    EXPECT_EQ(perf->maxLength(), 16);
    EXPECT_EQ(plain.table(QStringLiteral("table_6")), nullptr);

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
    EXPECT_EQ(db.eq->perf->maxLength(), 5);
    EXPECT_EQ(db.eq->note->kind(), FieldKind::String);
    EXPECT_EQ(db.eq->note->maxLength(), 255);
    EXPECT_EQ(db.eq->fields()[1].get(), db.eq->perf); // file order
    EXPECT_FALSE(db.eq->high->inFile());
    EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);

    // An append writes the fields the file has and cuts to the file's length.
    db.eq->SetBlank();
    db.eq->descript->setString(QStringLiteral("A"));
    db.eq->perf->setString(QStringLiteral("OutPerform"));
    db.eq->high->setString(QStringLiteral("9"));
    db.eq->AddRecord();
    auto c = db.SqlSelect(QStringLiteral("select * from equity"));
    EXPECT_EQ(c->field(QStringLiteral("PerfDB")), QStringLiteral("OutPe"));
    EXPECT_FALSE(c->hasField(QStringLiteral("HighDB")));
}

TEST_F(DbTest, QuotedNumbersMatchShortFieldsAndTextsStayTexts)
{
    createSample();
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where monthDB = '3'"))->RecordCount(), 2);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where monthDB = ? and yearDB = ?"),
                           {QStringLiteral("3"), QStringLiteral("2024")})->RecordCount(), 2);
    // Texts that look like numbers come back exactly as written.
    db.eq->SetBlank();
    db.eq->id->setString(QStringLiteral("N1"));
    db.eq->high->setString(QStringLiteral("1.50"));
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
        for (bool ok = c->FirstRecord(); ok; ok = c->NextRecord())
            ids << c->field(idField);
        EXPECT_EQ(ids, tc.ids);
    }
    auto months = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' and monthDB between '2' and '3' order by monthDB"));
    EXPECT_EQ(months->intField(QStringLiteral("monthDB")), 2);
}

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
    EXPECT_FALSE(c->NextRecord());
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(c->position(), 0);
    EXPECT_TRUE(c->PrevRecord());
    EXPECT_EQ(c->position(), 4);
    EXPECT_TRUE(c->setPosition(2));
    EXPECT_EQ(c->intField(QStringLiteral("MonthDB")), 2);
    EXPECT_FALSE(c->setPosition(5));
    EXPECT_EQ(c->position(), 2);
    EXPECT_TRUE(c->FirstRecord());
    EXPECT_FALSE(c->PrevRecord());
    EXPECT_TRUE(c->bof());
    EXPECT_THROW(c->field(QStringLiteral("NoSuchField")), plat::NilObjectException);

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
        EXPECT_EQ(c->field(QStringLiteral("HighDB")), QStringLiteral("12.5"));
    }
    auto check = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'ABC1'"));
    EXPECT_EQ(check->field(QStringLiteral("HighDB")), QStringLiteral("12.5"));
    EXPECT_EQ(check->field(QStringLiteral("DescriptDB")), QString(45, QLatin1Char('d')));
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'XYZ2'"))->field(QStringLiteral("HighDB")),
              QString());

    // Deleting every other row while walking: the cursor moves on by itself.
    auto c = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' order by monthDB"));
    c->DeleteRecord();
    EXPECT_EQ(c->RecordCount(), 3);
    EXPECT_EQ(c->intField(QStringLiteral("MonthDB")), 2);
    c->LastRecord();
    c->DeleteRecord();
    EXPECT_TRUE(c->eof());
    auto left = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'ABC1' order by monthDB"));
    ASSERT_EQ(left->RecordCount(), 2);
    EXPECT_EQ(left->intField(QStringLiteral("MonthDB")), 2);
    left->NextRecord();
    EXPECT_EQ(left->intField(QStringLiteral("MonthDB")), 3);
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from price where priceIDDB = 'XYZ2'"))->RecordCount(), 4);
}

TEST_F(DbTest, ValuesAreBoundNeverSpliced)
{
    createSample();
    const QString hostile = QStringLiteral("x'; drop table equity; --");
    auto c = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = 'ABC1'"));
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
    db.prf->position->setString(QStringLiteral("1 1234 5678"));
    db.prf->holiday->setString(QStringLiteral("0 0 0 0 0 0 0 0 0"));
    db.prf->AddRecord();
    db.eq->SetBlank();
    db.eq->note->setString(QString(5000, QLatin1Char('n'))); // a text field is not cut
    db.eq->AddRecord();
    auto prefs = db.SqlSelect(QStringLiteral("select * from choices"));
    EXPECT_EQ(prefs->field(QStringLiteral("PositionDB")), QStringLiteral("1 1234 56"));
    EXPECT_EQ(prefs->field(QStringLiteral("HolidayDB")), QStringLiteral("0 0 0 0 0 0 0"));
    EXPECT_EQ(prefs->field(QStringLiteral("SizeDB")), QString());
    EXPECT_EQ(db.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("NoteDB")).size(), 5000);
}

TEST_F(DbTest, TransactionsCommitOnlyWhenTheOutermostCommits)
{
    createSample();
    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T1"), QStringLiteral("kept?"));
        {
            Database::Transaction inner(db);
            addEquity(db, QStringLiteral("T2"), QStringLiteral("kept?"));
            inner.commit();
        }
        EXPECT_EQ(db.eq->RecordCount(), 4);
    } // no commit: everything goes
    EXPECT_EQ(db.eq->RecordCount(), 2);

    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T3"), QStringLiteral("lost"));
        { Database::Transaction inner(db); } // an inner part failed
        EXPECT_THROW(outer.commit(), plat::DatabaseException);
    }
    EXPECT_EQ(db.eq->RecordCount(), 2);

    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T4"), QStringLiteral("kept"));
        outer.commit();
    }
    db.Close();
    db.Open(path());
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

TEST_F(DbTest, DroppingAFullTableGoesOrStaysWithItsTransaction)
{
    createSample();
    {
        Database::Transaction tx(db);
        db.DropTable(QStringLiteral("Price"));
        EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);
    } // rolled back: the table and its rows are back
    ASSERT_NE(db.table(QStringLiteral("Price")), nullptr);
    EXPECT_EQ(db.prc->RecordCount(), 8);

    db.DropTable(QStringLiteral("Price"));
    db.Close();
    db.Open(path());
    EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);
    EXPECT_EQ(db.eq->RecordCount(), 2);
}

TEST_F(DbTest, RowReaderPassesTheRowsOnceByColumnIndex)
{
    createSample();
    addEquity(db, QStringLiteral("\u00C9\U0001F600"), QStringLiteral("caf\u00E9 \U0001F600"));
    db.SqlExecute(QStringLiteral("update Equity set NoteDB = NULL where equityIDDB = 'XYZ2'"));
    auto rows = db.ReadRows(
        QStringLiteral("select equityIDDB, DescriptDB, NoteDB, '07' as lead, 12 as n, char(65279) || equityIDDB as bom "
                       "from Equity where equityIDDB <> ? order by rowid"),
        {QStringLiteral("ABC1")});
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

TEST_F(DbTest, ALargeChangeGivesTheCacheBackAsItWas)
{
    createSample();
    const auto cache = [this](const char *schema) {
        auto c = db.SqlSelect(QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(schema)));
        return c->field(c->fieldNames().first());
    };
    db.SqlExecute(QStringLiteral("PRAGMA cache_size = -3000"));
    const QString temp = cache("temp");
    {
        Database::LargeChange large(db);
        EXPECT_NE(cache("main"), QStringLiteral("-3000"));
        EXPECT_NE(cache("temp"), temp);
        {
            Database::LargeChange nested(db);
        }
        EXPECT_NE(cache("main"), QStringLiteral("-3000"));
    }
    EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
    EXPECT_EQ(cache("temp"), temp);
    // One that writes only temporary tables leaves the file's cache alone.
    {
        Database::LargeChange scratch(db, Database::LargeChange::Pages::Temporary);
        EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
        EXPECT_NE(cache("temp"), temp);
    }
    EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
    EXPECT_EQ(cache("temp"), temp);
}

TEST_F(DbTest, AKeptContentDeleteLeavesFreedPagesAndGivesTheSettingBack)
{
    createSample();
    const auto secureDelete = [this] {
        auto c = db.SqlSelect(QStringLiteral("PRAGMA main.secure_delete"));
        return c->field(c->fieldNames().first());
    };
    db.SqlExecute(QStringLiteral("PRAGMA main.secure_delete = 1"));
    {
        Database::KeptContentDelete kept(db);
        EXPECT_EQ(secureDelete(), QStringLiteral("0"));
        db.eq->DeleteAllRecords();
        addEquity(db, QStringLiteral("NEW1"), QStringLiteral("New"));
    }
    EXPECT_EQ(secureDelete(), QStringLiteral("1"));
    EXPECT_EQ(db.eq->RecordCount(), 1);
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
        Table *eq = old.CreateTable(std::move(t));
        for (int i = 0; i < 3; ++i) {
            eq->SetBlank();
            eq->field(QStringLiteral("DescriptDB"))->setString(QStringLiteral("E%1").arg(i));
            eq->field(QStringLiteral("TargDB"))->setString(QStringLiteral("1.50"));
            eq->field(QStringLiteral("PerfDB"))->setString(QStringLiteral("aOutPerfo%1").arg(i));
            eq->field(QStringLiteral("NoteDB"))->setString(QStringLiteral("note\r%1 'é'").arg(i));
            eq->AddRecord();
        }
        old.setSchemaVersion(3);
    }
    Database plain;
    plain.Open(path());
    Table *eq = plain.table(QStringLiteral("equity"));
    auto before = plain.SqlSelect(QStringLiteral("select * from equity where DescriptDB = 'E1'"));
    eq->ChangeType(QStringLiteral("notedb"), FieldKind::Text, 1024);
    eq->field(QStringLiteral("PerfDB"))->setMaxLength(16);
    eq->field(QStringLiteral("TargDB"))->setMaxLength(8);
    // A cursor read before the rebuild still reaches its row.
    before->setField(QStringLiteral("TargDB"), QStringLiteral("12345678"));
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
    auto c = again.SqlSelect(QStringLiteral("select * from equity order by DescriptDB"));
    ASSERT_EQ(c->RecordCount(), 3);
    EXPECT_EQ(c->field(QStringLiteral("TargDB")), QStringLiteral("1.50"));
    EXPECT_EQ(c->field(QStringLiteral("PerfDB")), QStringLiteral("aOutPerfo0"));
    EXPECT_EQ(c->field(QStringLiteral("NoteDB")), QStringLiteral("note\r0 'é'"));
    c->NextRecord();
    EXPECT_EQ(c->field(QStringLiteral("TargDB")), QStringLiteral("12345678"));

    // Shortening cuts what no longer fits.
    eq->field(QStringLiteral("PerfDB"))->setMaxLength(4);
    EXPECT_EQ(again.SqlSelect(QStringLiteral("select * from equity"))->field(QStringLiteral("PerfDB")), QStringLiteral("aOut"));
}

TEST_F(DbTest, UpgradeStyleTableBuiltFieldByField)
{
    createSample();
    db.Close();
    Database plain;
    plain.Open(path());
    Table *ind = plain.CreateTable(std::make_unique<Table>(QStringLiteral("Industry")));
    ind->CreateStringField(QStringLiteral("Descript"), 45);
    ind->CreateStringField(QStringLiteral("Letter"), 1);
    ind->SetBlank();
    ind->field(QStringLiteral("descript"))->setString(QStringLiteral("Basic Materials"));
    ind->field(QStringLiteral("letter"))->setString(QStringLiteral("ab"));
    ind->AddRecord();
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
    EXPECT_TRUE(check.SqlSelect(QStringLiteral("select * from sqlite_master where name = 'table_6'"))->eof());
}

TEST_F(DbTest, OpenOfWhatIsNoDatabaseThrows)
{
    QByteArray noise(8192, '\0');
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
        try {
            d.Open(file.fileName());
            ADD_FAILURE() << "opened";
        } catch (const plat::DatabaseException &e) {
            EXPECT_NE(e.number(), 0);
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(d.isOpen());
    }
    MainLikeDb missing;
    EXPECT_THROW(missing.Open(path(QStringLiteral("missing.vdb"))), plat::DatabaseException);
    EXPECT_THROW(missing.Open(dir.path()), plat::DatabaseException);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.vdb"))));
    EXPECT_THROW(missing.SqlSelect(QStringLiteral("select * from equity")), plat::DatabaseException);
}

TEST_F(DbTest, ExecuteRunsSqlAndTheEngineCommands)
{
    createSample();
    for (const char *cmd : {"DEFRAGMENT", "  compact ", "set PROPERTY WarningMode to FALSE", "SET property warningMODE TO false"})
        EXPECT_NO_THROW(db.SqlExecute(QString::fromLatin1(cmd))) << cmd;
    db.SqlExecute(QStringLiteral("delete from price where priceIDDB = ?"), {QStringLiteral("XYZ2")});
    EXPECT_EQ(db.prc->RecordCount(), 4);
    EXPECT_THROW(db.SqlExecute(QStringLiteral("select nonsense from nowhere")), plat::DatabaseException);
    db.prc->DeleteAllRecords();
    EXPECT_EQ(db.prc->RecordCount(), 0);
    EXPECT_EQ(db.eq->RecordCount(), 2);
}

} // namespace
