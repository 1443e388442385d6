// The stochastic panel: a fixed 0 to 100 scale, the month axis with one
// tick per trading day, and the %K and %D lines of the chosen variants.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QLine>
#include <QList>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using charts::px;

namespace {

const QColor kLine(0x07, 0x00, 0xC1);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kSlowD(0x0A, 0x90, 0x04);
const QColor kFullK(0x00, 0x9F, 0xAB);
const QColor kFullD(0x5E, 0x5E, 0x5E);

QString numberText(double value, const QString &format)
{
    return format.isEmpty() ? plat::Str(value) : plat::Format(value, format);
}

QString monthName(const QString &month)
{
    const int m = month.toInt();
    if (m < 1 || m > int(globalStuff::monthDays.size()))
        return {};
    return globalStuff::monthDays[size_t(m - 1)].value(0);
}

} // namespace

// The plot's geometry, shared by the axis and the lines of one call.
struct graphClass::StochGeometry {
    double mL, mT, mB, mR, PW, PH;
    int k;
    double X(const graphClass &r, int i) const { return std::ceil(mL + r.grafX[size_t(i)] * PW / k); }
    int y(double v) const { return px(std::ceil((100.0 - v) * PH / 102.0) + mT); }
    int yB() const { return px(PH + mT); }
    // The month's name below the plot, three letters, from `left` as far
    // as the panel's right edge lets it: one that would pass the edge ends
    // a pixel inside it, whole, rather than losing its last letters.
    void drawMonthName(plat::Graphics &g, const QString &month, double left) const
    {
        const QString name = monthName(month).left(3);
        const double edge = mL + PW + mR - 1;
        g.DrawString(name, px(std::min(left, edge - g.StringWidth(name))), px(yB() + mB));
    }
};

void graphClass::drawStoch(plat::Graphics &g, double width, double height)
{
    const double W = width;
    g.setPenWidth(1);
    grafTickYHigh = 100;
    if (!grafTitle.isEmpty()) {
        grafMarginTop = grafTitleTextsize * 1.3;
    } else {
        g.setTextSize(grafTickYTextsize);
        g.setTextFont(grafTickYFont);
        grafMarginTop = g.StringHeight(plat::Str(grafTickYHigh), px(W - grafMarginLeft - grafMarginRight)) / 2.0;
    }
    grafMarginBottom = grafXScaleTextsize;
    g.setTextSize(grafTickYTextsize);
    grafMarginLeft = grafYScaleTextsize * 1.4 + 1.4 * g.StringWidth(numberText(grafTickYHigh, grafTickYFormat)) + 4;
    grafMarginRight = g.StringWidth(numberText(grafTickXHigh, grafTickXFormat)) / 2.0 + 1;

    const double mL = grafMarginLeft, mT = grafMarginTop, mR = grafMarginRight;
    const double PH = height - grafMarginBottom;
    const int rx = px(mL), ry = px(mT), rw = px(W - mL - mR + 4), rh = px(PH);
    g.setForeColor(grafBackgroundColor);
    g.FillRect(rx, ry, rw, rh);
    fillSurround(g, QRegion(rx, ry, rw, rh));
    drawStochY(g, W, PH);
    if (!noStoch) {
        plotStoch(g, W - mL - mR, PH);
    } else {
        const QString text = QStringLiteral("Not enough data available to compute the Stochastic Chart");
        g.setTextSize(11);
        g.DrawString(text, px(W / 2 - g.StringWidth(text) / 2.0 - 5), px(PH / 2));
    }
    g.setPenWidth(1);
    g.setForeColor(grafBordercolor);
    g.DrawRect(rx, ry, rw, rh);
    drawTitle(g, px(W - mL - mR));
}

