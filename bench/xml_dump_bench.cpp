// Whole-database XML dump and load against the sqlite3 tool's own text
// dump of the same file, on a main database of realistic size (the shared
// builder: 200 equities with 20 years of monthly price records each).
// Prints each time and the ratio ours / sqlite3.
//
// The quit backup runs once, in a program that has not dumped before: the
// dumps are also timed as separate processes (this program run again with
// --dump-once, and the sqlite3 tool) in alternating rounds, and that ratio
// is printed too.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "store/MyDB.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace plat::db;

namespace {

using bench::sourceDb;
using bench::work;

int shell(const QString &command)
{
    return std::system(command.toLocal8Bit().constData());
}

QString quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

const QString xmlPath = work(QStringLiteral("charts backup.xml"));
const QString sqlPath = work(QStringLiteral("charts.sql"));

void ourDump()
{
    MyDB db;
    db.Open(sourceDb());
    db.Dump(xmlPath);
}

void sqliteDump()
{
    if (shell(QStringLiteral("sqlite3 %1 .dump > %2").arg(quoted(sourceDb()), quoted(sqlPath))) != 0)
        std::fprintf(stderr, "sqlite3 .dump failed\n");
}

void BM_OurDump(benchmark::State &state)
{
    sourceDb();
    bench::timed(state, "our dump", ourDump);
    state.counters["bytes"] = double(QFile(xmlPath).size());
}

void BM_OurLoad(benchmark::State &state)
{
    if (!QFile::exists(xmlPath))
        ourDump();
    const QString target = work(QStringLiteral("loaded.vdb"));
    bench::timed(state, "our load", [&] {
        QFile::remove(target);
        MyDB db;
        db.Create(target);
        db.LoadDump(xmlPath);
    });
}

void BM_Sqlite3Dump(benchmark::State &state)
{
    sourceDb();
    bench::timed(state, "sqlite3 dump", sqliteDump);
    state.counters["bytes"] = double(QFile(sqlPath).size());
}

void BM_Sqlite3Load(benchmark::State &state)
{
    if (!QFile::exists(sqlPath))
        sqliteDump();
    const QString target = work(QStringLiteral("sqlite-loaded.vdb"));
    bench::timed(state, "sqlite3 load", [&] {
        QFile::remove(target);
        if (shell(QStringLiteral("sqlite3 %1 < %2").arg(quoted(target), quoted(sqlPath))) != 0)
            std::fprintf(stderr, "sqlite3 load failed\n");
    });
}

// Runs a program to its end, its output into outPath when one is given;
// the wall time in seconds.
double runProcess(std::vector<std::string> args, const char *outPath)
{
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outPath)
        posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid
        || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed\n", argv[0]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return took.count();
}

std::string g_self; // this program, for the dump in a process of its own

void BM_ProcessRounds(benchmark::State &state)
{
    const std::string source = QFile::encodeName(sourceDb()).toStdString();
    const std::string xml = QFile::encodeName(xmlPath).toStdString();
    const std::string sql = QFile::encodeName(sqlPath).toStdString();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double a = runProcess({g_self, "--dump-once", source, xml}, nullptr);
        const double b = runProcess({"sqlite3", source, ".dump"}, sql.c_str());
        ours += a;
        theirs += b;
        state.SetIterationTime(a + b);
    }
    bench::record("our dump process", ours, double(state.iterations()));
    bench::record("sqlite3 dump process", theirs, double(state.iterations()));
}

BENCHMARK(BM_OurDump)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Dump)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Load)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessRounds)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--dump-once") == 0) {
        MyDB db;
        db.Open(QFile::decodeName(argv[2]));
        db.Dump(QFile::decodeName(argv[3]));
        return 0;
    }
    std::error_code error;
    g_self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error)
        g_self = argv[0];
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    bench::printRatio("dump", "our dump", "sqlite3 dump", "sqlite3");
    bench::printRatio("load", "our load", "sqlite3 load", "sqlite3");
    bench::printRatio("dump, own processes", "our dump process", "sqlite3 dump process", "sqlite3");
    return 0;
}
