// The quick-quote panel cv1: the time line, the labels chosen by the
// caption, the globe button, and the main value in its coloured box with
// the details beside their labels.

#include "mainwindow/mainWindow.h"

#include "app/Pictures.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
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
// The left edge of the main value's box.
constexpr int kWideBoxLeft = 64;
constexpr int kCompactBoxLeft = 55;
// The least room between a label's end, or the globe's frame, and a value.
constexpr int kGap = 4;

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
    int captionEnd; // where the box's caption ends, across the panel
};

// Where the caption of the box under the panel ends, in the panel's
// coordinates: the box draws it above the panel's cream, at the left.
int captionEnd(const QGroupBox *box, const QWidget *panel)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return box->x() + label.x() + label.width() - panel->x();
}

// The time line stands at the right of the caption's row: a long one is
// drawn smaller rather than over the caption.
void drawTimeLine(plat::Graphics &g, const PanelLayout &l)
{
    const QString t = globalStuff::quickVars.value(5);
    g.setTextFont(l.compact ? kFont : kWideTimeFont);
    g.setTextSize(plat::FittingTextSize(g.font(), l.label, QStringList{t}, g.Width() - 1 - l.captionEnd - kGap));
    const bool idle = same(t, QStringLiteral("delayed @ source")) || same(t, QStringLiteral("<esc> to cancel"));
    g.setForeColor(idle ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    g.DrawString(t, g.Width() - g.StringWidth(t) - 1, l.label - 1);
}

// The right end of a stock's trading range.
int rangeEdge(const PanelLayout &l)
{
    return l.compact ? 164 : 184;
}

// The size of the "Trading Range" label: the label size, or the largest
// smaller one that leaves a range of four-digit prices room beside it at
// the least readable size. It does not follow the range shown, so the
// label keeps its size from one quote to the next.
int rangeLabelSize(plat::Graphics &g, const PanelLayout &l)
{
    const QString value = QStringLiteral("$9,999.99 - $9,999.99");
    const QString label = QStringLiteral("Trading Range");
    return plat::FittingSize(l.label, [&](int size) {
        g.setTextSize(size);
        const int from = 6 + g.StringWidth(label);
        g.setTextSize(plat::kSmallestTextSize);
        return g.StringWidth(value) <= rangeEdge(l) - from - kGap;
    });
}

void drawLabels(plat::Graphics &g, const PanelLayout &l, const QString &caption)
{
    g.setTextFont(kFont);
    g.setTextSize(l.label);
    g.setForeColor(Qt::black);
    // The box of the main value starts where the label must end.
    const QString lastTrade = QStringLiteral("Last Trade");
    const int boxLeft = l.compact ? kCompactBoxLeft : kWideBoxLeft;
    g.setTextSize(plat::FittingTextSize(g.font(), l.label, QStringList{lastTrade}, boxLeft - 6 - 2));
    g.DrawString(lastTrade, 6, 32);
    g.setTextSize(l.label);
    if (l.currency) {
        g.DrawString(globalStuff::quickVars.value(1), 22, 50);
    } else if (l.index) {
        g.DrawString(QStringLiteral("Change"), 6, 50);
        g.DrawString(QStringLiteral("%Chng"), l.compact ? 92 : 101, 50);
        if (same(caption, QStringLiteral("DJIA")) || same(caption, QStringLiteral("S&&P/TSX")))
            g.DrawString(QStringLiteral("Volume"), 6, 68);
    } else {
        g.setTextSize(rangeLabelSize(g, l));
        g.DrawString(QStringLiteral("Trading Range"), 6, 50);
        g.setTextSize(l.label);
        g.DrawString(QStringLiteral("Volume"), 6, 68);
        g.DrawString(QStringLiteral("Yield (Eff)"), 6, 86);
    }
}

int globeLeft(const PanelLayout &l)
{
    return l.compact ? 133 : 154;
}

void drawGlobe(plat::Graphics &g, const PanelLayout &l, bool active)
{
    g.setForeColor(QColor(0x96, 0x96, 0x96));
    g.DrawRoundRect(globeLeft(l), 60, 30, 30, 8, 8);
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

// Where a label drawn at (x, ...) in the label size ends.
int labelEnd(plat::Graphics &g, const PanelLayout &l, const QString &label, int x)
{
    g.setTextSize(l.label);
    return x + g.StringWidth(label);
}

// A value right-aligned at `edge`, at the largest size up to `pixels` at
// which it starts clear of `from` (the end of its label): a long value is
// drawn smaller rather than over its label.
void detail(plat::Graphics &g, const QString &value, int from, int edge, int baseline, int pixels)
{
    g.setTextSize(plat::FittingTextSize(g.font(), pixels, QStringList{value}, edge - from - kGap));
    g.DrawString(value, edge - g.StringWidth(value), baseline);
}

void drawDetails(plat::Graphics &g, const PanelLayout &l)
{
    const QStringList &q = globalStuff::quickVars;
    g.setTextFont(kFont);
    g.setForeColor(Qt::black);
    const int size = l.compact ? 10 : 12;
    const int volumeEnd = labelEnd(g, l, QStringLiteral("Volume"), 6);
    if (l.index) {
        detail(g, q.value(1), labelEnd(g, l, QStringLiteral("Change"), 6), l.compact ? 80 : 93, 50, size);
        detail(g, q.value(2), volumeEnd, l.compact ? 126 : 146, 68, size);
        detail(g, q.value(3), labelEnd(g, l, QStringLiteral("%Chng"), l.compact ? 92 : 101), l.compact ? 167 : 187,
               50, size);
        return;
    }
    const int rangeLabel = rangeLabelSize(g, l);
    g.setTextSize(rangeLabel);
    const int rangeEnd = 6 + g.StringWidth(QStringLiteral("Trading Range"));
    const int yieldEnd = labelEnd(g, l, QStringLiteral("Yield (Eff)"), 6);
    g.setTextSize(size);
    // The volume and the yield end where "Volume" measured in the values'
    // size places them, but never on the globe's frame.
    const int volume = std::min(g.StringWidth(QStringLiteral("Volume")) + (l.compact ? kCompactDetail : kWideDetail),
                                globeLeft(l) - kGap);
    const int range = g.StringWidth(QStringLiteral("Trading Range")) + (l.compact ? 8 : 20);
    detail(g, q.value(1), rangeEnd, rangeEdge(l), 50, size);
    detail(g, q.value(2), volumeEnd, range, 68, size);
    detail(g, q.value(3), yieldEnd, volume, 86, size);
    detail(g, q.value(4), volumeEnd, volume, 68, size);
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
    l.captionEnd = captionEnd(quickGB, cv1);

    g.setForeColor(kCream);
    g.FillRoundRect(1, 15, g.Width() - 2, g.Height() - 16, 4, 4);
    drawTimeLine(g, l);
    drawLabels(g, l, caption);

    const int row = equityLB->ListIndex();
    const bool active = globalStuff::netconnected && !globalStuff::qwkOn && row >= 0
        && !equityLB->Cell(row, EquityCell::Text).contains(QStringLiteral("Sector...")) && !globalStuff::bulkRemove;
    drawGlobe(g, l, active);

    const std::optional<QColor> colour = valueColour(this, l, caption);
    const int boxLeft = l.compact ? kCompactBoxLeft : kWideBoxLeft, boxWidth = l.compact ? 109 : 121;
    g.setForeColor(colour.value_or(kCream));
    g.FillRoundRect(boxLeft, 20, boxWidth, 15, 10, 10);

    const QString value = globalStuff::quickVars.value(0);
    g.setTextFont(kFont);
    if (!colour) {
        g.setTextSize(plat::FittingTextSize(g.font(), l.compact ? 10 : 12, QStringList{value}, boxWidth - kGap));
        g.setForeColor(Qt::black);
        g.DrawString(value, 66 + halfUp(118 - g.StringWidth(value)) - (l.compact ? 12 : 0), 32);
        return;
    }
    const bool nothing = value == QLatin1String("Nothing found...");
    g.setTextSize(!l.compact ? 12 : (nothing ? l.label : 11));
    g.setTextSize(plat::FittingTextSize(g.font(), g.TextSize(), QStringList{value}, boxWidth - kGap));
    g.setForeColor(Qt::white);
    g.DrawString(value, boxLeft + halfUp(boxWidth - g.StringWidth(value)) + (l.compact ? 0 : 2), l.compact ? 31 : 32);
    drawDetails(g, l);
}
