// The chart window's opening from the equity's graph record, its activation
// (which publishes the chart in graphinfo), its menu refresh, and its
// closing.

#include "charts/GraphWindow.h"

#include "app/App.h"
#include "charts/stockCanvasClass.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ShowInFront.h"
#include "platform/ui/UpDownArrows.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "store/markets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

namespace {
// The price axis's unit; a market beyond 7 keeps the canvas's label.
void setAxisLabel(stockCanvasClass &canvas, int market)
{
    if (market < 2)
        canvas.yLabel = QStringLiteral("Canadian Dollars");
    else if (market < 6)
        canvas.yLabel = QStringLiteral("American Dollars");
    else if (market == 6)
        canvas.yLabel = QStringLiteral("Australian Dollars");
    else if (market == 7)
        canvas.yLabel = QStringLiteral("British Pence");
}
} // namespace

plat::Date GraphWindow::latestTradingDay(plat::Date d) const
{
    // Weekends are never trading days, so the walk ends within days, also
    // outside the years the holiday calendars cover.
    const QString label = plat::Left(windowTitle(), 3);
    while (!globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), stockCanvas->rowEX, label))
        d.setTotalSeconds(d.TotalSeconds() - 86400);
    return d;
}

void GraphWindow::Event_Open()
{
    using namespace globalStuff;
    const plat::Date now = plat::Clock::now();
    Closemenu = Removemenu;
    Removemenu = 0;
    setMinimumSize(kMinWidth, kMinHeight);
    const QString record = SetGraphVariables(dynGraphID);
    QStringList line;
    for (int i = 1; i <= 7; ++i)
        line << plat::NthField(record, App::cr, i);
    stockCanvas->properGrfDatatext = line[0];
    year->setText(mSetyear < 2005 ? QStringLiteral("2005") : line[1]);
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
    // The target, like the cost, may carry thousands separators.
    stockCanvas->stockTarget = plat::Val(QString(line[4]).remove(QLatin1Char(',')));
    year->setFocus();
    stockCanvas->stockID = line[5];
    stockCanvas->rowEX = market;
    setAxisLabel(*stockCanvas, market);
    sb1->setEnabled(false);
    for (size_t i = 0; i < 3; ++i)
        stockCanvas->grPixel[i] = screenfocus.at(i);
    ResizeText();
    bycode = true;
    // Before the year's first trading day the chart shows the whole
    // previous year.
    const plat::Date last = latestTradingDay(now);
    if (last.Year() != now.Year()) {
        year->setText(QString::number(last.Year()));
        PUMtime->setCurrentIndex(0);
    }
}

void GraphWindow::Event_Activate()
{
    using namespace globalStuff;
    while (graphinfo.size() < 5)
        graphinfo << QString();
    graphinfo[0] = stockCanvas->properGrfDatatext;
    graphinfo[1] = stockCanvas->stockID;
    graphinfo[2] = plat::Str(stockCanvas->rowEX);
    graphinfo[3] = GetDynNote(stockCanvas->stockID);
    graphinfo[4] = stockCanvas->stockYear;
    stockCanvas->stockNote = graphinfo[3].isEmpty() ? QString() : QStringLiteral("y");
}

void GraphWindow::Event_EnableMenuItems()
{
    using namespace globalStuff;
    if (Removemenu != 0 && !isthistrue) {
        GraphsMenu::instance().closeItem(Removemenu);
        activeindex.erase(std::remove(activeindex.begin(), activeindex.end(), Removemenu), activeindex.end());
    }
    // A chart window's height follows its period, never the height command.
    menurefresh::setEnabled(menus::sheight(), false);
    stockCanvas->update();
}

void GraphWindow::bv_Action()
{
    bycode = false;
    WindowClose();
}

void GraphWindow::Event_Close()
{
    bycode = false;
    WindowClose();
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    // Whoever closes the window (its close box, all charts at once, the
    // removal of the equity, the quit), it unregisters once here.
    m_closing = true;
    Event_Close();
    event->accept();
}

// Runs twice on the Close button's path (the close it makes runs it again
// from the close event): the second run finds no registry entry and closes
// nothing.
void GraphWindow::WindowClose()
{
    using namespace globalStuff;
    const auto it = std::find(graphWdow.begin(), graphWdow.end(), m_handle);
    if (it != graphWdow.end()) {
        const auto j = it - graphWdow.begin();
        graphWdow.erase(it);
        graphHandle.removeAt(j);
        graphCap.removeAt(j);
    }
    Removemenu = Closemenu;
    EnableMenuItems();
    focusMainWindow();
    if (!bycode && !m_closing) {
        m_closing = true;
        close();
        if (!App::dotrue)
            Removemenu = 0;
    }
}

void GraphWindow::focusMainWindow()
{
    if (!mainWindow::exists())
        return;
    mainWindow *main = mainWindow::instance();
    plat::ShowInFront(main);
    if (main->equityTP->currentIndex() == 1)
        main->fetchLB->setFocus();
    else
        main->equityLB->setFocus();
}

void GraphWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The menus follow the change themselves (focuswindow included).
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool maximized = windowState() & Qt::WindowMaximized;
        if (maximized && !m_maximized)
            Event_Maximize();
        else if (!maximized && m_maximized)
            Event_Restore();
        m_maximized = maximized;
    }
}
