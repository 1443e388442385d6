// The main window's closing, the whole quit (preferences saved, the backup
// "charts backup.xml" written, the other windows closed, the database
// flushed and closed), on a main database of realistic size (the shared
// builder: 200 equities with 20 years of monthly price records each),
// against the sqlite3 tool's text dump of the same file in the same run.
// Prints each time and the ratio ours / sqlite3; the target is 2.
//
// The quit writes the backup only from a file that passes its check: SQLite's
// full integrity check, which reads every page and matches every index
// against its table, and the declared tables and fields. Its cost shows on a
// large portfolio, 1000 equities with 30 years each (about 300 MB): the same
// quit there beside the sqlite3 dump, the program's check on the open file
// (a warm cache, as at the quit) beside the sqlite3 tool's integrity check
// and quick check of the same file, and the check's share of the quit. The
// quit runs the check on a second connection beside the dump, so on a
// machine with a core to spare the quit costs about what the dump does.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/system/Exceptions.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QString quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// 1000 equities with 30 years of monthly records each.
const QString &largeDb()
{
    static const QString path = bench::buildDb(QStringLiteral("large charts.vdb"), 1000, 30);
    return path;
}

// A fresh copy of the built file as the program's main database, opened,
// and a main window opened on it (its equity list loaded).
mainWindow *openProgram(const QString &source = bench::sourceDb())
{
    mainWindow::destroyInstance();
    App::setFatal(false);
    const QString file = plat::DataFile(globalStuff::kMainDbName);
    QFile::remove(file);
    QFile::copy(source, file);
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    globalStuff::realClose = true;
    mainWindow *w = mainWindow::instance();
    w->show();
    return w;
}

void BM_QuitBackup(benchmark::State &state)
{
    bench::sourceDb();
    mainWindow *w = nullptr;
    bench::timed(
        state, "our quit", [&] { w = openProgram(); }, [&] { w->close(); });
    if (globalStuff::mDb)
        std::fprintf(stderr, "the database was left open\n");
    state.counters["bytes"] = double(QFile(plat::DataFile(QStringLiteral("charts backup.xml"))).size());
}

// The sqlite3 tool run on a file; false when it failed.
bool sqlite3Tool(const QString &arguments)
{
    return std::system(QStringLiteral("sqlite3 %1").arg(arguments).toLocal8Bit().constData()) == 0;
}

void dumpBySqlite3(benchmark::State &state, const char *name, const QString &source)
{
    const QString out = bench::work(QStringLiteral("charts.sql"));
    bench::timed(state, name, [&] {
        if (!sqlite3Tool(QStringLiteral("%1 .dump > %2").arg(quoted(source), quoted(out)))) {
            std::fprintf(stderr, "sqlite3 .dump failed\n");
            bench::fail(name);
        }
    });
    QFile::remove(out);
}

void BM_Sqlite3Dump(benchmark::State &state)
{
    dumpBySqlite3(state, "sqlite3 dump", bench::sourceDb());
}

void BM_LargeQuitBackup(benchmark::State &state)
{
    largeDb();
    mainWindow *w = nullptr;
    bench::timed(
        state, "large quit", [&] { w = openProgram(largeDb()); }, [&] { w->close(); });
    if (globalStuff::mDb || w->closeStatus != 0)
        bench::fail("large quit");
    state.counters["file MB"] = double(QFile(largeDb()).size()) / 1e6;
}

void BM_LargeSqlite3Dump(benchmark::State &state)
{
    dumpBySqlite3(state, "large sqlite3 dump", largeDb());
}

// The check as the quit runs it: on the program's open database, its pages
// read once before (the open, the equity list), as a session leaves them.
void BM_LargeCheck(benchmark::State &state)
{
    mainWindow *w = openProgram(largeDb());
    const MyDB declared;
    globalStuff::mDb->RequireSound(declared); // the file's pages in the system's cache
    bench::timed(state, "large check", [&] {
        try {
            globalStuff::mDb->RequireSound(declared);
        } catch (const plat::DatabaseException &) {
            bench::fail("large check");
        }
    });
    w->close();
}

void sqlite3Check(benchmark::State &state, const char *name, const char *pragma)
{
    const QString file = largeDb(); // built before the timing, if not yet
    const QString out = bench::work(QStringLiteral("check.txt"));
    bench::timed(state, name, [&] {
        if (!sqlite3Tool(QStringLiteral("%1 'pragma %2' > %3").arg(quoted(file), QString::fromLatin1(pragma), quoted(out))))
            bench::fail(name);
    });
}

void BM_LargeSqlite3IntegrityCheck(benchmark::State &state)
{
    sqlite3Check(state, "large sqlite3 integrity check", "integrity_check");
}

void BM_LargeSqlite3QuickCheck(benchmark::State &state)
{
    sqlite3Check(state, "large sqlite3 quick check", "quick_check");
}

BENCHMARK(BM_QuitBackup)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Dump)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeQuitBackup)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSqlite3Dump)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeCheck)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSqlite3IntegrityCheck)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSqlite3QuickCheck)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::EnsureDataFolder();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("quit with backup", "our quit", "sqlite3 dump", "sqlite3", bench::Unit::Milliseconds,
                      "2");
    bench::printRatio("quit 1000 x 30", "large quit", "large sqlite3 dump", "sqlite3", bench::Unit::Milliseconds,
                      "2");
    bench::printRatio("check 1000 x 30", "large check", "large sqlite3 integrity check", "sqlite3");
    bench::printRatio("full check against quick", "large sqlite3 integrity check", "large sqlite3 quick check",
                      "quick");
    bench::printRatio("check in the quit", "large check", "large quit", "quit");
    mainWindow::destroyInstance();
    return 0;
}
