#include "controls/Tab.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QPolygon>
#include <initializer_list>
#include <utility>

namespace {

// Hook icons are given as offsets from the icon's origin: x from the tab's
// working left edge, y from the middle of the tab's height.
using Offsets = std::initializer_list<std::pair<int, int>>;

QPolygon iconPoints(int left, double middle, Offsets offsets)
{
    QPolygon points;
    for (const auto &[dx, dy] : offsets)
        points << QPoint(left + dx, plat::ToInt32(middle + dy));
    return points;
}

void iconLine(plat::Graphics &g, int left, double middle, int dx1, int dy1, int dx2, int dy2)
{
    g.DrawLine(left + dx1, plat::ToInt32(middle + dy1), left + dx2, plat::ToInt32(middle + dy2));
}

} // namespace

Tab::Tab(const QString &label, const QVariant &id, const QVariant &content) : TabLabel(label, id, content)
{
}

int Tab::getMinWidth(plat::Graphics &g)
{
    applyTextStyle(g, labelBold);
    // A label of one or two letters would make a tab hardly wider than its
    // rounded corners.
    if (label.size() <= 2)
        label = QLatin1Char(' ') + label + QLatin1Char(' ');
    labelMinWidth = 12 + textWidth(g, label, labelBold);
    if (labelClose)
        labelMinWidth += 12;
    if (labelHook)
        labelMinWidth += 16;
    return labelMinWidth;
}

void Tab::draw(plat::Graphics &g, int x, int baseline, bool separator, bool first, bool last)
{
    const int w = labelMinWidth, h = g.Height();
    g.setForeColor(labelBackgroundColor());
    if (first || last) {
        // Only the ends of the shown row get rounded corners.
        g.FillRoundRect(x, 0, w, h - 1, 12, 12);
        if (first && !last)
            g.FillRect(x + w - 10, 0, 10, h - 1);
        else if (last && !first)
            g.FillRect(x, 0, 8, h - 1);
    } else {
        g.FillRect(x, 0, w, h - 1);
    }

    g.setForeColor(labelColor());
    const bool bold = labelSize == 11 && labelBackgroundColor() == labelSelectedBackgroundColor;
    applyTextStyle(g, bold);
    labelLeftEdge = x;
    drawLabel(g, x, baseline, first);
    if (labelClose)
        drawCloseBox(g, bold);
    if (separator) {
        g.setForeColor(QColor(QRgb(0x000000)));
        g.DrawLine(x + w - 1, 0, x + w - 1, h - 1);
    }
}

void Tab::drawLabel(plat::Graphics &g, int x, int baseline, bool first)
{
    if (!labelHook) {
        g.DrawString(label, x + 6, baseline);
        labelLeftEdge = x - 1;
        return;
    }
    labelLeftEdge = x + 4;
    // The star and the page stand a pixel further right on the first tab.
    if (first && (labelHookChoice == 0 || labelHookChoice == 2))
        labelLeftEdge += 1;
    drawHookIcon(g);
    g.setForeColor(labelColor());
    labelLeftEdge += 9;
    g.DrawString(label, labelLeftEdge + 6, baseline);
    labelLeftEdge += 1;
}

void Tab::drawHookIcon(plat::Graphics &g)
{
    if (labelHookChoice < 0 || labelHookChoice > 2)
        return;
    // The icon is drawn pixel by pixel in opaque colours, in the pen the
    // tab finds (the close box before it leaves a wider one): it is kept as
    // a picture of its own, made again when its look changes, and laid over
    // the tab. It reaches from a little left of labelLeftEdge.
    constexpr int kMargin = 4, kWidth = 24;
    QPainter &painter = g.painter();
    const int pen = painter.pen().width();
    m_hookIcon.draw(painter, QPoint(labelLeftEdge - kMargin, 0), {labelHookChoice, labelHookHilite, pen},
        QSize(kWidth, g.Height()), [&](plat::Graphics &icon) {
            icon.setPenWidth(pen);
            drawHook(icon, kMargin);
        });
}

