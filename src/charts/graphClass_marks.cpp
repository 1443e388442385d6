// The period's high and low in the price panel's top left corner, and the
// dotted lines at the purchase cost, the low line below it and the target.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <array>
#include <cmath>
#include <vector>

using charts::px;

namespace {
const QColor kCost(0x88, 0x88, 0x88);
const QColor kLowLine(0xA9, 0x2F, 0x35);
const QColor kTarget(0x00, 0xFF, 0x00);
const QColor kText(0x00, 0x00, 0x00);

// The fraction below the cost at which the low line lies, by the
// preference; 0 for no low line.
double lowLineFraction(int setting)
{
    switch (setting) {
    case 1: return 0.05;
    case 2: return 0.075;
    case 3: return 0.1;
    case 4: return 0.125;
    default: return 0.0;
    }
}
} // namespace

void graphClass::drawHighLow(plat::Graphics &g, double)
{
    const double high = charts::at(grafHighLow, 0), low = charts::at(grafHighLow, 1);
    if (high == 0 || low == 0)
        return;
    // The face stays the title's: only weight, size and colour change.
    g.setBold(false);
    g.setTextSize(grafTickXTextsize);
    g.setForeColor(kText);
    const QString highText = QStringLiteral("High: ") + plat::Format(high, grafTickYFormat);
    const QString lowText = QStringLiteral("Low: ") + plat::Format(low, grafTickYFormat);
    const int y = px(grafMarginTop + 15);
    g.DrawString(highText, px(grafMarginLeft + 8), y);
    g.DrawString(lowText, px(grafMarginLeft + g.StringWidth(highText) + 8 + g.StringWidth(QStringLiteral("Low: "))),
                 y);
}

void graphClass::drawCostTarget(plat::Graphics &g, double X, double P)
{
    const double scale = P / (grafTickYHigh - grafTickYLow);
    // The scaled distance below the top is rounded up, as the price labels'.
    const auto row = [&](double price) { return px(std::ceil((grafTickYHigh - price) * scale) + grafMarginTop); };
    const double target = std::fabs(grafTarget);
    if (grafCost == 0 && target == 0)
        return;
    const double fraction = lowLineFraction(globalStuff::setgraphlow);
    const int costRow = row(grafCost), lowRow = row(grafCost - grafCost * fraction), targetRow = row(target);
    const double xE = grafChoice < 3 ? X - 3 : X;
    const int step = grafMonths ? 6 : 5;
    // Dots of a line sit a column apart and never touch each other, so the
    // cost dots, then the low line's, then the target's, each filled at once,
    // show what column by column would: where two lines meet the later one.
    // A dot is a 2 by 2 oval, which fills its box.
    std::array<std::vector<QRect>, 3> &dots = grafMarkDots;
    for (auto &d : dots)
        d.clear();
    for (int x = px(grafMarginLeft + 3); x <= xE + 3; x += step) {
        if (grafCost != 0) {
            dots[0].emplace_back(x, costRow, 2, 2);
            if (fraction != 0)
                dots[1].emplace_back(x, lowRow, 2, 2);
        }
        if (target != 0)
            dots[2].emplace_back(x, targetRow, 2, 2);
    }
    const QColor colours[] = {kCost, kLowLine, kTarget};
    for (size_t i = 0; i < dots.size(); ++i)
        if (!dots[i].empty()) {
            g.setForeColor(colours[i]);
            g.FillRects(dots[i]);
        }
}
