#pragma once
// Brings a window to the front: out of its minimised state, shown, raised
// above the other windows and made the active one, so that its keys and the
// menus serve it. Every opener that puts one of the program's windows in
// front goes through here, and so does a second start's request to the
// running copy.

class QWidget;

namespace plat {

void ShowInFront(QWidget *window);

} // namespace plat
