#include "TestHosts.h"

#include "platform/system/Settings.h"

#include <QSettings>

namespace {
// A value no real host setting holds, to tell "unset" from any value.
const QString kUnset = QStringLiteral("\x01unset\x01");
} // namespace

TestHosts::TestHosts(const QStringList &keys, const QString &baseUrl)
{
    for (const QString &key : keys) {
        const QString old = plat::Host(key, kUnset);
        m_saved.append({key, old == kUnset ? QString() : old});
        plat::SetHost(key, baseUrl);
    }
}

TestHosts::~TestHosts()
{
    // Restored in reverse, so a key named twice ends with its first value.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (!it->second.isNull()) {
            plat::SetHost(it->first, it->second);
        } else {
            // The platform offers no removal of a setting, so this opens
            // the settings file as it does (an INI file, group "hosts"); the
            // helper's own test notices if the two part ways.
            QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                               QStringLiteral("Brackwell"), QStringLiteral("Brackwell"));
            settings.remove(QStringLiteral("hosts/") + it->first);
            settings.sync();
        }
    }
}
