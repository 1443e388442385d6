// The archive window's height: "Longer" and "Shorter" by six list rows
// within the main window's screen, and the reset after a move that finds
// that screen changed.

#include "windows/ArchiveWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"

#include <algorithm>

namespace {
// A step shows or hides this many list rows.
constexpr int kStepRows = 6;
// "Longer" keeps the window this far within the screen's available height.
constexpr int kScreenMargin = 55 - 16;
// A move that finds the main window's screen changed sets this height, which
// the window's minimum then raises to 354.
constexpr int kMovedHeight = 353;

// The screen named by whichscreen; a screen that does not exist (any more)
// counts as screen 0.
QRect availableArea(int screen)
{
    return plat::ScreenAvailableRect(screen >= 0 && screen < plat::ScreenCount() ? screen : 0);
}
} // namespace

void ArchiveWindow::ChangeHeight(bool longer)
{
    const int step = kStepRows * archLB->DefaultRowHeight();
    const int h = contentHeight();
    if (longer) {
        const int n = h + step;
        if (n <= availableArea(globalStuff::whichscreen).height() - kScreenMargin)
            setContentHeight(n);
    } else {
        setContentHeight(std::max(h - step, kMinHeight));
    }
}

void ArchiveWindow::ScreenMove()
{
    const int before = globalStuff::whichscreen;
    const mainWindow *w = mainWindow::instance();
    globalStuff::windowsizeposition = globalStuff::windowsizeposition.left(1) + QLatin1Char(' ')
        + w->positionText();
    globalStuff::WhichWindow();
    const QRect area = availableArea(globalStuff::whichscreen);
    const bool changed = globalStuff::whichscreen != before || area.width() != globalStuff::whichsize[0]
        || area.height() != globalStuff::whichsize[1];
    if (changed)
        setContentHeight(std::max(kMovedHeight, kMinHeight));
}