void Tab::drawHook(plat::Graphics &g, int left) const
{
    const QColor paper(QRgb(0xFFF63E));
    const QColor ink(QRgb(labelHookHilite ? 0x7D4F28 : 0xE7BB8B));
    switch (labelHookChoice) {
    case 0:
        drawStar(g, QColor(QRgb(labelHookHilite ? 0xF30D1A : 0xF6ADA8)), left);
        break;
    case 1:
        drawNote(g, paper, ink, QColor(QRgb(labelHookHilite ? 0x28FD4A : 0xC3FFD0)), left);
        break;
    case 2:
        drawPage(g, paper, ink, left);
        break;
    default:
        break;
    }
}

void Tab::drawCloseBox(plat::Graphics &g, bool bold)
{
    g.setForeColor(QColor(QRgb(labelCloseHilite ? 0x000000 : 0xC0C0C0)));
    // The disc begins four pixels after the label's end, as the notebook's
    // discs do: a letter that reaches the end of its advance ("V") keeps
    // clear of it. It stays inside the part of the tab a click closes.
    const double c = labelLeftEdge + 8 + textWidth(g, label, bold);
    const double t = (g.Height() - 10) / 2.0;
    g.FillOval(plat::ToInt32(c + 3), plat::ToInt32(t - 1), 11, 11);
    // The pen stays 2 wide: what is drawn after the box on the same
    // Graphics, this tab's separator included, is drawn with it.
    g.setPenWidth(2);
    g.setForeColor(QColor(QRgb(0xFFFFFF)));
    g.DrawLine(plat::ToInt32(c + 5), plat::ToInt32(t + 1), plat::ToInt32(c + 10), plat::ToInt32(t + 7));
    g.DrawLine(plat::ToInt32(c + 5), plat::ToInt32(t + 7), plat::ToInt32(c + 10), plat::ToInt32(t + 1));
}

void Tab::drawStar(plat::Graphics &g, const QColor &color, int left)
{
    g.setForeColor(color);
    const QPolygon star = iconPoints(left, g.Height() / 2.0,
        {{6, -7}, {8, -2}, {11, -3}, {7, 0}, {10, 5}, {5, 2}, {0, 5}, {3, 0}, {0, -3}, {4, -2}});
    g.DrawPolygon(star);
    g.FillPolygon(star);
}

void Tab::drawPage(plat::Graphics &g, const QColor &paper, const QColor &ink, int left)
{
    const double middle = g.Height() / 2.0;
    const int top = plat::ToInt32(middle - 6);
    g.setForeColor(paper);
    g.FillRect(left, top, 11, 11);
    g.setForeColor(ink);
    g.DrawRect(left, top, 11, 11);
    iconLine(g, left, middle, 5, -6, 5, 4);
    for (int dy : {-4, -2, 0, 2}) {
        iconLine(g, left, middle, 0, dy, 4, dy);
        iconLine(g, left, middle, 7, dy, 10, dy);
    }
}

void Tab::drawNote(plat::Graphics &g, const QColor &paper, const QColor &ink, const QColor &accent, int left)
{
    const double middle = g.Height() / 2.0;
    g.setForeColor(paper);
    g.FillPolygon(iconPoints(left, middle, {{1, -5}, {10, -5}, {10, 1}, {6, 5}, {1, 5}}));
    g.setForeColor(ink);
    static const int kLines[][4] = {
        {0, -6, 0, 5}, {0, -6, 10, -6}, {10, -6, 10, 1}, {0, 5, 6, 5},         // the sheet
        {6, 5, 6, 3}, {6, 3, 8, 3}, {8, 3, 8, 1}, {8, 1, 10, 1},               // the fold
        {2, -4, 6, -4}, {2, -2, 8, -2}, {2, 0, 4, 0}, {5, 0, 7, 0}, {2, 2, 4, 2}, // the text
    };
    for (const auto &l : kLines)
        iconLine(g, left, middle, l[0], l[1], l[2], l[3]);
    g.setForeColor(accent);
    g.FillPolygon(iconPoints(left, middle, {{10, -7}, {13, -4}, {10, -1}, {7, -4}, {9, -7}}));
}
