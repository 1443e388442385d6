#pragma once
// Turns of the event loop counted by markers, not by time: each turn ends
// when a call posted at its start has run, behind what was queued before
// it, so whatever an event handled in one turn asks for is handled by the
// next.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>

namespace testsupport {

// Runs the given number of turns; false if a marker did not come within
// its (generous) bound.
inline bool passEventTurns(int turns)
{
    for (int i = 0; i < turns; ++i) {
        bool handled = false;
        QMetaObject::invokeMethod(qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&handled] { return handled; }, 10000))
            return false;
    }
    return true;
}

} // namespace testsupport
