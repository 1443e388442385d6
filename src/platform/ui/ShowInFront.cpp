#include "platform/ui/ShowInFront.h"

#include <QWidget>

namespace plat {

void ShowInFront(QWidget *window)
{
    // As the user's click on its entry in the task bar: a minimised window
    // comes back first.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    // A window in front is the active one: the window system is asked for
    // the activation, which it reports when it has made it.
    window->activateWindow();
}

} // namespace plat