// 16 ticks on the left edge, four per quarter, grid lines at 75, 50 and 25.
void graphClass::drawStochY(plat::Graphics &g, double width, double height)
{
    const double mL = grafMarginLeft, mT = grafMarginTop, mR = grafMarginRight;
    const double PH = height, q = PH / 4, e = PH / 16;
    g.setTextFont(grafTickYFont);
    g.setTextSize(grafTickYTextsize);
    g.setForeColor(grafTickColor);
    g.setTextSize(9);
    g.setBold(true);
    const auto tick = [&](double y) { g.DrawLine(px(mL - 2), px(y), px(mL + 2), px(y)); };
    for (int i = 0; i <= 3; ++i)
        tick(mT + i * e);
    for (int j = 1; j <= 3; ++j) {
        const double y = std::floor(j * q) + mT;
        g.setForeColor(grafYAxisColor);
        g.DrawLine(px(mL), px(y), px(width - mR + 2), px(y));
        g.setForeColor(grafTickColor);
        for (int k = 0; k <= 3; ++k)
            tick(y + k * e);
    }
    const auto label = [&](int value, double y) {
        const QString t = plat::Str(value);
        g.DrawString(t, px(mL - g.StringWidth(t) - 2), px(y));
    };
    g.DrawString(QStringLiteral("100"), 0, px(mT + 6));
    label(0, mT + PH);
    for (int j = 1; j <= 3; ++j)
        label(100 - 25 * j, std::floor(j * q) + mT + 4);
}

// The lines' segments gathered while the loop walks the points and drawn as
// polylines, one per run of joined segments of one series in one colour,
// with the ticks in their colours: a few draw calls and pen changes instead
// of one of each per segment. A month line first draws what was gathered,
// so the lines before it lie under it and the ones after it over it, as
// when each segment was drawn in turn. `colour` follows the pen as the
// segments would have set it.
struct graphClass::StochStrokes {
    struct Stroke {
        QColor colour;
        const std::vector<double> *series;
        QPolygon points;
    };
    QColor colour;
    std::vector<Stroke> strokes;
    std::vector<std::pair<QColor, QList<QLine>>> ticks;

    void tick(const QLine &line)
    {
        if (ticks.empty() || ticks.back().first != colour)
            ticks.push_back({colour, {}});
        ticks.back().second << line;
    }
    void segment(const QColor &c, const std::vector<double> &series, QPoint from, QPoint to)
    {
        for (Stroke &s : strokes) {
            if (s.colour != c || s.series != &series)
                continue;
            const qsizetype n = s.points.size();
            // The same segment again (the fast and the slow line share
            // their red %D): drawn once.
            if (n >= 2 && s.points[n - 2] == from && s.points[n - 1] == to)
                return;
            if (s.points[n - 1] == from) {
                s.points << to;
                return;
            }
        }
        strokes.push_back({c, &series, QPolygon{from, to}});
    }
    // The lines are one pixel wide, so they go straight to the painter with
    // the pen the colour sets.
    void flush(plat::Graphics &g)
    {
        for (const auto &[c, lines] : ticks) {
            g.setForeColor(c);
            g.painter().drawLines(lines);
        }
        for (const Stroke &s : strokes) {
            if (g.ForeColor() != s.colour)
                g.setForeColor(s.colour);
            g.painter().drawPolyline(s.points);
        }
        ticks.clear();
        strokes.clear();
        if (g.ForeColor() != colour)
            g.setForeColor(colour);
    }
};

void graphClass::plotStoch(plat::Graphics &g, double width, double height)
{
    const int n = int(grafY.size()) - 1;
    const int k = int(grafX.size()) - 1;
    if (n < 1 || k < 1 || grafDays.size() <= n)
        return;
    const StochGeometry geo{grafMarginLeft, grafMarginTop, grafMarginBottom, grafMarginRight, width, height, k};
    const double Xend = geo.X(*this, k);
    const int yB = geo.yB();
    QString month = grafDays.at(0).left(2);
    bool january = true;
    StochStrokes strokes{g.ForeColor(), {}, {}};

    for (int i = 0; i < n; ++i) {
        const double x = geo.X(*this, i);
        const QString m = grafDays.at(i).left(2);
        if (m != month) {
            month = m;
            strokes.flush(g);
            drawStochMonth(g, geo, x, Xend, grafDays.at(i), january);
            strokes.colour = g.ForeColor();
        }
        strokes.tick(QLine(px(x), yB - 4, px(x), yB - 1));
        if (i != n - 1)
            drawStochSegments(strokes, geo, i);
    }
    strokes.flush(g);
    drawStochLastPoint(g, geo, n, month, january);
}

