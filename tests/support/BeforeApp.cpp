/*
 * Hands a routine's name to a fresh copy of the running program through an environment variable,
 * and brings the routine's result back as the exit status.
 */
#include "support/BeforeApp.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <map>
#include <string>

namespace testsupport {

namespace {

constexpr const char *kVariable = "BRACKWELL_TEST_BEFORE_APP";

std::map<std::string, BeforeAppRoutine> &routines()
{
    // Built at the first call, so registrations from namespace-scope initialisers find it whatever
    // order the source files are initialised in.
    static std::map<std::string, BeforeAppRoutine> r;
    return r;
}

} // namespace

bool RegisterBeforeApp(const char *name, BeforeAppRoutine routine)
{
    routines()[name] = routine;
    return true;
}

int RunBeforeApp(int argc, char **argv)
{
    const char *name = std::getenv(kVariable);
    if (!name || !*name)
        return -1;
    const auto it = routines().find(name);
    // A name without a routine gives 127, apart from the -1 for no name.
    return it == routines().end() ? 127 : it->second(argc, argv);
}

int RunChildBeforeApp(const char *name)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), QString::fromLatin1(name));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Gives up after 60 seconds; QProcess then kills the child when destroyed.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

} // namespace testsupport
