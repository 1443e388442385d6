// The main window's closing, the whole quit (preferences saved, the backup
// "charts backup.xml" written, the other windows closed, the database
// flushed and closed), on a main database of realistic size (the shared
// builder: 200 equities with 20 years of monthly price records each),
// against the sqlite3 tool's text dump of the same file in the same run.
// Prints each time and the ratio ours / sqlite3; the target is 2.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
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

// A fresh copy of the built file as the program's main database, opened,
// and a main window opened on it (its equity list loaded).
mainWindow *openProgram()
{
    mainWindow::destroyInstance();
    App::setFatal(false);
    const QString file = plat::DataFile(globalStuff::kMainDbName);
    QFile::remove(file);
    QFile::copy(bench::sourceDb(), file);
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

void BM_Sqlite3Dump(benchmark::State &state)
{
    const QString out = bench::work(QStringLiteral("charts.sql"));
    bench::timed(state, "sqlite3 dump", [&] {
        if (std::system(QStringLiteral("sqlite3 %1 .dump > %2").arg(quoted(bench::sourceDb()), quoted(out))
                            .toLocal8Bit()
                            .constData())
            != 0)
            std::fprintf(stderr, "sqlite3 .dump failed\n");
    });
}

BENCHMARK(BM_QuitBackup)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Dump)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    mainWindow::destroyInstance();
    return 0;
}
