#pragma once
// The program's windows, front-most first: the order in which they were last
// activated (or shown, for a window shown without being activated). Only
// visible top-level windows are listed: a closed window, hidden or deleted,
// is not the program's any more. Popups and tool tips are not windows here.
//
// One application-wide event filter follows activation and showing. It is installed the first time any of these is called; a
// window shown before then is listed behind the ones it has seen.

class QWidget;

namespace plat {

// Installs the filter on the application the first time; later calls do
// nothing. Needs a QApplication.
void InstallWindowList();

// How many windows the program has.
int WindowCount();

// The window at that index, 0 the front-most; nullptr outside the list.
QWidget *WindowAt(int index);

} // namespace plat
