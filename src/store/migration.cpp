#include "store/migration.h"

#include "platform/system/Settings.h"
#include "store/LaunchLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace globalStuff {

namespace {

// Every entry of a folder, hidden ones and dangling links included, in name
// order; callers walk it from the last to the first.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                      | QDir::System,
                                  QDir::Name);
}

QString childPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

bool isRealFolder(const QFileInfo &item) { return item.isDir() && !item.isSymLink(); }

} // namespace

QString OldDataFolder()
{
    return plat::Setting(kOldDataFolderKey, QStringLiteral("/Applications/Charts")).toString();
}

void MoveAppData()
{
    const QString oldFolder = OldDataFolder();
    plat::EnsureDataFolder();
    if (QFileInfo(oldFolder).isDir()) {
        const QString dataFolder = plat::DataFolder();
        const QStringList names = entriesOf(oldFolder);
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            const QString &name = names[i];
            const QString source = childPath(oldFolder, name);
            const QFileInfo item(source);
            // Failures are passed over: the item simply stays in the old folder.
            if (name.right(4).compare(QStringLiteral(".app"), Qt::CaseInsensitive) == 0) {
                QFile::moveToTrash(source);
            } else if (!item.isDir()) {
                QFile::copy(source, childPath(dataFolder, name));
            } else {
                const QString destination = childPath(dataFolder, name);
                QDir().mkdir(destination);
                MoveAllFolders(source, destination);
            }
        }
    }
    LaunchLog::boottext.WriteLine(QStringLiteral("Database moved"));
}

void MoveAllFolders(const QString &source, const QString &destination)
{
    // A link is not walked: it may lead out of the tree or back into it.
    if (!isRealFolder(QFileInfo(source)))
        return;
    const QStringList names = entriesOf(source);
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const QString from = childPath(source, names[i]);
        if (!isRealFolder(QFileInfo(from)))
            continue;
        const QString to = childPath(destination, names[i]);
        QDir().mkdir(to);
        MoveAllFolders(from, to);
    }
}

void CleanUpApp(const QString &path)
{
    const QFileInfo item(path);
    if (!isRealFolder(item)) {
        // A file, or a link of any kind, which goes as a link.
        QFile::remove(path);
        return;
    }
    const QStringList names = entriesOf(path);
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const QString child = childPath(path, names[i]);
        if (isRealFolder(QFileInfo(child)))
            CleanUpApp(child);
        else
            QFile::remove(child);
    }
    QDir().rmdir(path);
}

} // namespace globalStuff
