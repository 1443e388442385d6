#pragma once
// While it exists, PATH holds only a stand-in for the desktop's launcher
// (xdg-open): a script that keeps the address it was started with and then
// opens it, gives up as xdg-open does when no program can open it, or
// crashes; or, for None, no launcher at all. PATH comes back afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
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
    }
    ~FakeLauncher() { qputenv("PATH", m_path); }
    FakeLauncher(const FakeLauncher &) = delete;
    FakeLauncher &operator=(const FakeLauncher &) = delete;

    bool ran() const { return QFile::exists(addressFile()); }
    // The address the launcher was given; empty before it ran.
    QByteArray address() const
    {
        QFile file(addressFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString addressFile() const { return m_dir.filePath(QStringLiteral("address")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
