// Settings are an INI file in the user's configuration folder
// (XDG_CONFIG_HOME), so tests and users see plain text they can edit.

#include "platform/system/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace plat {

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brackwell"),
                     QStringLiteral("Brackwell"));
}

QString hostKey(const QString &key) { return QStringLiteral("hosts/") + key; }

} // namespace

QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Brackwell Databases");
}

QString DataFile(const QString &name) { return DataFolder() + u'/' + name; }

bool EnsureDataFolder() { return QDir().mkpath(DataFolder()); }

QVariant Setting(const QString &key, const QVariant &defaultValue)
{
    return settings().value(key, defaultValue);
}

void SetSetting(const QString &key, const QVariant &value)
{
    QSettings s = settings();
    s.setValue(key, value);
    s.sync();
}

QString Host(const QString &key, const QString &defaultValue)
{
    return Setting(hostKey(key), defaultValue).toString();
}

void SetHost(const QString &key, const QString &value) { SetSetting(hostKey(key), value); }

} // namespace plat