// A month line at the month's first point, red for January with the year
// beside it, and the month's name beside the line.
void graphClass::drawStochMonth(plat::Graphics &g, const StochGeometry &geo, double x, double Xend,
                                const QString &day, bool &january)
{
    const QString m = day.left(2);
    const int yB = geo.yB();
    g.setForeColor(m == QLatin1String("01") ? kRed : grafXAxisColor);
    g.DrawLine(px(x), px(geo.mT), px(x), px(yB + geo.mB));
    g.setForeColor(kLine);
    if (m == QLatin1String("01")) {
        const QString year = QLatin1Char('\'') + day.right(2);
        g.DrawString(year, x + g.StringWidth(year) < Xend ? px(x + 1) : px(x - 14), yB - 2);
        january = false;
    }
    geo.drawMonthName(g, m, x + 1);
}

// The loop's segments from point i: each variant from the first point its
// averages are more than seeds. The fast line's %K takes the pen's colour
// as the segments before left it.
void graphClass::drawStochSegments(StochStrokes &strokes, const StochGeometry &geo, int i) const
{
    const QPoint a(px(geo.X(*this, i)), 0), b(px(geo.X(*this, i + 1)), 0);
    const auto segment = [&](const QColor &c, const std::vector<double> &s) {
        strokes.segment(c, s, QPoint(a.x(), geo.y(charts::at(s, i))), QPoint(b.x(), geo.y(charts::at(s, i + 1))));
    };
    if (grafCB[0]) {
        segment(strokes.colour, grafY);
        if (i >= 2) {
            segment(kRed, grafH);
            strokes.colour = kLine;
        }
    }
    if (grafCB[1] && i >= 2) {
        segment(kRed, grafH);
        segment(kSlowD, grafZ);
        strokes.colour = kLine;
    }
    if (grafCB[2] && i >= 1) {
        if (i >= 2)
            segment(kFullK, grafH);
        segment(kFullD, grafU);
        strokes.colour = kLine;
    }
}

// The last point: a new month there gets its name (and a first January
// its year) without a line; then the last segment of every chosen variant,
// full, slow and fast in that order.
void graphClass::drawStochLastPoint(plat::Graphics &g, const StochGeometry &geo, int n, const QString &month,
                                    bool january)
{
    const double x = geo.X(*this, n);
    const int yB = geo.yB();
    const QString m = grafDays.at(n).left(2);
    if (m != month) {
        if (m == QLatin1String("01") && january) {
            const QString year = QLatin1Char('\'') + grafDays.at(n).right(2);
            if (geo.X(*this, geo.k - 1) < x + g.StringWidth(year) + 1)
                g.DrawString(year, px(x - 14), yB - 2);
        }
        geo.drawMonthName(g, m, x - 4);
    }
    g.DrawLine(px(x), yB - 4, px(x), yB - 1);

    const auto last = [&](const std::vector<double> &s, const QColor &c) {
        g.setForeColor(c);
        const int e = int(s.size()) - 1;
        g.DrawLine(px(geo.X(*this, n - 1)), geo.y(charts::at(s, e - 1)), px(x), geo.y(charts::at(s, e)));
    };
    if (grafCB[2]) {
        last(grafH, kFullK);
        last(grafU, kFullD);
    }
    if (grafCB[1]) {
        last(grafH, kRed);
        last(grafZ, kSlowD);
    }
    if (grafCB[0]) {
        last(grafH, kRed);
        last(grafY, kLine);
    }
}
