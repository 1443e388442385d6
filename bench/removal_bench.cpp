// The bulk archive-and-remove: 100 of 300 equities (20 years of monthly
// price records each, the shared builder's), 50 of them already archived,
// all with update-list rows, highlighted in the equity list and removed by
// the multiple selection's "Remove and Archive Records" (each through
// RemoveFinal, then the equity list's reload); against SQLite's C API
// doing the same copies and deletes (ATTACH, INSERT ... SELECT, DELETE,
// prepared once, one transaction per equity) on a copy of the same files. Prints both and the ratio; the
// target is 3.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/journal.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kEquities = 300;
constexpr int kArchived = 50;
constexpr int kRemoved = 100;

QStringList &ids()
{
    static QStringList all;
    return all;
}

// The template files: the main database and an archive holding the first
// 50 equities, built once.
const QString &templateMain()
{
    static const QString path = [] {
        const QString p = bench::work(QStringLiteral("removal main.vdb"));
        MyDB db;
        db.Create(p);
        QRandomGenerator rng(7);
        plat::db::Database::Transaction tx(db);
        for (int e = 0; e < kEquities; ++e)
            bench::addEquity(db, rng, e);
        tx.commit();
        auto rs = db.SqlSelect(QStringLiteral("select equityIDDB from Equity"));
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
            ids() << rs->field(QStringLiteral("equityIDDB"));
        rs.reset();
        db.Close();
        return p;
    }();
    return path;
}

// Runs one statement with its values bound (a file name, an id), so no
// value is spliced into SQL text; false on an error, which it reports.
bool exec(sqlite3 *db, const char *sql, const QByteArray &value = {})
{
    sqlite3_stmt *s = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK;
    if (ok && !value.isNull())
        sqlite3_bind_text(s, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    ok = ok && sqlite3_step(s) == SQLITE_DONE;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    sqlite3_finalize(s);
    return ok;
}

// The archive as the program writes it, holding copies of the first 50
// equities.
const QString &templateArchive()
{
    static const QString path = [] {
        const QString p = bench::work(QStringLiteral("removal archive.vdb"));
        {
            MyADB a;
            a.Create(p);
            a.Close();
        }
        templateMain();
        sqlite3 *db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        exec(db, "attach ? as m", templateMain().toUtf8());
        exec(db, "begin");
        for (int i = 0; i < kArchived; ++i) {
            const QByteArray id = ids()[i].toUtf8();
            exec(db,
                 "insert into aPrice (MonthA, YearA, DayStringA, DayStringHLA, priceIDA) select MonthDB, YearDB, "
                 "DayStringDB, DayStringhlDB, priceIDDB from m.Price where priceIDDB = ?",
                 id);
            exec(db,
                 "insert into aEquity (DescriptA, HighA, LowA, TargA, DivdA, PerfA, equityIDA, BuyA, NoteA) select "
                 "DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, equityIDDB, BuyDB, NoteDB from m.Equity where "
                 "equityIDDB = ?",
                 id);
        }
        exec(db, "commit");
        sqlite3_close(db);
        return p;
    }();
    return path;
}

// The equities removed: from the middle of the archived ones on, so a
// quarter of them replace an earlier archive copy.
QString removedId(int i)
{
    return ids()[kArchived / 2 + i];
}

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

// The program on fresh copies: main database open, equity list loaded,
// one update row per equity.
void openProgram()
{
    globalStuff::aDb.reset();
    globalStuff::mDb.reset();
    copyFile(templateMain(), plat::DataFile(globalStuff::kMainDbName));
    copyFile(templateArchive(), plat::DataFile(globalStuff::kArchiveDbName));
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    mainWindow *w = mainWindow::instance();
    globalStuff::GetBase();
    plat::Listbox &fetch = *w->fetchLB;
    fetch.DeleteAllRows();
    QStringList cells(FetchCell::Count);
    for (const QString &id : ids()) {
        cells[FetchCell::Text] = QStringLiteral("SYM - Company... Last Trade: $1.00");
        cells[FetchCell::EquityId] = id;
        fetch.AddRow(cells);
    }
}

// The program with the multiple selection on and the equities to remove
// highlighted, as the user leaves it before choosing the menu item.
void openSelection()
{
    openProgram();
    plat::Listbox &list = *mainWindow::instance()->equityLB;
    list.setMultipleSelection(true);
    globalStuff::bulkRemove = true;
    QSet<QString> removed;
    for (int i = 0; i < kRemoved; ++i)
        removed.insert(removedId(i));
    for (int row = 0; row < list.ListCount(); ++row)
        if (removed.contains(list.Cell(row, EquityCell::EquityId)))
            list.setSelected(row, true);
}

// The multiple selection's "Remove and Archive Records".
void ourBulkRemoval()
{
    App::_mrsM_Action(4);
}

struct Statement {
    sqlite3_stmt *s = nullptr;
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    void run(const QByteArray &id)
    {
        sqlite3_bind_text(s, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE)
            std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(sqlite3_db_handle(s)));
        sqlite3_reset(s);
    }
};

void referenceRemoval(const QString &mainPath, const QString &archivePath)
{
    sqlite3 *db = nullptr;
    sqlite3_open(mainPath.toUtf8().constData(), &db);
    exec(db, "attach ? as a", archivePath.toUtf8());
    {
        Statement oldEquity(db, "delete from a.aEquity where equityIDA = ?");
        Statement oldMonths(db, "delete from a.aPrice where priceIDA = ?");
        Statement months(db, "insert into a.aPrice (MonthA, YearA, DayStringA, DayStringHLA, priceIDA) select "
                             "MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB from main.Price where "
                             "priceIDDB = ?");
        Statement equity(db, "insert into a.aEquity (DescriptA, HighA, LowA, TargA, DivdA, PerfA, equityIDA, BuyA, "
                             "NoteA) select DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, equityIDDB, BuyDB, "
                             "NoteDB from main.Equity where equityIDDB = ?");
        Statement dropMonths(db, "delete from main.Price where priceIDDB = ?");
        Statement dropEquity(db, "delete from main.Equity where equityIDDB = ?");
        for (int i = 0; i < kRemoved; ++i) {
            const QByteArray id = removedId(i).toUtf8();
            sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            for (Statement *s : {&oldEquity, &oldMonths, &months, &equity, &dropMonths, &dropEquity})
                s->run(id);
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(db);
}

void BM_OurBulkRemoval(benchmark::State &state)
{
    templateArchive();
    bench::timed(state, "ours", openSelection, ourBulkRemoval);
}

void BM_SqliteRemoval(benchmark::State &state)
{
    templateArchive();
    const QString mainCopy = bench::work(QStringLiteral("ref main.vdb"));
    const QString archiveCopy = bench::work(QStringLiteral("ref archive.vdb"));
    bench::timed(
        state, "sqlite",
        [&] {
            copyFile(templateMain(), mainCopy);
            copyFile(templateArchive(), archiveCopy);
        },
        [&] { referenceRemoval(mainCopy, archiveCopy); });
}

BENCHMARK(BM_OurBulkRemoval)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRemoval)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::EnsureDataFolder();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("archive+remove 100", "ours", "sqlite", "SQLite C API", bench::Unit::Milliseconds, "3");
    mainWindow::destroyInstance();
    globalStuff::mDb.reset();
    return 0;
}
