/*
 * Translates logind's sleep signal into power messages and, once started, holds a delay inhibitor
 * while the system is awake. Before a sleep the message is handled first and the inhibitor
 * released after it; on waking the message comes first again, then a new inhibitor is taken.
 */
#include "app/SleepWatcher.h"

#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// The pause before the program answers the may-I-sleep query.
constexpr int kMaySleepPauseMs = 3000;
} // namespace

SleepWatcher::SleepWatcher(QObject *parent)
    : QObject(parent)
{
}

SleepWatcher::~SleepWatcher() = default;

bool SleepWatcher::Start()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(kService).value())
        return false;
    if (!bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                     SLOT(PrepareForSleep(bool))))
        return false;
    takeInhibitor();
    return true;
}

void SleepWatcher::takeInhibitor()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Brackwell")
         << QStringLiteral("Stopping a running quote fetch") << QStringLiteral("delay");
    QDBusReply<QDBusUnixFileDescriptor> reply = QDBusConnection::systemBus().call(call);
    // A failed call leaves an invalid descriptor: notices still arrive, but the system no longer
    // waits for the handler. The assignment also lets go of the descriptor held before.
    m_inhibitor = reply.isValid() ? reply.value() : QDBusUnixFileDescriptor();
}

void SleepWatcher::PrepareForSleep(bool start)
{
    if (start) {
        // Must finish before the descriptor is dropped, since the system may sleep at once after
        // that.
        Event_Sleep(kSystemWillSleep);
        // Dropping the descriptor lets the sleep go ahead.
        m_inhibitor = QDBusUnixFileDescriptor();
    } else {
        Event_Sleep(kSystemHasPoweredOn);
        // The last inhibitor was given up for the sleep just ended, so the next sleep needs a new
        // one.
        takeInhibitor();
    }
}

bool SleepWatcher::Event_Sleep(qint32 message)
{
    if (message == kSystemWillSleep) {
        mainWindow::instance()->DemandSleep();
    } else if (message == kSystemHasPoweredOn || message == kSystemWillPowerOn) {
        plat::Timer *t = mainWindow::instance()->internetTimer;
        t->setMode(plat::Timer::ModeSingle);
        t->setPeriod(4000);
    } else if (message == kCanSystemSleep) {
        // At a scale of 0.5 the pause is 3000 * 0.5 = 1500 ms.
        plat::ProcessEventsFor(int(kMaySleepPauseMs * plat::Timer::scale()));
    }
    return false;
}
