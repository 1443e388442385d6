// The renderer's drawing entry: margins, frame, the order of the drawing
// steps, and the scales the plots are called with.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

using charts::px;

graphClass::graphClass() = default;

plat::Date graphClass::refDate() const
{
    // The canvas always sets the chart's date; a renderer used on its own
    // without one draws as of 1904.
    return grafDate.value_or(plat::Date(1904, 1, 1));
}

// Margins come from the renderer's own settings at every drawing, so a
// caller that changes text sizes, formats or the scale tops gets matching
// margins next time.
void graphClass::computeMargins(plat::Graphics &g, double W)
{
    if (!grafTitle.isEmpty()) {
        grafMarginTop = grafTitleTextsize * 1.3;
    } else {
        g.setTextSize(grafTickYTextsize);
        g.setTextFont(grafTickYFont);
        grafMarginTop = g.StringHeight(plat::Str(grafTickYHigh),
                                       px(W - grafMarginLeft - grafMarginRight)) / 2.0;
    }
    grafMarginBottom = grafTickXTextsize * 1.3 + grafXScaleTextsize * 1.3;
    g.setTextSize(grafTickYTextsize);
    grafMarginLeft = grafYScaleTextsize * 1.4
        + g.StringWidth(plat::Format(grafTickYHigh, grafTickYFormat)) * 1.4;
    // The price caption reads upwards centred grafYScaleTextsize pixels in
    // from the left edge; the price labels end priceLabelGap() before the
    // plot. Where the widest label, the top one, would reach into the
    // caption (in the days mode, whose labels stand 8 pixels further left),
    // the margin grows until the label clears it.
    if (!grafYScaleLabel.isEmpty()) {
        QFont caption = g.font();
        caption.setPixelSize(grafYScaleTextsize);
        caption.setBold(false);
        const double captionRight = grafYScaleTextsize + QFontMetrics(caption).height() / 2.0;
        const double labelLeft = grafMarginLeft - priceLabelGap() - g.StringWidth(priceLabel(grafTickYHigh));
        if (labelLeft < captionRight + 1)
            grafMarginLeft += captionRight + 1 - labelLeft;
    }
    grafMarginRight = g.StringWidth(plat::Format(grafTickXHigh, grafTickXFormat)) / 2.0 + 1;
}

// The plot area and the volume band, filled or outlined. The year to date
// reaches 8 pixels beyond the plot width for its last day; the one-month
// chart 3 (fill) or 4 (outline) for its last day's line.
std::array<QRect, 2> graphClass::frameRects(double W, double H, double T, bool outline) const
{
    const double ML = grafMarginLeft, MR = grafMarginRight, MT = grafMarginTop, MB = grafMarginBottom;
    const double e = grafChoice < 3 ? 0 : grafChoice == 3 ? 8 : (outline ? 4 : 3);
    const int width = px(W - ML - MR + e);
    return {QRect(px(ML), px(MT), width, px(outline ? H - MT - MB + 1 : H - MB - MT)),
            QRect(px(ML), px(H - grafTickXTextsize), width, px(T - H + grafTickXTextsize))};
}

void graphClass::drawFrame(plat::Graphics &g, double W, double H, double T, bool outline)
{
    for (const QRect &r : frameRects(W, H, T, outline)) {
        if (outline)
            g.DrawRect(r.x(), r.y(), r.width(), r.height());
        else
            g.FillRect(r.x(), r.y(), r.width(), r.height());
    }
}

void graphClass::fillSurround(plat::Graphics &g, const QRegion &inside)
{
    if (grafSurround.style() == Qt::NoBrush)
        return;
    const QRegion outside = QRegion(0, 0, g.Width(), g.Height()).subtracted(inside);
    for (const QRect &r : outside)
        g.painter().fillRect(r, grafSurround);
}

void graphClass::drawGraph(plat::Graphics &g, double W, double H, double T)
{
    g.setPenWidth(1);
    T = T - 1;
    computeMargins(g, W);
    const double Wp = W - grafMarginLeft - grafMarginRight;
    const double Hp = H - grafMarginTop - grafMarginBottom;

    g.setForeColor(grafBackgroundColor);
    drawFrame(g, W, H, T, false);
    const auto [plot, band] = frameRects(W, H, T, false);
    fillSurround(g, QRegion(plot).united(band));

    if (grafMonths)
        grafMonthLabel = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                          QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                          QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                          QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

    if (grafChoice == 3) {
        plotJanWidth();
        drawXAxisDoY(g, Wp, H, T);
    } else {
        if (grafChoice < 3)
            drawXAxisNoDays();
        drawXAxis(g, Wp, H, T);
    }
    // May lower grafTickYLow; everything after maps prices with it.
    drawYAxis(g, W, Hp, T, H);
    drawTitle(g, px(Wp));

    g.setForeColor(grafPlotColor);
    drawHighLow(g, H - grafMarginBottom);
    drawCostTarget(g, W - grafMarginRight, Hp);
    drawFlag(g, W);
    drawTableNoteInfo(g, px(W), px(Hp - 1));
    plotLine(g, Wp, Hp, T);

    g.setPenWidth(1);
    g.setForeColor(grafBordercolor);
    drawFrame(g, W, H, T, true);

    if (grafMouse) {
        if (grafMouseFormat == QLatin1String("###"))
            drawMouseVol(g, W, H, T);
        else
            drawMouseStock(g, W, H);
    }
}

void graphClass::plotLine(plat::Graphics &g, double Wp, double Hp, double T)
{
    // A single day (or none) has no day width: nothing is plotted, and no
    // scale is worked out that would divide by zero.
    if (grafTickXHigh == 0 && grafTickXLow == 0)
        return;

    double xs;
    const double n = charts::last(grafX);
    if (!grafMonths)
        xs = Wp / (grafTickXHigh - grafTickXLow);
    else if (grafXSegment >= 12.0 && grafChoice < 3)
        xs = (Wp - 3) / n; // the last day 3 pixels inside the plot
    else if (grafChoice == 3)
        xs = (Wp + 2) / n; // inside the 8 extra pixels of this frame
    else
        xs = Wp / n;

    const double P = Hp + grafMarginTop + grafMarginBottom;
    const double ys = Hp / (grafTickYHigh - grafTickYLow);

    if (!grafMonths)
        plotDayHighLow(g, xs, ys);
    plotStock(g, xs, ys);
    const double zs = (T - P) / grafTickZHigh;
    plotVolume(g, xs, zs, P, T);
}

void graphClass::plotJanWidth()
{
    grafJanWidth = grafNote.isNull() ? 43 : 60;
}

int graphClass::iconShift() const
{
    if (grafChoice < 3)
        return -4;
    if (grafChoice == 3)
        return 4;
    if (!grafY.empty())
        return 5;
    if (grafSize[0] < 1200 || grafSize[1] < 900)
        return 2;
    return grafSize[2] > 800 ? 0 : 2;
}
