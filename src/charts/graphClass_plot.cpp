// The closing-price line with its run dots and today's unsaved quote, and
// the day ranges of the one-month chart.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"

#include <cmath>
#include <vector>

using charts::at;
using charts::px;
using charts::pxCeil;

namespace {
const QColor kLine(0x07, 0x00, 0xC1);
const QColor kDot(0xFF, 0x00, 0x00);
const QColor kTick(0x00, 0x00, 0x00);
} // namespace

// The position of the last trading day in a series that starts on 1 January
// of the period's first year; -1 when the chart is of another year. In the
// two-year chart (and the three-year chart of the Toronto markets) a trading
// today counts one less, which the dot offsets below rely on.
int graphClass::todayIndex(const plat::Date &now, const plat::Date &lastTrading) const
{
    if (refDate().Year() != lastTrading.Year() || grafChoice < 0 || grafChoice > 2)
        return -1;
    int index = charts::tradingDayIndex(lastTrading.Year() - grafChoice, lastTrading, grafEx, grafTitle);
    if (charts::sameDay(lastTrading, now) && (grafChoice == 1 || (grafChoice == 2 && grafEx < 2)))
        --index;
    return index;
}

// The horizontal offset of an end-of-run dot in the two- and three-year
// charts, by the first row that holds; d is the offset as it stands.
int graphClass::dotOffset(int i, int today, int d, const plat::Date &lastTrading) const
{
    const bool bigEither = grafSize[0] > 1200 || grafSize[1] > 900;
    const int c = grafChoice;
    if (c == 1 && i == today)
        return -1;
    if (c == 2 && (i == today || i + 1 == today))
        return (grafEx >= 2 || grafSize[0] < 1200 || grafSize[1] < 900) ? 0 : -1;
    if (c == 1 && i + 1 == today)
        return d;
    if (lastTrading.Year() < refDate().Year())
        return -1;
    if (c == 2 && i - 1 == today)
        return bigEither ? -1 : d;
    if (c == 2)
        return 1;
    if (c == 1 && grafEx >= 2)
        return 1;
    if (c == 1 && i - 1 == today)
        return bigEither ? 1 : -1;
    return 1;
}

void graphClass::plotStock(plat::Graphics &g, double sx, double sy)
{
    const plat::Date now = plat::Clock::now();
    const plat::Date lastTrading = charts::latestTradingDay(now, grafEx, grafTitle);
    const int today = todayIndex(now, lastTrading);
    if (grafY.empty())
        return;

    const double ML = grafMarginLeft, MT = grafMarginTop, H = grafTickYHigh;
    const auto C = [&](int i) { return ML + at(grafX, i) * sx; };
    const auto R = [&](double v) { return std::floor((H - v) * sy) + MT; };
    const auto R2 = [&](double v) { return std::floor((H - v) * sy + MT); };
    const auto Y = [&](int i) { return at(grafY, i); };
    // The line's segments go to the painter together, up to each dot drawn
    // over them.
    std::vector<QLine> &segments = grafSegments;
    segments.clear();
    const auto flush = [&] {
        g.DrawLines(segments);
        segments.clear();
    };
    const auto dot = [&](double x, double y) {
        flush();
        g.setForeColor(kDot);
        g.FillOval(px(x), px(y), 3, 3);
        g.setForeColor(kLine);
    };
    const bool lineOnly = grafChoice == 0 || grafChoice == 4; // segments end a pixel short

    if (Y(0) != 0)
        dot(C(0), R(Y(0)));
    int d = 0;
    plat::Date current = now;
    for (int i = 0; i < charts::last(grafX); ++i) {
        if (i > 0 && Y(i - 1) == 0 && Y(i) != 0)
            dot(Y(i + 1) != 0 ? C(i) - 1 : C(i), R(Y(i)) - 1);
        if (Y(i + 1) != 0 && Y(i) != 0) {
            segments.emplace_back(pxCeil(C(i)), px(R(Y(i))), pxCeil(lineOnly ? C(i + 1) - 1 : C(i + 1)),
                                  px(R(Y(i + 1))));
            continue;
        }
        if (Y(i) != 0 && i != 0) {
            if (grafChoice == 3) {
                dot(C(i), R(Y(i)) - 1);
            } else {
                d = grafChoice == 0 ? 1 : grafChoice == 4 ? 2 : dotOffset(i, today, d, lastTrading);
                dot(std::ceil(C(i) - d), R(Y(i)) - 1);
            }
        }
        if ((i == today || i + 1 == today) && !grafU.empty() && refDate().Year() == now.Year()) {
            current = charts::latestTradingDay(current, grafEx, grafTitle);
            if (grafChoice == 2 && grafEx < 2 && (grafSize[0] > 1200 || grafSize[1] > 900))
                d = -1;
            if (charts::sameDay(charts::dateAt(at(grafDop, i + 1)), current))
                dot(std::ceil(C(i + 1) - d), R2(at(grafU, 0)) - 1);
        }
    }

    flush();
    const int lastY = charts::last(grafY);
    if (Y(lastY) != 0) {
        d = today == lastY ? 1 : 0;
        dot(C(charts::last(grafX)) - d, R2(Y(lastY)) - 1);
    }
    plotTodayQuote(g, sx, sy);
}

