// The calendar's clicks and its months menu. Zones in order: a Ctrl-click
// anywhere steps the year; with a day chosen, the bottom strip brings back
// its month; the title shows this month; the arrows step a month; the rest
// is the day area, where a click picks a business day or clears the choice.

#include "windows/calendar.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "windows/Editwindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <algorithm>

namespace {

// The title band and the arrows' reach.
constexpr int kBandBottom = 21;
constexpr int kLeftArrowEdge = 16;
constexpr int kRightArrowEdge = 177;
// The strip along the bottom that brings back the chosen day's month.
constexpr int kBottomStrip = 9;

// The market index and display text of the equity selected in the main
// window: the day test is the market's.
struct SelectedEquity {
    int market = 0;
    QString text;
};

SelectedEquity selectedEquity()
{
    SelectedEquity e;
    if (!mainWindow::exists())
        return e;
    const plat::Listbox &list = *mainWindow::instance()->equityLB;
    const int row = list.ListIndex();
    if (row < 0)
        return e;
    e.market = plat::ToInt32(plat::Val(list.Cell(row, EquityCell::Market)));
    e.text = list.Cell(row, EquityCell::Text);
    return e;
}

bool weekend(const plat::Date &d)
{
    return d.DayOfWeek() == 1 || d.DayOfWeek() == 7;
}

} // namespace

bool calendar::Event_MouseDown(int X, int Y)
{
    if (PressModifiers().testFlag(Qt::ControlModifier)) {
        yearStep(X);
        return false;
    }
    if (Y > height() - kBottomStrip && selectedDay) {
        drawNow(*selectedDay, true);
        return false;
    }
    if (Y < kBandBottom) {
        if (X > kLeftArrowEdge && X < kRightArrowEdge)
            titleClick();
        else
            arrowClick(X, Y);
        return false;
    }
    dayAreaClick(X, Y);
    return false;
}

std::vector<plat::AccessPart> calendar::clickParts() const
{
    std::vector<plat::AccessPart> parts;
    auto add = [&parts](const QString &name, const QRect &rect, bool enabled = true, int checked = -1) {
        parts.push_back({name, rect, enabled, checked});
    };
    // Each arrow's box lies inside its triangle around the centre.
    add(QStringLiteral("Previous month"), QRect(6, 8, 7, 12));
    add(QStringLiteral("This month"),
        QRect(QPoint(kLeftArrowEdge + 1, 0), QPoint(kRightArrowEdge - 1, kBandBottom - 1)));
    add(QStringLiteral("Next month"), QRect(175, 8, 7, 12));
    const int D = int(m_dayDiameter);
    for (size_t i = 0; globalMonth != 0 && i < m_dayClick.size(); ++i) {
        const plat::Date day(globalYear, globalMonth, int(i) + 1);
        const bool chosen = selectedDay && selectedDay->Day() == day.Day() && selectedDay->Month() == day.Month()
                            && selectedDay->Year() == day.Year();
        add(LongDate(day), QRect(int(m_dayClick[i].x), m_dayClick[i].y, D, D), daySelect, chosen ? 1 : 0);
    }
    if (selectedDay)
        add(QStringLiteral("Month of the chosen day"),
            QRect(0, height() - kBottomStrip + 1, width(), kBottomStrip - 1));
    return parts;
}

void calendar::yearStep(int X)
{
    settleMonth();
    if (X <= width() / 2.0) {
        if (--globalYear < kFirstYear)
            globalYear = kFirstYear;
    } else if (++globalYear > globalStuff::mSetyear + 1) {
        globalYear = globalStuff::mSetyear + 1;
    }
    Refresh();
}

void calendar::titleClick()
{
    const plat::Date today = plat::Clock::now();
    if (globalMonth != today.Month()) {
        globalMonth = 0;
    } else if (globalYear != today.Year()) {
        globalMonth = 0;
        globalYear = today.Year();
    } else {
        return;
    }
    Refresh();
}

void calendar::arrowClick(int X, int Y)
{
    if (insideTriangle(X, Y, 5, 13, 13, 7, 13, 21))
        previousMonth();
    else if (insideTriangle(X, Y, 184, 13, 174, 7, 174, 21))
        nextMonth();
    else
        return;
    Refresh();
}

void calendar::dayAreaClick(int X, int Y)
{
    if (!daySelect)
        return;
    for (size_t i = 0; i < m_dayClick.size(); ++i) {
        if (hitsDay(m_dayClick[i], X, Y)) {
            pickDay(plat::Date(globalYear, globalMonth, int(i) + 1));
            return;
        }
    }
    // Between the circles: no day is chosen any more.
    auto *host = qobject_cast<Editwindow *>(window());
    if (host)
        host->stET[1]->setText(QString());
    selectedDay.reset();
    drawNow(plat::Date(globalYear, std::max(1, globalMonth), 1), false);
}

void calendar::pickDay(const plat::Date &candidate)
{
    const SelectedEquity equity = selectedEquity();
    if (!globalStuff::FilterDays(candidate.DayOfYear(), candidate.DayOfWeek(), candidate.Year(), equity.market,
                                 plat::Right(equity.text, 3))) {
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Day Selection Error"),
            {QStringLiteral("Please select a valid business day.....")
             + (weekend(candidate) ? QStringLiteral("not a Saturday or a Sunday.")
                                   : QStringLiteral("not a business holiday."))}));
        return;
    }
    selectedDay = candidate;
    drawNow(candidate, true);
    if (auto *host = qobject_cast<Editwindow *>(window()))
        host->stET[1]->setText(calendar::LongDate(candidate));
}

void calendar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    Event_ConstructContextualMenu(menu, event->pos().x(), event->pos().y());
    QPointer<calendar> self(this);
    const QAction *chosen = menu.exec(event->globalPos());
    if (self && chosen)
        Event_ContextualMenuAction(chosen);
}

void calendar::Event_ConstructContextualMenu(QMenu &base, int, int)
{
    for (int m = 0; m < 12; ++m) {
        QAction *item = base.addAction(Monthdays[m][0]);
        item->setData(m);
    }
}

bool calendar::Event_ContextualMenuAction(const QAction *hitItem)
{
    globalMonth = hitItem->data().toInt() + 1;
    Refresh();
    return false;
}
