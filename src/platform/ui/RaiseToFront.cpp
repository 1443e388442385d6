/*
 * Brings a window forward; clearing only the minimized flag lets a maximized one return maximized.
 */
#include "platform/ui/RaiseToFront.h"

#include <QWidget>

namespace plat {

void RaiseToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace plat
