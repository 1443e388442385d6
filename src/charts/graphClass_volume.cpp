// The volume bars of the band under the price panel, with today's fetched
// volume as one more bar when the chart covers today.
//
// The horizontal offsets of the bars follow rules of their own (they differ
// from the price line's): a running offset k that some rules set and that
// holds until another sets it again, so bars from today's index on may stand
// a pixel further right than those before it.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"

#include <QRect>
#include <cmath>
#include <vector>

using charts::at;
using charts::px;

namespace {
const QColor kBar(0x07, 0x00, 0xC1);
} // namespace

// The index of the latest trading day in a series that starts on 1 January
// of the period's first year, -1 for a chart of another year or a period
// other than one to three years. In the three-year chart of the Toronto
// markets a trading today counts one less.
int graphClass::volumeTodayIndex(const plat::Date &now, const plat::Date &lastTrading) const
{
    if (refDate().Year() != lastTrading.Year() || grafChoice < 0 || grafChoice > 2)
        return -1;
    int n = charts::tradingDayIndex(lastTrading.Year() - grafChoice, lastTrading, grafEx, grafTitle);
    if (grafChoice == 2 && grafEx < 2 && charts::sameDay(lastTrading, now))
        --n;
    return n;
}

// A bar of volume v from its height on the scale down to the bottom line T.
void graphClass::fillVolumeBar(std::vector<QRect> &bars, double v, double x, int width, double zs, double H,
                               double T)
{
    const double c = std::ceil((grafTickZHigh - v) * zs);
    bars.emplace_back(px(x), px(c + H - 3), width, px((T - H) - c + 3));
}

void graphClass::plotVolume(plat::Graphics &g, double xs, double zs, double H, double T)
{
    const plat::Date now = plat::Clock::now();
    const plat::Date lastTrading = charts::latestTradingDay(now, grafEx, grafTitle);
    int n = volumeTodayIndex(now, lastTrading);
    if (grafZ.empty())
        return;
    g.setForeColor(kBar);
    g.setPenWidth(1);
    // The bars are gathered and filled at once: they share one colour and
    // overlap where they stand closer than their width.
    std::vector<QRect> bars;
    bars.reserve(grafZ.size() + 2);
    if (grafZ[0] != 0)
        fillVolumeBar(bars, grafZ[0], grafMarginLeft + at(grafX, 0) * xs + 1, 2, zs, H, T);
    plat::Date N = now;
    drawVolumeMiddle(bars, xs, zs, H, T, n, lastTrading, N);
    drawVolumeEnds(bars, xs, zs, H, T, n);
    g.FillRects(bars);
}

// The bars between the first and the last, and today's bar of the one- to
// three-year charts at the latest trading day's index or the one after it.
void graphClass::drawVolumeMiddle(std::vector<QRect> &bars, double xs, double zs, double H, double T, int n,
                                  const plat::Date &lastTrading, plat::Date &N)
{
    const double ML = grafMarginLeft;
    const bool small = grafSize[0] < 1200 || grafSize[1] < 900;
    // An available area of exactly 1200 by 900 is neither small nor large.
    const bool large = grafSize[0] > 1200 || grafSize[1] > 900;
    const bool thisYear = refDate().Year() == plat::Clock::now().Year();
    const bool laterYear = refDate().Year() > lastTrading.Year();
    const int lastX = charts::last(grafX);
    int k = 0;
    for (int i = 1; i <= lastX - 1; ++i) {
        if (grafChoice == 3 && i == lastX - 1)
            k = -1;
        if (!grafMonths) {
            if (at(grafZ, i) != 0)
                fillVolumeBar(bars, at(grafZ, i), ML + at(grafX, i) * xs - 1, 3, zs, H, T);
        } else {
            if (n == i && (grafChoice == 1 || grafChoice == 2)) {
                if (small || (grafChoice == 2 && large))
                    k = 1;
            } else if (grafChoice == 2 && n == i - 1 && grafEx < 2 && large) {
                k = 2;
            }
            if (laterYear && grafChoice < 3)
                k = 1;
            if (at(grafZ, i) != 0)
                fillVolumeBar(bars, at(grafZ, i), ML + at(grafX, i) * xs + k, 3, zs, H, T);
        }
        if ((n == i || n == i + 1) && !grafU.empty() && thisYear && grafChoice < 3) {
            k = 0;
            if ((grafChoice == 1 || grafChoice == 2) && small)
                k = 1;
            if (grafChoice == 2 && grafEx < 2 && large)
                k = 1;
            N = charts::latestTradingDay(N, grafEx, grafTitle);
            if (charts::sameDay(charts::dateAt(at(grafDop, i + 1)), N))
                fillVolumeBar(bars, at(grafU, 1), ML + at(grafX, i + 1) * xs + k, 3, zs, H, T);
        }
    }
}

// The last stored day's bar, and today's bar of the year to date (over the
// last point) and of the current month (at today's trading-day index).
void graphClass::drawVolumeEnds(std::vector<QRect> &bars, double xs, double zs, double H, double T, int n)
{
    const double ML = grafMarginLeft;
    const int lastZ = charts::last(grafZ);
    const double lastX = ML + at(grafX, lastZ) * xs;
    if (grafZ[size_t(lastZ)] != 0) {
        double x;
        if (grafChoice == 3)
            x = lastX - 1;
        else
            x = std::ceil(lastX + (grafMonths && grafChoice < 3 ? -1 : grafChoice > 3 ? 0 : 1));
        fillVolumeBar(bars, grafZ[size_t(lastZ)], x, 3, zs, H, T);
    }
    const plat::Date U = plat::Clock::now();
    if (grafU.empty() || refDate().Year() != U.Year())
        return;
    if (grafChoice == 3) {
        fillVolumeBar(bars, at(grafU, 1), lastX - 1, 3, zs, H, T);
    } else if (grafChoice > 3 && refDate().Month() == U.Month()) {
        // n is still -1 here: no day index was counted for a month.
        n += charts::tradingDaysInMonth(U.Year(), U.Month(), U.Day(), grafEx, grafTitle);
        const int k = n == 1 || n == grafXSegment ? -1 : 1;
        fillVolumeBar(bars, at(grafU, 1), ML + n * xs - k, 3, zs, H, T);
    }
}
