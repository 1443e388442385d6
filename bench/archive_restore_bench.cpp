// The archive window's Restore and Restore and Remove of 200 archived
// equities with 20 years of months each (none in the portfolio), through
// the window with the equity list's reload, against SQLite's C API doing the
// same copies and deletes: the archive attached, INSERT ... SELECT and
// DELETE prepared once, one transaction per equity.
// Target: at most 3 times the reference.

#include "ArchiveBuilder.h"
#include "BenchSupport.h"

#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/ArchiveRows.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/months.h"
#include "windows/ArchiveWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

using bench::work;

// Times restoring a whole archive into an empty portfolio, with and without removing it from the
// archive, through the window and through bare SQLite. Main first builds one pristine archive and
// one empty main database, and the untimed preparation of each iteration copies both files afresh,
// so an iteration starts from the same state. The window runs are checked for their row counts
// afterwards, and the SQLite runs report failing statements through referenceName. A run marked
// failed loses its ratio and makes the program exit with 1.
constexpr int kEquities = 200;

QString pristineArchive() { return work(QStringLiteral("pristine archive.vdb")); }
QString emptyMain() { return work(QStringLiteral("empty charts.vdb")); }

// Asks exists() first because instance() would otherwise be called just to close the window. The
// deferred deletions are delivered by hand, since no event loop is running between iterations to
// do it.
void closeArchiveWindow()
{
    if (ArchiveWindow::exists())
        ArchiveWindow::instance()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An empty portfolio and the whole archive, every equity row checked.
void prepareWindow()
{
    // The window and then the main database are let go before their files are replaced underneath
    // them.
    closeArchiveWindow();
    globalStuff::mDb.reset();
    const QString main = plat::DataFile(globalStuff::kMainDbName);
    // QFile::copy does not overwrite an existing file, so the old one must be removed or the last
    // iteration's data would stay.
    QFile::remove(main);
    QFile::copy(emptyMain(), main);
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    const QString archive = plat::DataFile(globalStuff::kArchiveDbName);
    QFile::remove(archive);
    QFile::copy(pristineArchive(), archive);
    // The window is asked for only after both files are in place, so that its list shows the fresh
    // archive.
    plat::Listbox &list = *ArchiveWindow::instance()->archLB;
    for (int row = 0; row < list.ListCount(); ++row)
        archiverows::SetChecked(list, row, true);
}

// Expects 200 equities with 20 years of 12 months, 48,000 price rows in all; a missing or doubled
// month fails the run. It is called after the timed loop and so sees the result of the last
// iteration.
void checkRestored(const char *run)
{
    if (globalStuff::mDb->mPrc->RecordCount() != kEquities * 240) {
        std::fprintf(stderr, "%s: restore incomplete\n", run);
        bench::fail(run);
    }
}

void BM_Restore(benchmark::State &state)
{
    bench::timed(state, "restore", prepareWindow, [] { ArchiveWindow::instance()->RestoreCheck(); });
    checkRestored("restore");
}

void BM_RestoreRemove(benchmark::State &state)
{
    bench::timed(state, "restore and remove", prepareWindow, [] { ArchiveWindow::instance()->RemoveRestoreCheck(); });
    checkRestored("restore and remove");
    // Restoring alone does not prove the removal, so the list must also have become empty.
    if (ArchiveWindow::instance()->archLB->ListCount() != 0) {
        std::fprintf(stderr, "removal incomplete\n");
        bench::fail("restore and remove");
    }
}

// The reference run under way, marked failed by any SQL error.
const char *referenceName = "";

// An error is printed and marks the current reference run as failed, but the run carries on.
void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        bench::fail(referenceName);
    }
}

// Returns null when the SQL does not compile, with the run already marked failed. The caller owns
// the statement and must finalize it, which is harmless for null.
sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        bench::fail(referenceName);
    }
    return stmt;
}

// The id is bound without a copy, so it must outlive the step. The reset leaves the old binding in
// place, but the next call binds its own id before stepping.
void runWithId(sqlite3_stmt *stmt, const QByteArray &id)
{
    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_STATIC);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

