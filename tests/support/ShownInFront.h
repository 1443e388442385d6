#pragma once
// Brings a window to the front as the user's click on it does, by the
// program's own routine (plat::ShowInFront: back from the task bar, shown,
// raised and made the active window), and waits for the activation, which
// the window system may deliver later.

#include "platform/ui/ShowInFront.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

// False if the window was not active within the bound.
inline bool showInFront(QWidget *window, int timeoutMs = 5000)
{
    plat::ShowInFront(window);
    return QTest::qWaitForWindowActive(window, timeoutMs);
}

} // namespace testsupport
