// The equity list draws every cell itself: sector header rows as an
// underlined red-lined title, equity rows as the title with its flag and
// note mark, the icon strip, and the cost right-aligned.

#include "mainwindow/mainWindow.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace {

constexpr int kBaseline = 14;
constexpr int kLineY = 17;
// A header's title stops this far before the end of column 0.
constexpr int kHeaderMargin = 50;
// The flag's left edge lies this far before the end of column 0.
constexpr int kFlagInset = 19;
// Where a note mark pushes the title.
constexpr int kNoteWidth = 15;
// The right edge of an amount lies this far inside its column.
constexpr int kAmountInset = 8;

const QImage *entry(const std::vector<QImage> &pair, int index)
{
    return size_t(index) < pair.size() && !pair[size_t(index)].isNull() ? &pair[size_t(index)] : nullptr;
}

void drawPicture(plat::Graphics &g, const QImage *picture, int x, int y)
{
    if (picture)
        g.DrawPicture(*picture, x, y);
}

void drawPicture(plat::Graphics &g, const QImage &picture, int x, int y)
{
    if (!picture.isNull())
        g.DrawPicture(picture, x, y);
}

// Whatever the column, a header row shows the start of its title with the
// red underline, cut by the cell.
void drawHeader(plat::Graphics &g, const QString &title, int column0Width)
{
    g.setForeColor(Qt::black);
    g.DrawString(title, 0, kBaseline, column0Width - kHeaderMargin, true);
    g.setForeColor(QColor(255, 0, 0));
    g.DrawLine(0, kLineY, plat::ToInt32(g.StringWidth(title)), kLineY);
    g.setForeColor(Qt::black);
}

// The market's flag at the right end of column 0: Canadian for markets
// under 2 (an empty market counts as 0), United States 2 to 5, Australian 6,
// British 7, none beyond.
void drawFlag(plat::Graphics &g, double market, int flag, int w)
{
    if (market < 2)
        drawPicture(g, entry(globalStuff::mapleleaf, flag), w - kFlagInset, 3);
    else if (market < 6)
        drawPicture(g, entry(globalStuff::starsstripes, flag), w - kFlagInset, 4);
    else if (market == 6)
        drawPicture(g, entry(globalStuff::ausflag, flag), w - kFlagInset, 4);
    else if (market == 7)
        drawPicture(g, entry(globalStuff::britflag, flag), w - kFlagInset, 4);
}

void drawTitle(plat::Graphics &g, const plat::Listbox &lb, int row, int flag)
{
    const int w = lb.Column(EquityCell::Text);
    const int margin = globalStuff::FlagsOn ? 40 : 20;
    if (globalStuff::FlagsOn)
        drawFlag(g, plat::Val(lb.Cell(row, EquityCell::Market)), flag, w);
    QString title = lb.Cell(row, EquityCell::Text);
    // The star of a row starred for its target mark alone is not shown.
    if (title.startsWith(QLatin1Char('*')) && lb.Cell(row, EquityCell::Cost).isEmpty())
        title.remove(0, 1);
    if (!lb.Cell(row, EquityCell::Note).isEmpty()) {
        g.DrawString(title, kNoteWidth, kBaseline, w - margin, true);
        drawPicture(g, globalStuff::noteicon, 0, 2);
    } else {
        g.DrawString(title, 0, kBaseline, w - margin, true);
    }
    g.DrawLine(0, kLineY, w, kLineY);
}

void drawIcons(plat::Graphics &g, const QString &text)
{
    if (!equityrows::isIconRow(text))
        return;
    drawPicture(g, globalStuff::pageicon, 0, 3);
    drawPicture(g, entry(globalStuff::infoicon, globalStuff::netconnected ? 0 : 1), 17, 2);
    drawPicture(g, globalStuff::graphicon, 34, 3);
}

void drawAmount(plat::Graphics &g, const QString &amount, int c)
{
    if (amount.isEmpty())
        return;
    const int x = plat::ToInt32(c - (g.StringWidth(amount) + kAmountInset));
    g.DrawString(amount, x, kBaseline, c, true);
    g.DrawLine(0, kLineY, c, kLineY);
}

} // namespace

bool mainWindow::equityLB_CellTextPaint(plat::Graphics &g, int row, int column, int, int)
{
    plat::Listbox &lb = *equityLB;
    if (row < 0 || row >= lb.ListCount())
        return true;
    const QString text = lb.Cell(row, EquityCell::Text);
    if (equityrows::isHeader(text)) {
        drawHeader(g, text, lb.Column(EquityCell::Text));
        return true;
    }
    const int flag = row == lb.ListIndex() ? 1 : 0;
    g.setTextSize(onSmallScreen() ? 11 : 12);
    g.setPenWidth(0);
    switch (column) {
    case EquityCell::Text:
        drawTitle(g, lb, row, flag);
        break;
    case EquityCell::Icons:
        drawIcons(g, text);
        break;
    case EquityCell::Cost:
    case EquityCell::Unused:
        drawAmount(g, lb.Cell(row, column), lb.Column(column));
        break;
    default:
        break;
    }
    // The quick-quote panel's globe follows the selection; a later repaint,
    // never one inside this paint.
    cv1->update();
    return true;
}
