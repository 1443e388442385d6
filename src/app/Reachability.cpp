/*
 * Passes Qt's reachability changes on to the application and answers on demand whether the network
 * is up, asking Qt afresh on each call, so networkUp works whether or not Start succeeded.
 */
#include "app/Reachability.h"

#include "app/App.h"
#include "mainwindow/SupportRoutines.h"
#include "store/globalStuff.h"

#include <QNetworkInformation>

Reachability::Reachability(QObject *parent)
    : QObject(parent)
{
}

bool Reachability::Start()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return false;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return false;
    // With this as the context object, Qt drops the connection when the watcher is destroyed, so
    // replacing the watcher leaves no stale handler.
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability r) { Changed(static_cast<int>(r)); });
    m_started = true;
    return true;
}

void Reachability::Changed(int flags)
{
    App::Flags(flags);
    if (!globalStuff::onSleep)
        globalStuff::resetSleep();
}

namespace {
std::optional<bool> &testNetworkUp()
{
    static std::optional<bool> up;
    return up;
}
} // namespace

void Reachability::setTestNetworkUp(std::optional<bool> up)
{
    testNetworkUp() = up;
}

bool Reachability::networkUp()
{
    if (testNetworkUp())
        return *testNetworkUp();
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    // Disconnected, Local and Site count as down; Unknown counts as up.
    const auto r = info->reachability();
    return r == QNetworkInformation::Reachability::Online
        || r == QNetworkInformation::Reachability::Unknown;
}
