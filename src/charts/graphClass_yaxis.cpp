// The value side of the price chart: the price and volume grids with their
// labels, the turned scale captions and the tick marks. The price axis
// settles the bottom of the price scale first, and everything drawn after it
// maps prices with that bottom.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"

#include <algorithm>
#include <cmath>

using charts::px;
using charts::pxFloor;

namespace {

// The volume labels judge the screen that holds the main window.
bool mainScreenIsSmall()
{
    const int screen = std::clamp(globalStuff::whichscreen, 0, std::max(0, plat::ScreenCount() - 1));
    const QRect area = plat::ScreenAvailableRect(screen);
    return area.width() < 1200 || area.height() < 900;
}

} // namespace

QString graphClass::priceLabel(double price) const
{
    const QString text = plat::Format(price, grafTickYFormat);
    const QString sign = globalStuff::curSymbol.value(grafEx < 7 ? 0 : 2);
    return grafEx >= 7 ? text + sign : sign + text;
}

void graphClass::drawYAxis(plat::Graphics &g, double W, double P, double B, double S)
{
    const double ML = grafMarginLeft, MR = grafMarginRight, MT = grafMarginTop;
    const int TS = grafTickXTextsize;
    const double h = P / grafYSegment;
    const double v = ((B - S) + TS) / 4;
    double d = grafTickYHigh / grafYSegment;
    const double z = grafTickZHigh / 4.0;
    const double xR = ((grafChoice < 3 ? W - 4 : W) - MR) + (grafChoice == 3 ? 7 : 3);

    // A bottom above 0 is lowered by a fifth, twice when it is still high
    // above 0 relative to the top, so the line never sits on the floor.
    if (grafTickYLow != 0) {
        grafTickYLow = grafTickYLow - 0.2 * grafTickYLow;
        if (grafTickYLow < grafTickYHigh / 6) {
            grafTickYLow = grafTickYLow - 0.2 * grafTickYLow;
            if (grafTickYLow < 0.1)
                grafTickYLow = 0.01;
        }
        d = (grafTickYHigh - grafTickYLow) / grafYSegment;
    }

    g.setTextFont(grafTickYFont);
    g.setTextSize(grafTickYTextsize);
    g.setBold(false);
    const double labelRight = ML - priceLabelGap();
    for (int i = 0; i <= grafYSegment; ++i) {
        const double y = MT + i * h;
        g.setForeColor(grafYAxisColor);
        g.DrawLine(px(ML), px(y), px(xR), px(y));
        g.setForeColor(grafTickColor);
        const QString label = priceLabel(grafTickYHigh - i * d);
        g.DrawString(label, px(labelRight - g.StringWidth(label)), px(y + grafTickYTextsize / 2.0 - 2));
    }

    const bool small = mainScreenIsSmall();
    const bool longTop = plat::Str(grafTickZHigh).size() >= 7;
    for (int i = 0; i < 4; ++i) {
        g.setForeColor(grafYAxisColor);
        const int y = pxFloor((i * v + S) - TS);
        g.DrawLine(px(ML), y, px(xR), y);
        g.setForeColor(grafTickColor);
        g.setTextSize((longTop ? 8 : 9) - (small ? 1 : 0));
        g.setBold(true);
        const QString label = plat::Format(grafTickZHigh - i * z, grafTickXFormat);
        g.DrawString(label, px(labelRight - g.StringWidth(label)), pxFloor((i * v + S) - TS / 2.0) - 2);
    }
    const QString zero = plat::Format(0, grafTickXFormat);
    g.DrawString(zero, px(labelRight - g.StringWidth(zero)), pxFloor((4 * v + S) - TS / 2.0) - 5);
    g.setBold(false);
    g.setTextSize(grafTickYTextsize);

    g.DrawTurnedString(grafYScaleLabel, grafYScaleTextsize, px(P / 2 + MT), grafYScaleFont,
                       grafYScaleTextsize);
    const int volSize = longTop ? grafYScaleTextsize - 2 : grafYScaleTextsize;
    g.DrawTurnedString(grafZScaleLabel, small ? volSize - 3 : volSize,
                       px(((B - S) - TS) / 2 + MT + P + grafMarginBottom), grafYScaleFont, volSize);

    if (!grafTitle.isEmpty())
        drawYTicks(g, h, S, v);
}

void graphClass::drawYTicks(plat::Graphics &g, double h, double S, double v)
{
    const double ML = grafMarginLeft, MT = grafMarginTop;
    const double q = h / 4;
    g.setForeColor(grafTickColor);
    const auto mark = [&](int y, bool isLong) { g.DrawLine(px(ML - (isLong ? 10 : 5)), y, px(ML), y); };

    for (int k = 0; k <= grafYSegment - 1; ++k) {
        const double yk = MT + k * h;
        if (!grafMonths)
            mark(px(yk), true);
        mark(px(yk + q), false);
        mark(px(yk + 2 * q), true);
        mark(px(yk + 3 * q), false);
    }
    if (grafMonths)
        return;
    mark(px(MT + grafYSegment * h), true);

    const int TS = grafTickXTextsize;
    mark(px(S - TS), true);
    mark(pxFloor((v + S) - TS), false);
    mark(pxFloor((2 * v + S) - TS), true);
    mark(pxFloor((3 * v + S) - TS), false);
    mark(pxFloor((4 * v + S) - TS) - 2, true);
}
