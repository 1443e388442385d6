/*
 * Builds one chart window and returns its bookkeeping when it closes. The constructor makes a
 * hidden canvas, then Event_Open takes the Graphs item from Removemenu, splits the record for
 * dynGraphID into fields and copies them to the canvas before the window shows. WindowClose later
 * removes the window's entries from the chart lists, hands the item back and refreshes the menu.
 * The globals must be filled before a window is constructed.
 */
#include "windows/GraphWindow.h"

#include "app/App.h"
#include "charts/stockCanvasClass.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/GraphsMenu.h"
#include "platform/text/Text.h"
#include "store/currency.h"
#include "store/globalStuff.h"

#include <QCloseEvent>
#include <algorithm>

namespace {
// Raised before use, so the first window gets 1 and 0 stays free.
int s_lastHandle = 0;

QString axisLabel(int market)
{
    if (market < 2)
        return QStringLiteral("Canadian Dollars");
    if (market < 6)
        return QStringLiteral("American Dollars");
    return market == 6 ? QStringLiteral("Australian Dollars") : QStringLiteral("British Pence");
}
} // namespace

GraphWindow::GraphWindow()
    : QWidget(nullptr, Qt::Window), m_handle(++s_lastHandle)
{
    setObjectName(QStringLiteral("GraphWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    stockCanvas = new stockCanvasClass(this);
    stockCanvas->setObjectName(QStringLiteral("stockCanvas"));
    // The canvas shows once the chart window lays out its panels.
    stockCanvas->hide();
    Event_Open();
    show();
}

void GraphWindow::Event_Open()
{
    using namespace globalStuff;
    Closemenu = Removemenu;
    // Cleared once taken, so the next window cannot claim the same item.
    Removemenu = 0;
    setMinimumSize(kMinWidth, kMinHeight);
    const QString record = SetGraphVariables(dynGraphID);
    QStringList line;
    // Fields count from 1 and the list from 0: field 4, the market, is line[3].
    for (int i = 1; i <= 7; ++i)
        line << plat::NthField(record, App::cr, i);
    stockCanvas->properGrfDatatext = line[0];
    year = mSetyear < 2005 ? QStringLiteral("2005") : line[1];
    stockCanvas->stockYear = line[1];
    const int market = plat::ToInt32(plat::Val(line[3]));
    if (LastMenu.startsWith(QLatin1Char('*')) && !line[2].isEmpty()) {
        // The cost keeps its thousands separators; its value is read
        // without them.
        stockCanvas->stockCost = plat::Val(QString(line[2]).remove(QLatin1Char(',')));
        setWindowTitle(LastMenu + QStringLiteral(" - ") + FormatCurrency(line[2], market, -1));
    } else {
        setWindowTitle(LastMenu);
    }
    stockCanvas->winTitle = LastMenu;
    stockCanvas->stockNote = GetDynNote(line[5]);
    stockCanvas->stockTarget = plat::Val(line[4]);
    stockCanvas->stockID = line[5];
    stockCanvas->rowEX = market;
    stockCanvas->yLabel = axisLabel(market);
    // screenfocus must hold at least three entries.
    for (size_t i = 0; i < 3; ++i)
        stockCanvas->grPixel[i] = screenfocus.at(i);
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        WindowClose();
}

void GraphWindow::WindowClose()
{
    using namespace globalStuff;
    const auto it = std::find(graphWdow.begin(), graphWdow.end(), m_handle);
    if (it != graphWdow.end()) {
        // The three lists run in parallel: the position is taken before erase invalidates the
        // iterator, then serves the other two.
        const auto j = it - graphWdow.begin();
        graphWdow.erase(it);
        graphHandle.removeAt(j);
        graphCap.removeAt(j);
    }
    Removemenu = Closemenu;
    GraphsMenu::Refresh();
}
