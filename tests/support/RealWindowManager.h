#pragma once
// A real X server with a real window manager, for the tests of what only a
// window manager does (the frame it draws around a window, after the window
// is shown): Xvfb on a display it picks itself (its -displayfd line names
// it), openbox on that display, ready once it has run its start-up command.
// Both are started here and ended by their process ids when this goes, and
// both end with the thread that made this, also where the test program is
// killed (their parent-death signal). A program under test runs as a child
// on that display, on the xcb platform.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class RealWindowManager {
public:
    // Why no such display can be had on this machine (Xvfb or openbox not
    // installed), or empty when it can.
    static QString missing();

    // Starts both for one screen of the given size and waits until the
    // window manager is ready (each wait bounded, for a stuck start).
    explicit RealWindowManager(QSize screen);
    ~RealWindowManager();
    RealWindowManager(const RealWindowManager &) = delete;
    RealWindowManager &operator=(const RealWindowManager &) = delete;

    // Empty once both run and the window manager is ready; else what failed.
    QString error() const { return m_error; }
    // This process's environment with the display and the xcb platform, for
    // a child that shows its windows there.
    QProcessEnvironment childEnvironment() const;
    // The process ids of the X server and of the window manager (0 where
    // one does not run), for a test of their end.
    qint64 serverProcessId() const { return m_server.processId(); }
    qint64 managerProcessId() const { return m_manager.processId(); }

private:
    // Reads the process's output up to the first line that holds the text,
    // as it comes; false if the process ended or was silent too long.
    static bool awaitLine(QProcess &process, const QByteArray &text, QByteArray *line);
    static void end(QProcess &process);

    QTemporaryDir m_home; // openbox's own configuration and cache folders
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    QString m_error;
};

} // namespace testsupport