// The same copies (and deletes) with SQLite alone.
void referenceRun(bool remove)
{
    // Set before the first statement so that an error is charged to the right run. The strings
    // must equal the names given to timed() below, or the failure would not reach the ratio line.
    referenceName = remove ? "sqlite restore+remove" : "sqlite restore";
    const QString main = work(QStringLiteral("reference charts.vdb"));
    const QString archive = work(QStringLiteral("reference archive.vdb"));
    sqlite3 *db = nullptr;
    // Opening, attaching and preparing all happen inside the timed run and count toward the
    // reference's time.
    sqlite3_open(main.toUtf8().constData(), &db);
    const QByteArray attach = "ATTACH DATABASE '" + archive.toUtf8() + "' AS a";
    exec(db, attach.constData());
    // The ids are collected and the SELECT finalized before the loop, so no query is still reading
    // aEquity while its rows are deleted.
    std::vector<QByteArray> ids;
    {
        sqlite3_stmt *all = prepare(db, "SELECT equityIDA FROM a.aEquity ORDER BY DescriptA");
        while (sqlite3_step(all) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(all, 0)));
        sqlite3_finalize(all);
    }
    // The columns pair up by position, DescriptA into DescriptDB and so on, so both lists must
    // keep the same order.
    sqlite3_stmt *copyEquity = prepare(
        db, "INSERT INTO equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, BuyDB, PerfDB, equityIDDB, NoteDB) "
            "SELECT DescriptA, HighA, LowA, TargA, DivdA, BuyA, PerfA, equityIDA, NoteA FROM a.aEquity "
            "WHERE equityIDA = ?");
    sqlite3_stmt *copyMonths = prepare(
        db, "INSERT INTO price (MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB) "
            "SELECT MonthA, YearA, DayStringA, DayStringHLA, priceIDA FROM a.aPrice WHERE priceIDA = ?");
    sqlite3_stmt *deleteEquity = prepare(db, "DELETE FROM a.aEquity WHERE equityIDA = ?");
    sqlite3_stmt *deleteMonths = prepare(db, "DELETE FROM a.aPrice WHERE priceIDA = ?");
    // One transaction for each equity means 200 commits, not one for the whole archive.
    for (const QByteArray &id : ids) {
        exec(db, "BEGIN");
        runWithId(copyEquity, id);
        runWithId(copyMonths, id);
        // The deletes follow the copies, which read the same archive rows and would find nothing
        // if the order were turned round.
        if (remove) {
            runWithId(deleteEquity, id);
            runWithId(deleteMonths, id);
        }
        exec(db, "COMMIT");
    }
    // The delete statements are prepared even when they are not used, so all four are finalized,
    // and before the close, which fails while statements remain.
    for (sqlite3_stmt *s : {copyEquity, copyMonths, deleteEquity, deleteMonths})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

// Without fresh copies a second restore would add another 48,000 months to the first, and a run
// after a removal would find an empty archive.
void prepareReference()
{
    QFile::remove(work(QStringLiteral("reference charts.vdb")));
    QFile::copy(emptyMain(), work(QStringLiteral("reference charts.vdb")));
    QFile::remove(work(QStringLiteral("reference archive.vdb")));
    QFile::copy(pristineArchive(), work(QStringLiteral("reference archive.vdb")));
}

void BM_SqliteRestore(benchmark::State &state)
{
    bench::timed(state, "sqlite restore", prepareReference, [] { referenceRun(false); });
}

void BM_SqliteRestoreRemove(benchmark::State &state)
{
    bench::timed(state, "sqlite restore+remove", prepareReference, [] { referenceRun(true); });
}

// Three iterations in two repetitions give a mean over six restores, and the checks run once in
// each repetition.
BENCHMARK(BM_Restore)->Iterations(3)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRestore)->Iterations(3)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreRemove)->Iterations(3)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRestoreRemove)->Iterations(3)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Declared first so that the data folder is redirected before anything asks for it, and
    // destroyed last, after the application object.
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::Timer::setScale(0);
    // A box would mean a failed run: it is printed, never shown.
    plat::SetMessageHandler([](const QString &text, int, const QString &) {
        std::fprintf(stderr, "box: %s\n", text.toLocal8Bit().constData());
        return 1;
    });
    plat::EnsureDataFolder();
    // Built once here; the iterations copy the file, which spares them writing its 48,000 price
    // rows again.
    bench::buildArchive(pristineArchive(), kEquities);
    {
        MyDB empty;
        empty.Create(emptyMain());
        // Stamps the empty file with the current schema version before it serves as the template
        // for the main databases of both sides.
        empty.setSchemaVersion(kSchemaVersion);
        empty.Close();
    }
    // The data folder's archive dump exists, so opening the window writes none.
    QFile dump(plat::DataFile(QStringLiteral("charts archive.xml")));
    if (dump.open(QIODevice::WriteOnly))
        dump.write("<dump/>");
    dump.close();
    globalStuff::LoadMosDays();
    // Creates the main window ahead of the benchmarks, so that its construction is not part of a
    // timed restore.
    mainWindow::instance();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("restore", "restore", "sqlite restore", "sqlite", bench::Unit::Milliseconds, "3");
    bench::printRatio("restore and remove", "restore and remove", "sqlite restore+remove", "sqlite",
                      bench::Unit::Milliseconds, "3");
    closeArchiveWindow();
    globalStuff::mDb.reset();
    // The ratio lines are printed first, so a failed check still leaves its "failed" line in the
    // output.
    return bench::anyFailed() ? 1 : 0;
}
