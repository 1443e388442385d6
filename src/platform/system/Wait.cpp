// Nested event loops for the program's "yield until a flag is set" waits.
// The flag is tested each time the loop has handled its events and is about
// to sleep, so a handler that sets it ends the wait at once; a 20 ms timer
// tests it too while events keep the loop from sleeping.

#include "platform/system/Wait.h"

#include "platform/system/Timer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace plat {

namespace {
constexpr int kPollMs = 20;
}

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    if (timeoutMs == 0)
        return false;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    auto test = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, test);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, test);
    // A precise timer: a coarse one may end the wait up to 5 % early.
    QTimer timeout;
    timeout.setTimerType(Qt::PreciseTimer);
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    if (timeoutMs > 0)
        timeout.start(timeoutMs);
    loop.exec();
    return done();
}

void ProcessEventsFor(int milliseconds)
{
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace plat

namespace plat {

void Pause(double seconds)
{
    ProcessEventsFor(Timer::scaled(int(seconds * 1000)));
}

} // namespace plat
