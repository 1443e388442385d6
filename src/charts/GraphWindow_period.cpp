// Chart periods, years and months: the period menu's change, the year
// arrows' rule with its wraps, and the month arrows' rule.

#include "charts/GraphWindow.h"

#include "charts/stockCanvasClass.h"
#include "platform/text/Text.h"
#include "platform/ui/UpDownArrows.h"
#include "store/globalStuff.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr int kFirstMonth = 4;
constexpr int kLastMonth = 15;
constexpr int kLastCalendarYear = 2028;

// The lowest year a period steps to.
int lowestYear(int period)
{
    switch (period) {
    case 1:
    case 3:
        return 2005;
    case 2:
        return 2006;
    default:
        return 2004;
    }
}
} // namespace

void GraphWindow::PUMtime_Change()
{
    bycode = true;
    const int p = PUMtime->currentIndex();
    if (p >= kFirstMonth) {
        sb1->setEnabled(true);
        if (!OnOnce) {
            OnOnce = true;
            leavealone = false;
        }
    } else {
        if (p == 3) {
            // Before the year's first trading day there is no year to date:
            // the whole previous year shows instead (the selection runs this
            // change again, for "1 Year Graph", before this run goes on).
            const plat::Date last = latestTradingDay(plat::Clock::now());
            if (last.Year() != plat::Clock::now().Year()) {
                year->setText(QString::number(last.Year()));
                PUMtime->setCurrentIndex(0);
            }
        }
        leavealone = false;
    }
    SetWindow();
}

void GraphWindow::SetYear(int direction)
{
    const int Y = plat::ToInt32(plat::Val(year->text()));
    const int T = plat::Clock::now().Year();
    const int L = lowestYear(PUMtime->currentIndex());
    const int H = std::min(T + 1, kLastCalendarYear);
    int next;
    if (direction == 1)
        next = Y + 1 <= T + 1 && Y + 1 <= kLastCalendarYear ? Y + 1 : L;
    else
        next = Y - 1 >= L ? Y - 1 : H;
    year->setText(QString::number(next));
    bycode = true;
    leavealone = true;
    SetWindow();
    stockCanvas->stockYear = year->text();
    while (globalStuff::graphinfo.size() < 5)
        globalStuff::graphinfo << QString();
    globalStuff::graphinfo[4] = year->text();
}

void GraphWindow::SetView(int direction)
{
    const int i = PUMtime->currentIndex();
    if (direction == 1)
        PUMtime->setCurrentIndex(i <= kFirstMonth ? kLastMonth : i - 1);
    else
        PUMtime->setCurrentIndex(i >= kLastMonth ? kFirstMonth : i + 1);
}
