#pragma once
// Brings a window to the front as the user's click on its entry in the
// task bar does: out of its minimised state, shown, raised and made the
// active window. The window system may refuse the activation (a window
// manager that keeps other programs from taking the focus).

class QWidget;

namespace plat {

void RaiseToFront(QWidget *window);

} // namespace plat
