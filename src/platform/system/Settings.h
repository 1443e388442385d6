#pragma once
// The data folder and the program's settings (QSettings). Service hosts live
// in the group "hosts"; tests point them at 127.0.0.1.

#include <QString>
#include <QVariant>

namespace plat {

// "Brackwell Databases" in QStandardPaths::GenericDataLocation. The folder
// is not created here.
QString DataFolder();
// A file or folder name inside the data folder.
QString DataFile(const QString &name);
bool EnsureDataFolder();

QVariant Setting(const QString &key, const QVariant &defaultValue = {});
void SetSetting(const QString &key, const QVariant &value);

// A service host ("http://host:port" or "host"), from group "hosts".
QString Host(const QString &key, const QString &defaultValue);
void SetHost(const QString &key, const QString &value);

} // namespace plat
