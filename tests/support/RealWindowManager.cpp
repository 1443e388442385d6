#include "support/RealWindowManager.h"

#include <QDir>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString kServer = QStringLiteral("Xvfb");
const QString kManager = QStringLiteral("openbox");
// What openbox's start-up command prints: it runs the command once it
// manages the display.
const QByteArray kReady = "window manager ready";
// A bound on each wait for a start, so that a stuck one fails the test
// rather than hanging it; a start that works takes a fraction of it.
constexpr int kStartBoundMs = 30000;

// Ties a child to this process, so that it ends with it however it ends (a
// killed test runs no destructor): the system sends the child SIGTERM, on
// which both programs clean up and exit, once the thread that started it
// ends. Set in the child between its fork and its exec; a parent that ended
// before the setting took effect is seen by the child's new parent id.
void tieToThisProcess(QProcess &process)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
            _exit(127);
    });
}

} // namespace

QString RealWindowManager::missing()
{
    QStringList lacking;
    for (const QString &program : {kServer, kManager})
        if (QStandardPaths::findExecutable(program).isEmpty())
            lacking << program;
    return lacking.isEmpty() ? QString()
                             : lacking.join(QStringLiteral(" and ")) + QStringLiteral(" not installed (scripts/install-deps)");
}

RealWindowManager::RealWindowManager(QSize screen)
{
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // Xvfb writes the number of the display it took to the descriptor named,
    // once it accepts clients there.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    tieToThisProcess(m_server);
    m_server.start(kServer, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"),
                             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    if (!awaitLine(m_server, QByteArray(), &number)) {
        m_error = QStringLiteral("Xvfb named no display");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // openbox's own settings, not the user's: its defaults from the system.
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(folder), QDir(m_home.path()).filePath(QString::fromLatin1(folder)));
    m_manager.setProcessEnvironment(env);
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    tieToThisProcess(m_manager);
    m_manager.start(kManager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("echo ") + QString::fromLatin1(kReady)});
    if (!awaitLine(m_manager, kReady, nullptr))
        m_error = QStringLiteral("openbox did not start on ") + m_display;
}

RealWindowManager::~RealWindowManager()
{
    end(m_manager);
    end(m_server);
}

QProcessEnvironment RealWindowManager::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus runs here. Without an address the xcb platform's
    // screen-reader bridge has the bus library launch one, by a fork of the
    // child, which can hang there (seen in the sanitized build); an address
    // where nothing listens fails at once, and the bridge does without.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + QDir(m_home.path()).filePath(QStringLiteral("no-session-bus")));
    // The xcb platform's keyboard library hands strndup names that end at
    // the length it gives, without a terminating zero, which strndup
    // allows; a sanitized build's check of strndup's argument as a whole
    // string would stop the child as its application starts.
    const QString sanitizer = QStringLiteral("ASAN_OPTIONS");
    if (env.contains(sanitizer))
        env.insert(sanitizer, env.value(sanitizer) + QStringLiteral(":intercept_strndup=0"));
    return env;
}

bool RealWindowManager::awaitLine(QProcess &process, const QByteArray &text, QByteArray *line)
{
    if (!process.waitForStarted(kStartBoundMs))
        return false;
    for (;;) {
        while (process.canReadLine()) {
            const QByteArray read = process.readLine();
            if (read.contains(text)) {
                if (line)
                    *line = read;
                return true;
            }
        }
        if (!process.waitForReadyRead(kStartBoundMs))
            return false;
    }
}

void RealWindowManager::end(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartBoundMs)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace testsupport
