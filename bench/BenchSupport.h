// What every speed benchmark here shares: timed runs that keep the mean wall
// time of each named run, the start and end of a benchmark program, the
// application object for benches that paint widgets, and the lines that put
// our time beside the reference's with the ratio.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The program's data and settings folders inside a temporary folder of the
// bench's own, so a run never touches the user's.
class PrivateHome {
public:
    PrivateHome()
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

private:
    QTemporaryDir m_dir;
};

// Wall time and iterations of each named run, summed over its repetitions,
// and whether a check found that the run did not do its work.
struct Runs {
    double seconds = 0;
    double iterations = 0;
    bool failed = false;
};

inline std::map<std::string, Runs> &runs()
{
    static std::map<std::string, Runs> all;
    return all;
}

inline void record(const char *name, double totalSeconds, double iterations)
{
    Runs &r = runs()[name];
    r.seconds += totalSeconds;
    r.iterations += iterations;
}

// The mean wall time of a named run, or 0 when it did not run (filtered out).
inline double mean(const char *name)
{
    const auto it = runs().find(name);
    return it == runs().end() || it->second.iterations <= 0 ? 0.0 : it->second.seconds / it->second.iterations;
}

// Marks a named run as not having done its work: its time measures
// something else, so its ratio line shows no figure.
inline void fail(const char *name) { runs()[name].failed = true; }

inline bool failed(const char *name)
{
    const auto it = runs().find(name);
    return it != runs().end() && it->second.failed;
}

// True when any run was marked failed.
inline bool anyFailed()
{
    for (const auto &run : runs())
        if (run.second.failed)
            return true;
    return false;
}

// Times run() on every iteration, prepare() first and untimed; the
// benchmark's own time is the manual one, so the library's report and the
// printed ratio agree.
template <class Prepare, class Run>
void timed(benchmark::State &state, const char *name, Prepare &&prepare, Run &&run)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        total += took.count();
        state.SetIterationTime(took.count());
    }
    record(name, total, double(state.iterations()));
}

template <class Run> void timed(benchmark::State &state, const char *name, Run &&run)
{
    timed(state, name, [] {}, std::forward<Run>(run));
}

// Benches that paint widgets need the application object; the offscreen
// platform unless the caller chose another.
inline std::unique_ptr<QApplication> application(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

// Runs the registered benchmarks; false when the command line had
// arguments the library does not know. With `interleaved`, the repetitions
// of the benchmarks run in a random order among each other (unless the
// command line says otherwise), so ours and the reference meet the same
// machine load on a shared machine.
inline bool runBenchmarks(int argc, char **argv, bool interleaved = false)
{
    std::vector<char *> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (interleaved)
        args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

enum class Unit { Milliseconds, Microseconds };

// "<what>  ours <t> ms   <reference label> <t> ms   ratio ours/<label> <r>";
// a target, if given, follows the ratio. The line is printed whatever
// happened: a run that failed its check or did not run shows "failed" or
// "not run" in place of its time, and the ratio "n/a". The line is flushed
// at once, so it survives whatever the program's end does. The times are
// given (in seconds, 0 for a run that did not run).
inline void printRatioOf(const char *what, double ours, bool oursFailed, double reference,
                         bool referenceFailed, const char *referenceLabel, Unit unit = Unit::Milliseconds,
                         const char *target = nullptr)
{
    const bool ms = unit == Unit::Milliseconds;
    const double scale = ms ? 1e3 : 1e6;
    const char *suffix = ms ? "ms" : "us";
    const auto figure = [&](bool runFailed, double seconds) {
        char text[32];
        if (runFailed)
            std::snprintf(text, sizeof text, "%9s   ", "failed");
        else if (seconds <= 0)
            std::snprintf(text, sizeof text, "%9s   ", "not run");
        else
            std::snprintf(text, sizeof text, "%9.3f %s", seconds * scale, suffix);
        return std::string(text);
    };
    std::printf("%-20s ours %s   %s %s   ratio ours/%s ", what, figure(oursFailed, ours).c_str(), referenceLabel,
                figure(referenceFailed, reference).c_str(), referenceLabel);
    if (ours > 0 && reference > 0 && !oursFailed && !referenceFailed)
        std::printf("%.2f", ours / reference);
    else
        std::printf("n/a");
    if (target)
        std::printf(" (target %s)", target);
    std::printf("\n");
    std::fflush(stdout);
}

// The same line for two named runs, with their mean times.
inline void printRatio(const char *what, const char *ours, const char *reference, const char *referenceLabel,
                       Unit unit = Unit::Milliseconds, const char *target = nullptr)
{
    printRatioOf(what, mean(ours), failed(ours), mean(reference), failed(reference), referenceLabel, unit,
                 target);
}

// A repaint against a tenth of a 60 Hz frame (1.667 ms).
inline void printFrameShare(const char *what, const char *run)
{
    const double s = mean(run);
    if (s <= 0)
        return;
    std::printf("%-20s %9.3f ms   %.1f %% of a 60 Hz frame (target under 10 %%, %.3f ms)\n", what, s * 1e3,
                s * 60 * 100, 1e3 / 600.0);
}

} // namespace bench
