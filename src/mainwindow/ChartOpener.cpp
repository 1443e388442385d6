// The chart opener, the Graphs items' focus and close, and the closing of
// every chart at once.

#include "mainwindow/WindowOpeners.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "menus/GraphsMenu.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/WindowList.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "charts/GraphWindow.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <cmath>

namespace {

// The number of charts that may be open together, counted by the entries of activeindex.
// kItemLimit is compared with the number of the new menu item, and only picks the sentence of the
// limit box.
constexpr int kChartLimit = 100;
constexpr int kItemLimit = 250;

// Searches from the top and gives the first row whose id cell matches in any case, or -1. SetGraph
// relies on the -1 to leave before it changes LastMenu or takes a menu item.
int equityRow(const QString &id)
{
    const plat::Listbox *list = mainWindow::instance()->equityLB;
    for (int row = 0; row < list->ListCount(); ++row)
        if (list->Cell(row, EquityCell::EquityId).compare(id, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// The new window's place: beside the chart opened last while its window is
// open, else beside the main window.
QPoint referencePoint()
{
    const QString &last = globalStuff::LastMenu;
    // Every title contains an empty text, so an empty LastMenu must skip the loop. Otherwise the
    // first window in the list would pass for the last chart.
    for (int i = 0; i < plat::WindowCount() && !last.isEmpty(); ++i) {
        const QWidget *w = plat::WindowAt(i);
        if (w && w->windowTitle().contains(last, Qt::CaseSensitive))
            return {w->geometry().left() + 20, w->geometry().top()};
    }
    const QRect main = mainWindow::instance()->geometry();
    return {main.left() + 20, main.top()};
}

// Compares whole titles, case included, so a costed chart is found only when its cost text is the
// same too.
bool titleOpen(const QString &title)
{
    for (int i = 0; i < plat::WindowCount(); ++i)
        if (plat::WindowAt(i)->windowTitle() == title)
            return true;
    return false;
}

// The screen that holds the point, the last of several; a point on none
// takes the primary screen.
void chooseScreen(const QPoint &p)
{
    int chosen = -1;
    for (int s = 0; s < plat::ScreenCount(); ++s)
        if (plat::ScreenRect(s).contains(p))
            chosen = s;
    if (chosen < 0)
        chosen = 0;
    // The screen is chosen by its full rectangle, but the size comes from its available part.
    // placeWindow reads the three values by position: width, height, left edge.
    const QRect avail = plat::ScreenAvailableRect(chosen);
    globalStuff::screenfocus = {avail.width(), avail.height(), plat::ScreenRect(chosen).left()};
}

// Needs chooseScreen to have filled screenfocus for the same point. The 20 added to y here and the
// 20 added to x in referencePoint set each new window diagonally off the one it was measured from.
void placeWindow(QWidget *w, QPoint p)
{
    const int W = globalStuff::screenfocus.at(0), H = globalStuff::screenfocus.at(1);
    const int L = globalStuff::screenfocus.at(2);
    if (p.x() - 876 >= W - 50)
        p.setX(int(std::ceil(W * 0.8)));
    if (p.y() + 20 >= H)
        p.setY(45);
    w->setGeometry(p.x(), p.y() + 20, int(std::ceil(W * 0.75)), int(std::ceil(H * 0.687)));
    // The geometry is read back because Qt may adjust the size to the window's own limits. With L
    // 0, W 1000 and x 300 the width is 750 and the right edge 1050, so the left edge moves to 1000
    // - 750 - 10 = 240.
    const QRect g = w->geometry();
    if (L + W <= g.left() + g.width())
        w->setGeometry(L + W - g.width() - 10, g.top(), g.width(), g.height());
}

void limitBox(const QString &sentence)
{
    plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Graph Limit") + App::cr + App::cr + sentence);
}

} // namespace

namespace globalStuff {

void SetGraph(const QString &equityID)
{
    const QString id = plat::Left(equityID, 15);
    // Must come before LastMenu is overwritten below, since the place is found through the title
    // of the chart opened last.
    const QPoint p = referencePoint();
    const int row = equityRow(id);
    if (row < 0)
        return; // no equity of that id: nothing to chart
    const plat::Listbox *list = mainWindow::instance()->equityLB;
    LastMenu = plat::Trim(plat::NthField(list->Cell(row, EquityCell::Text), QStringLiteral("....."), 1));
    GraphsMenu &menu = GraphsMenu::instance();
    const int index = menu.newItem();
    QString compare;
    const QString cost = plat::NthField(SetGraphVariables(id), App::cr, 3);
    // A star alone does not prove a cost: buildRow also stars a row for a marked target and leaves
    // its cost cell empty. Such a row loses its star here, and its title is compared without a
    // cost.
    if (LastMenu.startsWith(QLatin1Char('*')) && !list->Cell(row, EquityCell::Cost).isEmpty()) {
        const int market = plat::ToInt32(plat::Val(list->Cell(row, EquityCell::Market)));
        compare = LastMenu + QStringLiteral(" - ") + FormatCurrency(cost, market, -1);
    } else {
        LastMenu.remove(QLatin1Char('*'));
        compare = LastMenu;
    }
    // A second chart of the same equity gets a number made from its menu item: item 5 gives " *
    // 3". The title alone is not enough, the id must be registered in graphHandle too.
    if (titleOpen(compare) && graphHandle.contains(id))
        LastMenu += QStringLiteral(" * ") + QString::number(index - 2);

    if (int(activeindex.size()) >= kChartLimit) {
        limitBox(index == kItemLimit
                     ? QStringLiteral("Brackwell has reached a self-imposed limit of 250.")
                     : QStringLiteral("Please close some of the opened graphs.  There are presently 100 opened "
                                      "graphs...this would have been be the 101st."));
        // The item was taken by newItem above, so it has to be given back when no chart opens.
        menu.closeItem(index);
        return;
    }
    QAction *item = menu.item(index);
    // WindowFocus cuts the last six characters off an item's text to get the title, which is the
    // length of " Graph". Both must change together.
    item->setText(LastMenu + QStringLiteral(" Graph"));
    item->setIcon(QIcon(QPixmap::fromImage(graphicon)));
    Removemenu = index;
    activeindex.push_back(index);

    chooseScreen(p);
    dynGraphID = id;
    auto *window = new GraphWindow();
    // graphHandle and graphWdow grow in step: registeredID finds a window's place in one and reads
    // the id at the same place in the other.
    graphHandle << id;
    graphWdow.push_back(window->handle());
    graphCap << LastMenu;
    placeWindow(window, p);
    menu.updateHeading();
}

} // namespace globalStuff
