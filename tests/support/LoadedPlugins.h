#pragma once
// Which of Qt's plug-ins of one kind (the folder name under Qt's plug-in
// folder: "imageformats", "sqldrivers" ...) this process has loaded.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>

#include <dlfcn.h>

namespace testsupport {

// The plug-in files installed for kind, with their paths.
inline QStringList pluginFiles(const QString &kind)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1Char('/') + kind;
    QStringList paths;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files))
        paths << folder + QLatin1Char('/') + file;
    return paths;
}

// Whether the library at path is loaded in this process.
inline bool isLoaded(const QString &path)
{
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle); // only the reference this check took
    return handle != nullptr;
}

} // namespace testsupport
