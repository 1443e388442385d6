// The program's whole start, from the process's launch to the main window's
// first paint and the end, against a bare QMainWindow of the same size
// started the same way. Both run as whole processes in alternating rounds
// (ours, bare, ours, bare ...), each against a fresh temporary home (data
// and settings folders) prepared the same way every round, so both meet the
// same machine load. Two starts are measured:
//   first start     an empty data folder: the database is created (and the
//                   sample database offered when the network is up);
//   ordinary start  the daily case: a database of 200 equities with 20
//                   years of monthly prices (the shared builder's), already
//                   started once so its preferences are stored.
// Prints the median wall times and peak memory (maximum resident set) and
// the ratios ours / bare. The bare window shows no text, so the ratio is a
// yardstick to watch, not a target. On a virtual machine it also prints the
// share of processor time the host took during the rounds (steal), which
// slows both sides and makes runs differ.
//
//   startup_bench [--rounds=N] [--only=first|ordinary]
//
// The children use the platform the environment names (QT_QPA_PLATFORM, or
// the display), and the offscreen platform when there is none; run it under
// xvfb-run for a real X server.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "mainwindow/mainWindow.h"
#include "store/databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The bare window's size: the main window's content area on a first start
// and an allowance for the menu bar and toolbar above it (a few pixels off
// matter little: a bare window paints only its background).
constexpr int kWindowWidth = mainWindow::kContentWidth;
constexpr int kWindowHeight = mainWindow::kContentHeight + 88;

// A start that takes longer than this has hung (a modal box, say).
constexpr auto kHangLimit = std::chrono::seconds(60);

struct Launch {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs program with args in the home folder home; the wall time from the
// launch to the end, and the child's peak resident memory.
Launch launch(const std::string &program, const std::vector<std::string> &args, const QString &home)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + QDir(home).filePath(QStringLiteral("data")).toStdString());
    env.push_back("XDG_CONFIG_HOME=" + QDir(home).filePath(QStringLiteral("config")).toStdString());
    env.emplace_back("BRACKWELL_QUIT_AFTER_FIRST_PAINT=1");
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    Launch result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return result;
    }

    // A watchdog ends a child that hangs, so the bench always finishes.
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!ended.wait_for(lock, kHangLimit, [&] { return done; })) {
            killed = true;
            kill(pid, SIGKILL);
        }
    });
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard lock(m);
        done = true;
    }
    ended.notify_one();
    watchdog.join();

    result.seconds = took.count();
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.ok = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok)
        std::fprintf(stderr, "%s %s\n", program.c_str(), killed ? "hung and was ended" : "failed");
    return result;
}

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
    std::vector<double> seconds, peakMiB;
    bool failed = false;

    void add(const Launch &l)
    {
        failed = failed || !l.ok;
        seconds.push_back(l.seconds);
        peakMiB.push_back(l.peakMiB);
    }
};

struct Case {
    const char *name;
    QString templateHome; // copied into each round's home; empty: an empty home
    Samples ours, bare;
};

// One start of the program to prepare the ordinary case's home: the
// database with its equities, and the preferences a start stores.
QString ordinaryHome(QTemporaryDir &dir)
{
    const QString home = dir.path();
    const QString data = home + QStringLiteral("/data/Brackwell Databases");
    QDir().mkpath(data);
    QDir().mkpath(home + QStringLiteral("/config"));
    QFile::copy(bench::sourceDb(), data + QLatin1Char('/') + globalStuff::kMainDbName);
    if (!launch(BRACKWELL_EXECUTABLE, {}, home).ok)
        return {};
    return home;
}

// The processor ticks the whole machine wanted so far (the first line of
// /proc/stat, all but idle and I/O wait), and those of them the host gave to
// others instead (steal): a virtual machine whose host is busy runs every
// start slower, ours and the bare window's alike, so its figures compare
// only within one run.
struct Ticks {
    unsigned long long busy = 0, stolen = 0;
    bool known = false;
};

Ticks machineTicks()
{
    Ticks t;
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return t;
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    if (fields.size() < 9 || fields.first() != "cpu")
        return t;
    // user nice system idle iowait irq softirq steal
    for (const int i : {1, 2, 3, 6, 7, 8})
        t.busy += fields.at(i).toULongLong();
    t.stolen = fields.at(8).toULongLong();
    t.known = true;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 15;
    QString only;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (arg.startsWith(QStringLiteral("--rounds=")))
            rounds = std::max(1, arg.mid(9).toInt());
        else if (arg.startsWith(QStringLiteral("--only=")))
            only = arg.mid(7);
        else {
            std::fprintf(stderr, "usage: startup_bench [--rounds=N] [--only=first|ordinary]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir ordinaryDir;
    std::vector<Case> cases;
    if (only.isEmpty() || only == QStringLiteral("first"))
        cases.push_back({"first start", QString(), {}, {}});
    if (only.isEmpty() || only == QStringLiteral("ordinary")) {
        const QString home = ordinaryHome(ordinaryDir);
        if (home.isEmpty()) {
            std::fprintf(stderr, "the ordinary start's home could not be prepared\n");
            return 1;
        }
        cases.push_back({"ordinary start", home, {}, {}});
    }

    const std::vector<std::string> bareArgs{std::to_string(kWindowWidth), std::to_string(kWindowHeight)};
    const auto run = [&](const Case &c, const std::string &program, const std::vector<std::string> &args) {
        QTemporaryDir home;
        QDir().mkpath(home.filePath(QStringLiteral("data")));
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        if (!c.templateHome.isEmpty() && !copyTree(c.templateHome, home.path()))
            return Launch{};
        return launch(program, args, home.path());
    };
    const Ticks before = machineTicks();
    for (int round = 0; round < rounds; ++round) {
        for (Case &c : cases) {
            c.ours.add(run(c, BRACKWELL_EXECUTABLE, {}));
            c.bare.add(run(c, BARE_WINDOW_EXECUTABLE, bareArgs));
        }
    }

    double load[3] = {};
    getloadavg(load, 3);
    std::printf("startup: %d rounds, platform %s, load average %.2f %.2f %.2f (medians)\n", rounds,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData(),
                load[0], load[1], load[2]);
    const Ticks after = machineTicks();
    if (before.known && after.known && after.busy > before.busy)
        std::printf("steal: the host took %.0f%% of the processor time the machine wanted\n",
                    100.0 * double(after.stolen - before.stolen) / double(after.busy - before.busy));
    for (const Case &c : cases) {
        bench::printRatioOf(c.name, median(c.ours.seconds), c.ours.failed, median(c.bare.seconds),
                            c.bare.failed, "bare", bench::Unit::Milliseconds);
        const double ours = median(c.ours.peakMiB), bare = median(c.bare.peakMiB);
        std::printf("%-20s ours %9.1f MiB   bare %9.1f MiB   ratio ours/bare %.2f\n",
                    (std::string(c.name) + " memory").c_str(), ours, bare, bare > 0 ? ours / bare : 0.0);
    }
    bool failed = false;
    for (const Case &c : cases)
        failed = failed || c.ours.failed || c.bare.failed;
    return failed ? 1 : 0;
}
