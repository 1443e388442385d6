#pragma once
// Bars whose items all stay on them. A bar's row of items is laid out in
// the bar's font; where the row is wider than the bar, the bar would hide
// the last items behind its overflow button (a menu bar) or break the row
// (a toolbar). The bar takes instead the largest smaller text size at which
// the whole row fits (see Fitting.h).

class QMenuBar;
class QWidget;

namespace plat {

// Gives the row (a toolbar) the program's font at the largest size, at most
// `largest`, at which its row of items is no wider than `width`; returns
// that size.
int FitRowToWidth(QWidget *row, int width, int largest);

// Keeps every menu of the bar on it, again at every change of the bar's
// width: the bar keeps its own font and the style's spacing where the menus
// fit with them; a narrower bar closes its menus up, then takes the largest
// smaller size of its font at which they fit. Its height stays as it was.
void KeepMenusOnBar(QMenuBar *bar);

} // namespace plat
