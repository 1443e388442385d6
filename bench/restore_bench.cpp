// The Database menu's Restore, from the wait window to the equity list
// reloaded, on the shared main database of realistic size (200 equities
// with 20 years of months), against the plain load of the same backup into
// an empty database and the sqlite3 tool reading the same data's SQL dump.
// Target: Restore within 1.3 times the plain load.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using bench::work;

// Times three ways of filling a database from the same stored data and prints their ratios.
// prepareDataFolder first builds the main database and its XML dump; the restore and the plain
// load both read that dump, while the sqlite3 tool reads SQL text dumped from the main database.
// The restore works on the database the program has open, the other two on target files of their
// own, deleted in their setup step. A failure recorded through bench::fail becomes the exit code
// of main.
const QString kBackupName = QStringLiteral("charts backup.xml");

// The path goes into a shell command line, where the quotes keep a space in it from splitting it
// into two arguments.
QString quoted(const QString &path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

// The data folder holds the shared database with its preferences record,
// and its backup; the program has it open, as after a start.
void prepareDataFolder()
{
    QDir().mkpath(plat::DataFolder());
    const QString main = plat::DataFile(globalStuff::kMainDbName);
    // QFile::copy does not overwrite, so a database left in the folder would otherwise stay in
    // place of the new copy.
    QFile::remove(main);
    QFile::copy(bench::sourceDb(), main);
    {
        // The inner scope ends this connection before OpenOrCreate opens the same file for the
        // program.
        MyDB db;
        db.Open(main);
        db.mPrf->SetBlank();
        db.mPrf->dbsize->setString(QStringLiteral("8 0 0 0 0"));
        db.mPrf->dbholiday->setString(QStringLiteral("1 0 0 0 0 0 1"));
        db.mPrf->AddRecord();
        db.setSchemaVersion(5);
        // Dumped after AddRecord, so the backup is taken with the preferences record in place.
        db.Dump(plat::DataFile(kBackupName));
        db.Close();
    }
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    mainWindow::instance()->equityTP->setCurrentIndex(0);
}

void BM_Restore(benchmark::State &state)
{
    bench::timed(state, "restore", [] {
        App::_store_Action(2);
        // The shared database has 200 equities, so a shorter list means that the restore or the
        // reload after it did not complete.
        if (mainWindow::instance()->equityLB->ListCount() < 200) {
            std::fprintf(stderr, "restore failed\n");
            bench::fail("restore");
        }
    });
}

void BM_PlainLoad(benchmark::State &state)
{
    const QString target = work(QStringLiteral("loaded.vdb"));
    bench::timed(
        state, "plain load", [&] { QFile::remove(target); },
        [&] {
            // The database object lives inside the timed step, so creating the file and closing it
            // count along with the load.
            MyDB db;
            try {
                db.Create(target);
                db.LoadDump(plat::DataFile(kBackupName));
            } catch (const plat::Exception &e) {
                std::fprintf(stderr, "plain load failed: %s\n", e.message().toLocal8Bit().constData());
                bench::fail("plain load");
            }
        });
}

void BM_Sqlite3Load(benchmark::State &state)
{
    const QString sql = work(QStringLiteral("charts.sql"));
    // A dump that already exists is reused, because && then skips the command; the work is done
    // before timing starts.
    if (!QFile::exists(sql)
        && std::system(QStringLiteral("sqlite3 %1 .dump > %2").arg(quoted(plat::DataFile(globalStuff::kMainDbName)), quoted(sql))
                           .toLocal8Bit()
                           .constData())
            != 0) {
        std::fprintf(stderr, "sqlite3 .dump failed\n");
        bench::fail("sqlite3 load");
    }
    const QString target = work(QStringLiteral("sqlite-loaded.vdb"));
    // The dump creates its tables itself, which would fail on a target still holding them from the
    // previous run.
    bench::timed(
        state, "sqlite3 load", [&] { QFile::remove(target); },
        [&] {
            if (std::system(QStringLiteral("sqlite3 %1 < %2").arg(quoted(target), quoted(sql)).toLocal8Bit().constData()) != 0) {
                std::fprintf(stderr, "sqlite3 load failed\n");
                bench::fail("sqlite3 load");
            }
        });
}

BENCHMARK(BM_Restore)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Load)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set ahead of the application object and prepareDataFolder, so that lookups of these XDG
    // locations during the run lead into the work folder.
    qputenv("XDG_DATA_HOME", work(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", work(QStringLiteral("config")).toLocal8Bit());
    auto app = bench::application(argc, argv);
    plat::Timer::setScale(0);
    // Answers each message with 1 and prints its text, so no box waits for a user in the middle of
    // a timed run.
    plat::SetMessageHandler([](const QString &text, int, const QString &) {
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
        return 1;
    });
    prepareDataFolder();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("restore", "restore", "plain load", "load", bench::Unit::Milliseconds, "1.3");
    bench::printRatio("restore", "restore", "sqlite3 load", "sqlite3");
    bench::printRatio("plain load", "plain load", "sqlite3 load", "sqlite3");
    // Releases the database while the application object still exists, not during static
    // destruction after main.
    globalStuff::mDb.reset();
    return bench::anyFailed() ? 1 : 0;
}
