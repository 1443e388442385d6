// The check before a copy and the sound dump: damaged, busy and short files.

#include "DbTestFixture.h"
#include "platform/system/Timer.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sqlite3.h>

using namespace plat::db;
using namespace dbtest;

namespace {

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

// A file without tables holds nothing only when it passes the check: a
// file whose tables were all dropped does, with its pages free; one whose
// schema lists no tables while its pages still hold the rows (a damaged
// schema page) is refused, checked against no declared tables at all.
TEST_F(DbTest, AFileWithoutTablesPassesTheCheckOnlyWhereItsPagesAreFree)
{
    const struct {
        const char *name;
        void (*empty)(sqlite3 *);
        const char *reason; // none: the file passes
    } files[] = {
        {"every table dropped",
         [](sqlite3 *file) {
             damaged::exec(file, "drop table Equity");
             damaged::exec(file, "drop table Price");
             damaged::exec(file, "drop table Choices");
         },
         nullptr},
        {"a schema that lists no table",
         [](sqlite3 *file) {
             damaged::exec(file, "pragma writable_schema = on");
             damaged::exec(file, "delete from sqlite_master");
         },
         "is never used"},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        createSample();
        db.Close();
        {
            damaged::Sqlite other(path());
            file.empty(other.db);
        }
        Database plain;
        plain.Open(path());
        ASSERT_TRUE(plain.tables().empty());
        if (!file.reason) {
            EXPECT_NO_THROW(plain.RequireSound(Database()));
        } else {
            try {
                plain.RequireSound(Database());
                ADD_FAILURE() << "a file whose pages hold rows passed";
            } catch (const DamagedFileException &e) {
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(file.reason))) << e.message().toStdString();
            }
        }
        plain.Close();
        QFile::remove(path());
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

// Whether a connection of another program could read the file now,
// without waiting for a lock.
bool anotherConnectionReads(const QString &file)
{
    sqlite3 *other = nullptr;
    bool reads = sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (reads)
        reads = sqlite3_exec(other, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(other);
    return reads;
}

// Where a second connection would not see what the dump writes (a
// transaction is open on the dump's own; here one whose changes have
// outgrown the page cache and reached the file, so that no other
// connection may read it until the commit) or cannot open (the file's
// name is gone while the dump's connection keeps it open), the check runs
// first on the dump's connection: the dump of a sound file holds the
// transaction's rows, a damaged file is refused all the same, with its
// reason, and the old dump is kept.
TEST_F(DbTest, TheDumpChecksOnItsOwnConnectionWhereASecondOneCannotServe)
{
    const QString dump = path(QStringLiteral("backup.xml"));
    const QString moved = path(QStringLiteral("moved.vdb"));
    const struct {
        const char *name;
        std::function<void(MainLikeDb &)> dump;
        const char *added; // a row the dump of the sound file holds
    } ways[] = {
        {"a transaction left open",
         [this, &dump](MainLikeDb &db) {
             Database::Transaction tx(db);
             // SQLite writes changed pages to the file before the commit
             // once more of them are changed than its cache holds.
             db.SqlExecute(QStringLiteral("PRAGMA main.cache_size = 10"));
             const QString note(1000, QLatin1Char('n'));
             for (int i = 0; i < 100; ++i)
                 addEquity(db, QStringLiteral("NEW%1").arg(i), QStringLiteral("NEW.L - New plc"), note);
             ASSERT_FALSE(anotherConnectionReads(path())) << "the transaction holds no lock that stops a reader";
             db.SoundDump(dump, MainLikeDb());
         },
         "NEW99"},
        {"no second connection opens",
         [this, &dump, &moved](MainLikeDb &db) {
             ASSERT_TRUE(QFile::rename(path(), moved));
             struct Back {
                 QString from, to;
                 ~Back() { QFile::rename(from, to); }
             } back{moved, path()};
             db.SoundDump(dump, MainLikeDb());
         },
         "XYZ2"},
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
        EXPECT_TRUE(dumpText(dump).contains(QString::fromLatin1(way.added)));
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

} // namespace
