// The read-outs a click leaves on the chart: the price or the volume at the
// clicked height in a pale yellow rounded box beside the pointer.
//
// Both work the value out with formulas of their own, not by inverting the
// plots' mappings, so the value shown may differ a little from the label
// the axis gives at that height. The side of the pointer the box takes
// depends only on the turning point and the half-range test; near the plot's
// edges the box is not moved back inside.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

using charts::px;

namespace {
const QColor kBoxFill(0xFF, 0xFF, 0xEE);
const QColor kBoxText(0x00, 0x00, 0x00);
} // namespace

// The box around a text of height h whose baseline starts at (x, y).
void graphClass::drawReadOutBox(plat::Graphics &g, const QString &text, double x, double y, double h)
{
    const int bx = px(x - 3), by = px(y - h + 1);
    const int bw = px(g.StringWidth(text) + 8.0), bh = px(h * 1.3);
    g.setForeColor(kBoxFill);
    g.FillRoundRect(bx, by, bw, bh, 12, 12);
    g.setForeColor(kBoxText);
    g.DrawRoundRect(bx, by, bw, bh, 12, 12);
    g.DrawString(text, px(x), px(y), 0, false);
}

void graphClass::drawMouseVol(plat::Graphics &g, double W, double H, double T)
{
    g.setTextSize(grafMouseTextsize);
    g.setTextFont(grafMouseTextFont);
    const double ML = grafMarginLeft, MR = grafMarginRight, MT = grafMarginTop;
    const double mx = grafMouseXY[0][0], my = grafMouseXY[0][1];
    const double hx = grafTickXHigh / 2.0, hz = grafTickZHigh / 2.0;
    const double p = (W - ML - MR) / grafTickXHigh;
    // The volume axis's scale, over the band from its top edge to T.
    const double r = (T + grafTickXTextsize - H) / grafTickZHigh;
    const double v = (T + MT - my) / r;
    const QString text = plat::Format(v, grafMouseFormat);
    const double a = mx / p < hx
        ? g.StringWidth(plat::Format(mx / r, grafMouseFormat)) + ML - MR - 12
        : ML - 6 - g.StringWidth(text);
    const double h = g.StringHeight(text, px(W - ML - MR));
    const double b = v > hz ? 2 * h - 20 : 10 - 2 * h;
    drawReadOutBox(g, text, mx + a, my + b, h);
}

void graphClass::drawMouseStock(plat::Graphics &g, double W, double H)
{
    g.setTextSize(grafMouseTextsize);
    g.setTextFont(grafMouseTextFont);
    const double ML = grafMarginLeft, MR = grafMarginRight, MT = grafMarginTop, MB = grafMarginBottom;
    const double mx = grafMouseXY[0][0], my = grafMouseXY[0][1];
    const QString &m = grafMouseFormat;
    const double Wp = W - ML - MR;
    const double p = Wp / grafTickXHigh;
    // The three-year chart turns the box to the left side early.
    const double L = grafChoice == 2 ? 3.0 : grafTickXHigh / 2.0;
    const double range = grafTickYHigh - grafTickYLow;
    const double ys = (H - MT - MB - 1) / range;
    const double r = (H - MT - my) / ys;
    const QString t = plat::Format(r + grafTickYLow, m);
    const double a = mx / p < L ? g.StringWidth(plat::Format(my / ys, m)) + ML - MR - 12
                                : ML - g.StringWidth(t) - 6;
    const double h = g.StringHeight(plat::Format(r, m), px(Wp));
    const double b = r > range / 2 ? 2 * h - 20 : 8 - 2 * h;
    // Pence follow the price; every other market's sign goes before it.
    const QString s = grafEx < 7 ? globalStuff::curSymbol.value(0) + t : t + globalStuff::curSymbol.value(2);
    drawReadOutBox(g, s, mx + a, my + b, h);
}
