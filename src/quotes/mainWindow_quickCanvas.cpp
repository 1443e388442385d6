// The quick-quote panel cv1: the time line, the labels chosen by the
// caption, the globe button, and the main value in its coloured box with
// the details beside their labels.

#include "mainwindow/mainWindow.h"

#include "app/Pictures.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QGroupBox>
#include <cmath>
#include <optional>

namespace {

const QColor kCream(0xFF, 0xFF, 0xEE);
// The family the panel names; the platform draws every family in the
// program's one font.
const QString kFont = QStringLiteral("Tahoma");
const QString kWideTimeFont = QStringLiteral("Helvetica Nueve");
// Offset of the yield and volume from the width of "Volume" (the older
// system's shift never applies here).
constexpr int kWideDetail = 110;
constexpr int kCompactDetail = 96;

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isCurrencyCaption(const QString &caption)
{
    const QString local = globalStuff::curSymbol.value(0);
    for (const QString &c : {QStringLiteral("CAD ") + local, QStringLiteral("USD ") + local,
                             QStringLiteral("AUD ") + local, QStringLiteral("GBP ") + globalStuff::curSymbol.value(1)})
        if (same(caption, c + QStringLiteral(" =")))
            return true;
    return false;
}

struct PanelLayout {
    bool compact;
    int label;      // label size
    bool currency;  // a cross-rate caption
    bool index;     // an index caption
};

void drawTimeLine(plat::Graphics &g, const PanelLayout &l)
{
    const QString t = globalStuff::quickVars.value(5);
    g.setTextFont(l.compact ? kFont : kWideTimeFont);
    g.setTextSize(l.label);
    const bool idle = same(t, QStringLiteral("delayed @ source")) || same(t, QStringLiteral("<esc> to cancel"));
    g.setForeColor(idle ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    g.DrawString(t, g.Width() - g.StringWidth(t) - 1, l.label - 1);
}

void drawLabels(plat::Graphics &g, const PanelLayout &l, const QString &caption)
{
    g.setTextFont(kFont);
    g.setTextSize(l.label);
    g.setForeColor(Qt::black);
    g.DrawString(QStringLiteral("Last Trade"), 6, 32);
    if (l.currency) {
        g.DrawString(globalStuff::quickVars.value(1), 22, 50);
    } else if (l.index) {
        g.DrawString(QStringLiteral("Change"), 6, 50);
        g.DrawString(QStringLiteral("%Chng"), l.compact ? 92 : 101, 50);
        if (same(caption, QStringLiteral("DJIA")) || same(caption, QStringLiteral("S&&P/TSX")))
            g.DrawString(QStringLiteral("Volume"), 6, 68);
    } else {
        g.DrawString(QStringLiteral("Trading Range"), 6, 50);
        g.DrawString(QStringLiteral("Volume"), 6, 68);
        g.DrawString(QStringLiteral("Yield (Eff)"), 6, 86);
    }
}

void drawGlobe(plat::Graphics &g, const PanelLayout &l, bool active)
{
    g.setForeColor(QColor(0x96, 0x96, 0x96));
    g.DrawRoundRect(l.compact ? 133 : 154, 60, 30, 30, 8, 8);
    if (const QImage *globe = active ? Pictures::Globesm() : Pictures::GlobesmF())
        g.DrawPicture(*globe, l.compact ? 137 : 157, 62);
}

std::optional<QColor> valueColour(const mainWindow *w, const PanelLayout &l, const QString &caption)
{
    if (same(caption, QStringLiteral("Quick Fetch")) || !w->fetchPW0->isHidden() || l.currency)
        return std::nullopt;
    const QString &key = globalStuff::cv1value;
    if (key == QLatin1String("255"))
        return QColor(0xFF, 0, 0);
    if (key == QLatin1String("0"))
        return QColor(0, 0, 0xFF);
    if (key == QLatin1String("9"))
        return QColor(0x09, 0x66, 0x2D);
    return std::nullopt;
}

int halfUp(int span)
{
    return int(std::ceil(span / 2.0));
}

void drawDetails(plat::Graphics &g, const PanelLayout &l)
{
    const QStringList &q = globalStuff::quickVars;
    g.setTextFont(kFont);
    g.setTextSize(l.compact ? 10 : 12);
    g.setForeColor(Qt::black);
    auto right = [&g](const QString &t, int edge, int baseline) { g.DrawString(t, edge - g.StringWidth(t), baseline); };
    if (l.index) {
        right(q.value(1), l.compact ? 80 : 93, 50);
        right(q.value(2), l.compact ? 126 : 146, 68);
        right(q.value(3), l.compact ? 167 : 187, 50);
        return;
    }
    const int volume = g.StringWidth(QStringLiteral("Volume")) + (l.compact ? kCompactDetail : kWideDetail);
    right(q.value(1), l.compact ? 164 : 184, 50);
    right(q.value(2), g.StringWidth(QStringLiteral("Trading Range")) + (l.compact ? 8 : 20), 68);
    right(q.value(3), volume, 86);
    right(q.value(4), volume, 68);
}

} // namespace

void mainWindow::drawCanvas(plat::Graphics &g)
{
    globalStuff::netconnected = Reachability::networkUp();
    globalStuff::WhichWindow();
    const QString caption = quickGB->title().trimmed();
    PanelLayout l;
    l.compact = globalStuff::IsCompactScreen(globalStuff::whichscreen);
    l.label = l.compact ? 10 : 11;
    l.currency = isCurrencyCaption(caption);
    l.index = !bogus(3, 0);

    g.setForeColor(kCream);
    g.FillRoundRect(1, 15, g.Width() - 2, g.Height() - 16, 4, 4);
    drawTimeLine(g, l);
    drawLabels(g, l, caption);

    const int row = equityLB->ListIndex();
    const bool active = globalStuff::netconnected && !globalStuff::qwkOn && row >= 0
        && !equityLB->Cell(row, EquityCell::Text).contains(QStringLiteral("Sector...")) && !globalStuff::bulkRemove;
    drawGlobe(g, l, active);

    const std::optional<QColor> colour = valueColour(this, l, caption);
    const int boxLeft = l.compact ? 55 : 64, boxWidth = l.compact ? 109 : 121;
    g.setForeColor(colour.value_or(kCream));
    g.FillRoundRect(boxLeft, 20, boxWidth, 15, 10, 10);

    const QString value = globalStuff::quickVars.value(0);
    g.setTextFont(kFont);
    if (!colour) {
        g.setTextSize(l.compact ? 10 : 12);
        g.setForeColor(Qt::black);
        g.DrawString(value, 66 + halfUp(118 - g.StringWidth(value)) - (l.compact ? 12 : 0), 32);
        return;
    }
    const bool nothing = value == QLatin1String("Nothing found...");
    g.setTextSize(!l.compact ? 12 : (nothing ? l.label : 11));
    g.setForeColor(Qt::white);
    g.DrawString(value, boxLeft + halfUp(boxWidth - g.StringWidth(value)) + (l.compact ? 0 : 2), l.compact ? 31 : 32);
    drawDetails(g, l);
}
