#pragma once
// While it exists, PATH holds only a stand-in for the desktop's launcher
// (xdg-open): a script that keeps the address it was started with and then
// opens it, gives up as xdg-open does when no program can open it, or
// crashes; or, for None, no launcher at all. PATH comes back afterwards.
// waitUntilHandled waits for the program to have handled the launcher's
// end, so that what it did then (a box, the caller's failure action, or
// nothing) is known.

#include "platform/system/Wait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FakeLauncher {
public:
    enum class Ending { None, Opens, GivesUp, Crashes };

    explicit FakeLauncher(Ending ending)
        : m_path(qgetenv("PATH"))
    {
        if (ending != Ending::None) {
            static const char *const tails[] = {"", "exit 0\n",
                                                "echo 'xdg-open: no method available' >&2\nexit 3\n",
                                                "kill -9 $$\n"};
            QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(addressFile())
                         + "'\n" + tails[int(ending)]);
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
        QCoreApplication::instance()->installEventFilter(&m_ends);
    }
    ~FakeLauncher()
    {
        QCoreApplication::instance()->removeEventFilter(&m_ends);
        qputenv("PATH", m_path);
    }
    FakeLauncher(const FakeLauncher &) = delete;
    FakeLauncher &operator=(const FakeLauncher &) = delete;

    bool ran() const { return QFile::exists(addressFile()); }
    // The address the launcher was given; empty before it ran.
    QByteArray address() const
    {
        QFile file(addressFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool waitUntilHandled(int timeoutMs = 10000) const
    {
        return plat::WaitUntil([this] { return m_ends.handled; }, timeoutMs);
    }

private:
    // The program lets go of a launcher's process (deletes it later) once
    // it has handled its end, whatever the end was.
    struct EndWatch : QObject {
        bool handled = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::DeferredDelete && qobject_cast<QProcess *>(watched))
                handled = true;
            return false;
        }
    };

    QString addressFile() const { return m_dir.filePath(QStringLiteral("address")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
    EndWatch m_ends;
};