// Today's fetched quote in the year-to-date and one-month charts of the
// current year (and month).
void graphClass::plotTodayQuote(plat::Graphics &g, double sx, double sy)
{
    const plat::Date now = plat::Clock::now();
    if (grafU.empty() || refDate().Year() != now.Year())
        return;
    const double ML = grafMarginLeft, MT = grafMarginTop, H = grafTickYHigh;
    const auto R = [&](double v) { return std::floor((H - v) * sy) + MT; };
    const auto R2 = [&](double v) { return std::floor((H - v) * sy + MT); };
    const double price = at(grafU, 0), high = at(grafU, 2), low = at(grafU, 3);

    if (grafChoice == 3) {
        g.setForeColor(kDot);
        g.FillOval(px(ML + at(grafX, charts::last(grafX)) * sx), px(R2(price) - 1), 3, 3);
        g.setForeColor(kLine);
        return;
    }
    if (grafChoice <= 3 || refDate().Month() != now.Month())
        return;
    int t = -1;
    plat::Date day = now;
    day.setDate(now.Year(), now.Month(), 1);
    for (; day.Day() <= now.Day() && day.Month() == now.Month(); day = charts::dayAfter(day))
        if (charts::isTradingDay(day, grafEx, grafTitle))
            ++t;
    const double x = ML + t * sx;
    // The first and last trading days sit at the plot's ends, so their
    // ticks are narrower and not shifted.
    const bool edge = t == 1 || t == grafXSegment;
    const int width = t == 1 ? 4 : t == grafXSegment ? 3 : 5;
    g.setForeColor(kDot);
    g.FillOval(px(edge ? x : x - 1), px(R(price) - 1), 3, 3);
    g.setForeColor(kTick);
    g.FillOval(px(edge ? x : x - 2), px(R(low) - 1), width, 2);
    g.FillOval(px(edge ? x : x - 2), px(R(high) - 1), width, 2);
    g.setForeColor(kLine);
}

void graphClass::plotDayHighLow(plat::Graphics &g, double sx, double sy)
{
    g.setForeColor(kTick);
    if (grafH.empty())
        return;
    const double ML = grafMarginLeft, MT = grafMarginTop, H = grafTickYHigh;
    const auto C = [&](int i) { return ML + at(grafX, i) * sx; };
    const auto T = [&](double v) { return px(std::ceil((H - v) * sy) + MT); };
    // One tick per end of the range; a 0 is no value.
    const auto ticks = [&](double lo, double hi, double x, int width, bool filled) {
        for (double v : {lo, hi}) {
            if (v == 0)
                continue;
            if (filled)
                g.FillOval(px(x), T(v), width, 2);
            else
                g.DrawOval(px(x), T(v), width, 2);
        }
    };
    ticks(at(grafH, 0), at(grafL, 0), C(0), 4, true);
    for (int i = 1; i <= charts::last(grafX) - 1; ++i)
        ticks(at(grafH, i), at(grafL, i), C(i) - 2, 5, false);
    const int lastX = charts::last(grafX);
    ticks(at(grafH, charts::last(grafH)), at(grafL, charts::last(grafL)), C(lastX), 3, false);
}
