// The chart window's paint: the canvas's period settings and title, the
// period's series, and today's fetched quote while the update tab shows.
// The window paints before its controls in the same pass, so the canvas
// draws what this paint prepared.

#include "charts/GraphWindow.h"

#include "charts/stockCanvasClass.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

int lastDay(int year, int month)
{
    int d = 31;
    while (!plat::Date::isValidDate(year, month, d))
        --d;
    return d;
}

// The date moved to another year and month, its time kept; a day the month
// lacks (29 February, 31 April) becomes the month's last, so the date never
// rolls into the next month.
plat::Date movedTo(const plat::Date &d, int year, int month)
{
    return plat::Date(year, month, std::min(d.Day(), lastDay(year, month)), d.Hour(), d.Minute(), d.Second());
}

bool tradingDay(const plat::Date &d, int market, const QString &label)
{
    return globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), market, label);
}

bool updateTabShown()
{
    return mainWindow::exists() && mainWindow::instance()->equityTP->currentIndex() == 1;
}

} // namespace

void GraphWindow::paintEvent(QPaintEvent *)
{
    Event_Paint();
}

void GraphWindow::Event_Paint()
{
    stockCanvasClass &c = *stockCanvas;
    const plat::Date now = plat::Clock::now();
    const int Y = plat::ToInt32(plat::Val(year->text()));
    plat::Date d = movedTo(now, Y, now.Month());
    c.align = 1;
    bycode = true;
    if (globalStuff::FlagsOn) {
        const int m = c.rowEX;
        const auto &flag = m < 2 ? globalStuff::mapleleaf
                         : m < 6 ? globalStuff::starsstripes
                         : m == 6 ? globalStuff::ausflag
                                  : globalStuff::britflag;
        if (m <= 7 && !flag.empty())
            c.stockFlag = flag[0];
    }
    c.monthLabel = true;
    const int p = PUMtime->currentIndex();
    const QString y = QString::number(Y), y1 = QString::number(Y - 1), y2 = QString::number(Y - 2);
    if (p >= 0 && p <= 2) {
        c.popChoice = p;
        c.titleText = p == 0 ? y : p == 1 ? y1 + QStringLiteral(" and ") + y
                                         : y2 + QStringLiteral(", ") + y1 + QStringLiteral(" and ") + y;
        c.xSeg = 12 * (p + 1);
        c.stockDate = d;
        GetGraphData(Y, p, 0);
    } else if (p == 3) {
        c.popChoice = 3;
        c.align = 2;
        const QString label = plat::Left(windowTitle(), 3);
        while (!tradingDay(d, c.rowEX, label))
            d.setTotalSeconds(d.TotalSeconds() - 86400);
        c.stockDate = d;
        c.titleText = globalStuff::MakeAbbreviatedDate(d);
        c.xSeg = 12;
        GetGraphData(d.Year(), 1, 1);
    } else if (p >= 4) {
        const int month = p - 3;
        c.daysofMonths.clear();
        c.popChoice = 4;
        c.monthLabel = false;
        c.titleText = PUMtime->currentText() + QStringLiteral("  ") + y;
        c.stockDate = movedTo(c.stockDate.value_or(now), Y, month);
        const int n = month == 2 ? globalStuff::IsLeap(year->text())
                                 : plat::ToInt32(plat::Val(globalStuff::monthDays.at(size_t(month - 1)).value(1)));
        const QString label = plat::Left(windowTitle(), 3);
        for (int k = 1; k <= n; ++k)
            if (plat::Date::isValidDate(Y, month, k) && tradingDay(plat::Date(Y, month, k), c.rowEX, label))
                c.daysofMonths << QString::number(k);
        c.xSeg = int(c.daysofMonths.size()) - 1;
        GetGraphData(Y, 0, 2);
    }
    if (updateTabShown())
        updateToday();
}

void GraphWindow::updateToday()
{
    stockCanvasClass &c = *stockCanvas;
    c.updateValue.clear();
    const plat::Date now = plat::Clock::now();
    if (now.Year() != plat::ToInt32(plat::Val(year->text())) || !mainWindow::exists())
        return;
    // A caption in use already carries " * " and a number from the opener.
    QString match = c.winTitle;
    if (match.indexOf(QLatin1Char('*'), 1) >= 0) {
        match.remove(QLatin1Char('*'));
        match = plat::Trim(match.left(std::max<qsizetype>(0, match.size() - 4)));
    } else {
        match.remove(QLatin1Char('*'));
    }
    const plat::Listbox &list = *mainWindow::instance()->fetchLB;
    int row = -1;
    for (int r = 0; r < list.ListCount() && row < 0; ++r)
        if (list.Cell(r, FetchCell::Text).contains(match, Qt::CaseSensitive)
            && list.Cell(r, FetchCell::EquityId) == c.stockID)
            row = r;
    if (row < 0)
        return;
    for (int cell : {FetchCell::Last, FetchCell::Volume, FetchCell::High52, FetchCell::Low52})
        c.updateValue.push_back(plat::Val(list.Cell(row, cell)));

    // Today's point only for a quote posted on the latest trading day.
    const QString posted = list.Cell(row, FetchCell::PostingDate);
    const int month = globalStuff::DateParsing(posted);
    const int day = plat::ToInt32(plat::Val(plat::Left(posted, 2)));
    const int market = plat::ToInt32(plat::Val(list.Cell(row, FetchCell::Market)));
    plat::Date t = now;
    // The trading-day test does not read its text argument.
    while (!tradingDay(t, market, QString()))
        t.setTotalSeconds(t.TotalSeconds() - 86400);
    if (month == 0 || t.Year() != now.Year() || t.Month() != month || t.Day() != day)
        c.updateValue.clear();
}
