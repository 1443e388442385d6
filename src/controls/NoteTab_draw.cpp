// Drawing one notebook tab: the rounded body, its label on one or two lines
// with the hot-key letter upper-cased and underlined, and the close disc.

#include "controls/NoteTab.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

namespace {

// Where the hot-key letter lies and the text before it on its line.
struct HotKey {
    int position = 0; // 1-based in the label, 0 for none
    QString letter;
    QString prefix;
    bool onLine2 = false;
};

HotKey findHotKey(const NoteTab &tab)
{
    HotKey key;
    if (!tab.labelHotKey)
        return key;
    key.letter = KeyName(*tab.labelHotKey).toUpper();
    // A letter the label does not hold is no caller's wish; nothing is marked.
    key.position = key.letter.isEmpty() ? 0 : plat::InStr(tab.label, key.letter);
    if (key.position > 0)
        key.prefix = tab.label.left(key.position - 1);
    return key;
}

// The x of a text of width w on a tab of width W.
double textX(const NoteTab &tab, int W, double w)
{
    const int closeAllowance = tab.labelClose ? 0 : 10;
    if (tab.labelSpiral)
        return tab.labelActive ? (W + 18 - w) / 2 : W - 10 + closeAllowance - w;
    return tab.labelActive ? (W + 6 - w) / 2 : 10;
}

// The underline's two ends, from the x of the text that holds the letter,
// the width of the text before it and the letter's width.
std::pair<double, double> underlineEnds(const NoteTab &tab, bool twoLines, double X, double P, double K)
{
    if (tab.labelSpiral && tab.labelActive)
        return {X + P + 1, X + P + K - (twoLines ? 1 : 2)};
    if (tab.labelSpiral)
        return {X + P + (twoLines ? 1 : 0), X + P + K - 1};
    return {X + P - 1, X + P + K - 2};
}

void drawCloseBox(plat::Graphics &g, const NoteTab &tab, int baseline)
{
    const int W = tab.labelMinWidth;
    g.setForeColor(tab.labelCloseHilite ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
    g.FillOval(W - 7, baseline - 10, 11, 11);
    g.setPenWidth(2);
    g.setForeColor(Qt::white);
    g.DrawLine(W - 5, baseline - 8, W, baseline - 2);
    g.DrawLine(W - 5, baseline - 2, W, baseline - 8);
    g.setPenWidth(1);
}

} // namespace

void NoteTab::draw(plat::Graphics &g, int top, int baseline) const
{
    const int W = labelMinWidth, H = labelHeight;
    const int x0 = labelSpiral ? 8 : 0;
    g.setForeColor(labelBackgroundColor());
    g.FillRoundRect(x0, top, W, H, 12, 12);
    g.setForeColor(Qt::black);
    g.DrawRoundRect(x0, top, W, H, 12, 12);

    g.setForeColor(labelColor());
    applyTextStyle(g, labelBold);
    const auto width = [&](const QString &text) { return textWidth(g, text, labelBold); };

    HotKey key = findHotKey(*this);
    QString shown = label;
    if (key.position > 0)
        shown[key.position - 1] = shown.at(key.position - 1).toUpper();

    double X = 0, underlineY = baseline + 3;
    const bool split = twoLines();
    if (!split) {
        X = textX(*this, W, width(shown));
        g.DrawString(shown, plat::ToInt32(X), baseline);
    } else {
        const LabelLines lines = SplitLabel(label, shown);
        const double third = H / 3.0;
        const double x1 = textX(*this, W, width(lines.line1));
        const double x2 = textX(*this, W, width(lines.line2));
        g.DrawString(lines.line1, plat::ToInt32(x1), baseline + 3);
        g.DrawString(lines.line2, plat::ToInt32(x2), plat::ToInt32(baseline + third + 3));
        const int line1Letters = int(lines.line1.size()) - (lines.hyphen ? 1 : 0);
        key.onLine2 = key.position > line1Letters;
        X = key.onLine2 ? x2 : x1;
        underlineY = key.onLine2 ? baseline + third + 6 : baseline + 6;
        if (key.onLine2) {
            const int count = key.position - int(lines.line1.size()) - (lines.hyphen ? 0 : 2);
            key.prefix = lines.line2.left(std::max(0, count));
        }
    }

    if (key.position > 0) {
        const auto [from, to] = underlineEnds(*this, split, X, width(key.prefix),
                                              width(key.letter));
        const int y = plat::ToInt32(underlineY);
        g.DrawLine(plat::ToInt32(from), y, plat::ToInt32(to), y);
    }
    if (labelClose)
        drawCloseBox(g, *this, baseline);
}
