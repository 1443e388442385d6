// The main window's place and size on the screens, and the closing of every
// window at the end of the program.

#include "mainwindow/SupportRoutines.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Screens.h"
#include "platform/ui/WindowList.h"
#include "store/globalStuff.h"

#include <QWidget>
#include <cmath>

namespace globalStuff {

namespace {

// The size step's share of the screen's height: ".d", except that 9 means
// 95 % and 6 means 65 % (the preferences offer 95, 80, 65 and 50 %). A step
// that is no digit comes from a damaged record and counts as the default, 5.
double sizeFactor(const QString &sizeposition)
{
    const QChar step = sizeposition.isEmpty() ? QChar() : sizeposition.at(0);
    if (!step.isDigit() || step == QLatin1Char('0'))
        return 0.5;
    const double f = plat::Val(QStringLiteral(".") + step);
    if (f == 0.9)
        return 0.95;
    if (f == 0.6)
        return 0.65;
    return f;
}

// The screen SetPrefs measures: the one the window was found on, or the
// main screen when that one has gone since.
int measuredScreen()
{
    return whichscreen >= 0 && whichscreen < plat::ScreenCount() ? whichscreen : 0;
}

} // namespace

std::pair<int, int> StoredTopLeft()
{
    // Top from character 3 up to the next blank, left after that blank;
    // further blanks before the left are skipped by the numeric reading.
    const int p = plat::InStr(3, windowsizeposition, QStringLiteral(" "));
    const QString top = p > 0 ? plat::Mid(windowsizeposition, 3, p - 3) : plat::Mid(windowsizeposition, 3);
    const QString left = p > 0 ? plat::Mid(windowsizeposition, p + 1) : QString();
    return {plat::ToInt32(plat::Val(top)), plat::ToInt32(plat::Val(left))};
}

int WhichWindow()
{
    const auto [top, left] = StoredTopLeft();
    for (int i = 0; i <= plat::ScreenCount() - 1; ++i) {
        const QRect s = plat::ScreenRect(i);
        if (s.top() <= top && s.left() <= left && top < s.top() + s.height()
            && left < s.left() + s.width()) {
            whichscreen = i;
            return i;
        }
    }
    whichscreen = 0;
    outofbounds = true;
    return 0;
}

bool IsCompactScreen(int screen)
{
    if (plat::ScreenCount() == 0)
        return false;
    if (screen < 0 || screen >= plat::ScreenCount())
        screen = 0;
    const QRect avail = plat::ScreenAvailableRect(screen);
    return avail.width() < 1200 || avail.height() < 900;
}

void SetPrefs()
{
    mainWindow *w = mainWindow::instance();
    const int screen = measuredScreen();
    const QRect avail = plat::ScreenCount() > 0 ? plat::ScreenAvailableRect(screen) : QRect();
    const int H = avail.height();
    const int W = avail.width();
    pixelheight = int(H * sizeFactor(windowsizeposition) - 55);
    whichsize[0] = W;
    whichsize[1] = H;
    const int n = int(std::ceil((pixelheight - 460) / 20.0));
    w->setContentHeight((n - 1) * 20 + (whichscreen == 0 ? 438 : 478));
    w->setContentWidth(IsCompactScreen(screen) ? mainWindow::kSmallContentWidth
                                               : mainWindow::kContentWidth);
    w->equityLB->setColumnWidth(1, QStringLiteral("54"));
    w->equityLB->setColumnWidth(2, QStringLiteral("70"));
}

void QuitProgram()
{
    // Back-most first; a window that refuses to close stays and the next
    // one is asked.
    const int count = plat::WindowCount();
    for (int i = count - 1; i >= 0; --i)
        if (QWidget *window = plat::WindowAt(i))
            window->close();
}

} // namespace globalStuff
