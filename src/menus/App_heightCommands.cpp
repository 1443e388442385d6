// Longer, Shorter and Reset Prefences: the window in front, as the tracked
// front-window number names it, grows or shrinks by six of its rows, or the
// main window takes the height its stored size step gives.

#include "app/App.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "windows/ArchiveWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace {

enum HeightItem { Longer = 0, Shorter = 1, ResetPrefs = 2 };

// The main window steps by six equity-list rows; it never grows past the
// usable height SetPrefs computed, nor shrinks below 352.
constexpr int kMainMinHeight = 352;
// The notes window steps by a fixed amount in height and width.
constexpr int kNotesStep = 24;

// The first screen, from index 0, whose whole area holds the point.
int screenHolding(const QPoint &corner)
{
    for (int i = 0; i < plat::ScreenCount(); ++i)
        if (plat::ScreenRect(i).contains(corner))
            return i;
    return -1;
}

void resetMainHeight(mainWindow *w)
{
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from choices"));
    const QString size = rs->FirstRecord() ? rs->field(QStringLiteral("SizeDB")) : QString();
    rs.reset();
    const int step = int(plat::Val(size.left(1)));
    globalStuff::windowsizeposition = QString::number(step) + QLatin1Char(' ')
        + QString::number(w->geometry().top()) + QLatin1Char(' ') + QString::number(w->geometry().left());
    globalStuff::WhichWindow();
    globalStuff::SetPrefs();
    w->keepOnScreen();
}

void mainHeight(int index)
{
    mainWindow *w = mainWindow::instance();
    const int step = 6 * w->equityLB->DefaultRowHeight();
    const int h = w->content->height();
    if (index == Longer && h + step <= globalStuff::pixelheight + 16)
        w->setContentHeight(h + step);
    else if (index == Shorter && h - step >= kMainMinHeight)
        w->setContentHeight(h - step);
    else if (index == ResetPrefs)
        resetMainHeight(w);
}

void tableHeight(int index)
{
    if (!TableWindow::exists())
        return;
    TableWindow *t = TableWindow::instance();
    const int step = 6 * (t->tsizeoftext + 10);
    const int h = t->height();
    if (index == Longer) {
        // Only the screen holding the corner counts; the window's distance
        // from that screen's bottom does not.
        const int screen = screenHolding(t->geometry().topLeft());
        if (screen >= 0 && h + step - 4 < plat::ScreenAvailableRect(screen).height())
            t->resize(t->width(), h + step - 4);
    } else if (index == Shorter && t->minimumHeight() <= h - step + 2) {
        // The two pixels between test and result make Longer then Shorter
        // give back the height exactly.
        t->resize(t->width(), h - step + 4);
    }
    t->alb()->setScrollPosition(0);
}

void notesHeight(int index)
{
    if (!NotePadWin::exists())
        return;
    NotePadWin *n = NotePadWin::instance();
    int h = n->height();
    int wd = n->width();
    if (index == Longer) {
        const int screen = screenHolding(n->geometry().topLeft());
        if (screen < 0)
            return;
        const QRect avail = plat::ScreenAvailableRect(screen);
        if (h + kNotesStep < avail.height())
            h += kNotesStep;
        if (wd + kNotesStep < avail.width())
            wd += kNotesStep;
    } else if (index == Shorter) {
        if (wd - kNotesStep >= n->minimumWidth())
            wd -= kNotesStep;
        if (h - kNotesStep >= n->minimumHeight())
            h -= kNotesStep;
    }
    n->resize(wd, h);
}

} // namespace

bool App::_hght_Action(int index)
{
    switch (globalStuff::focuswindow) {
    case menus::front::Main:
        mainHeight(index);
        break;
    case menus::front::Table:
        tableHeight(index);
        break;
    case menus::front::NotePad:
        notesHeight(index);
        break;
    case menus::front::Archive:
        if (ArchiveWindow::exists() && (index == Longer || index == Shorter))
            ArchiveWindow::instance()->ChangeHeight(index == Longer);
        break;
    default:
        break;
    }
    return true;
}
