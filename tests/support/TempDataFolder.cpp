/*
 * Empties the program's data folder around a test and reads and writes files in it. The path is
 * asked of plat::DataFolder() on each use and not kept here, and the removal comes after a check
 * of that path which ends the program if it fails.
 */
#include "TempDataFolder.h"

#include "platform/system/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// True when path lies inside the XDG_DATA_HOME that TestMain points at a
// temporary folder.
bool insideTestDataHome(const QString &path)
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        return false;
    // Both the resolved and the plain spelling of the temporary folder are accepted below, since
    // it may itself be reached through a link.
    const QString tmp = QDir(QDir::tempPath()).canonicalPath();
    // Cleaned paths hold no "..", and the slash added in the comparison keeps siblings out: for a
    // home of /tmp/t/data, /tmp/t/data/x passes but /tmp/t/database does not.
    const QString homeAbs = QDir::cleanPath(QFileInfo(home).absoluteFilePath());
    const QString pathAbs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return pathAbs.startsWith(homeAbs + QLatin1Char('/'))
        && (homeAbs.startsWith(tmp + QLatin1Char('/'))
            || homeAbs.startsWith(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/')));
}

} // namespace

TempDataFolder::TempDataFolder()
{
    clear();
}

TempDataFolder::~TempDataFolder()
{
    clear();
}

QString TempDataFolder::path() const
{
    return plat::DataFolder();
}

QString TempDataFolder::file(const QString &name) const
{
    return QDir(path()).filePath(name);
}

bool TempDataFolder::exists(const QString &name) const
{
    return QFileInfo::exists(file(name));
}

bool TempDataFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray TempDataFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempDataFolder::clear() const
{
    const QString folder = path();
    if (!insideTestDataHome(folder))
        qFatal("TempDataFolder: %s is not inside the test's temporary XDG_DATA_HOME",
               qPrintable(folder));
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        qFatal("TempDataFolder: cannot empty %s", qPrintable(folder));
    // removeRecursively deletes the folder itself too, so it is made again here.
    if (!QDir().mkpath(folder))
        qFatal("TempDataFolder: cannot create %s", qPrintable(folder));
}
