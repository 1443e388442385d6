#pragma once
// Sizes of the screens, from Qt, or from a list a test sets: the program
// lays out its windows by the screen that holds them, and tests need screens
// of other sizes than the one the offscreen platform has.

#include <QList>
#include <QRect>

namespace plat {

int ScreenCount();
// The whole screen and the part not taken by panels and docks. An index
// out of range throws plat::OutOfBoundsException.
QRect ScreenRect(int index);
QRect ScreenAvailableRect(int index);

// Tests: use these screens instead of the real ones until ClearTestScreens.
// A missing available rectangle is the full one.
void SetTestScreens(const QList<QRect> &full, const QList<QRect> &available);
void ClearTestScreens();

} // namespace plat
