// The update list's text painting: the entry every cell goes through, and
// column 0 of the rows that are no header, in manual mode and while a fetch
// run's rows are on show. The status marks, header rows and icons are in
// FetchPaint.cpp.

#include "mainwindow/mainWindow.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/FetchPaint.h"
#include "mainwindow/FetchRows.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace {

const QColor kPaleYellow(0xFF, 0xFA, 0xD3); // a price at or below a stop target
const QColor kPaleGreen(0xE9, 0xFC, 0xE2);  // a price near or above its target
const QColor kFall(0xFF, 0x00, 0x00);
const QColor kRise(0x09, 0x66, 0x2D);
const QColor kUnchanged(0x00, 0x00, 0xFF);
constexpr int kBaseline = 13;
constexpr int kRowHeight = 20;

// Where the row text is cut: narrower when the rows overflow the list and
// its scroll bar shows.
int textWidth(const plat::Listbox &lb, bool small)
{
    const bool overflow = lb.height() < lb.ListCount() * kRowHeight;
    if (small)
        return overflow ? 523 : 538;
    return overflow ? 600 : 615;
}

// The market's flag at the right end of column 0.
void drawMarketFlag(fetchpaint::Cell &c)
{
    const double market = plat::Val(c.lb.Cell(c.row, FetchCell::Market));
    const std::vector<QImage> *flags = nullptr;
    int y = 3;
    if (market < 2) {
        flags = &globalStuff::mapleleaf;
        y = 2;
    } else if (market < 6) {
        flags = &globalStuff::starsstripes;
    } else if (market == 6) {
        flags = &globalStuff::ausflag;
    } else if (market == 7) {
        flags = &globalStuff::britflag;
    }
    if (flags && size_t(c.flag) < flags->size())
        c.g.DrawPicture((*flags)[size_t(c.flag)], c.w0 - 19, y);
}

// Pale yellow when a stop target (negative) is reached, pale green when the
// price comes within 5 % of the target; never on the selected row.
void drawTargetBackground(fetchpaint::Cell &c)
{
    const QString targetText = c.lb.Cell(c.row, FetchCell::Target);
    const double t = plat::Val(targetText);
    const double q = plat::Val(c.lb.Cell(c.row, FetchCell::Last));
    if (t == 0 || c.row == c.lb.ListIndex())
        return;
    const bool near = targetText.startsWith(QLatin1Char('-')) ? q <= std::abs(t) + std::abs(t * 0.05)
                                                              : t - t * 0.05 <= q;
    if (!near)
        return;
    c.g.setForeColor(targetText.startsWith(QLatin1Char('-')) ? kPaleYellow : kPaleGreen);
    c.g.FillRect(0, 0, c.g.Width(), c.g.Height());
    c.g.setForeColor(Qt::black);
}

void drawRowText(fetchpaint::Cell &c, int x, int wt)
{
    c.g.DrawString(c.text, x, kBaseline, wt, true);
}

void drawSeparator(fetchpaint::Cell &c)
{
    c.g.DrawLine(0, 16, c.w0, 16);
}

// The direction of the last change, read from the row text's end: the
// change follows the zone name's "T" and " Chng: ".
void setChangeColour(fetchpaint::Cell &c, const QString &kept)
{
    const int p = plat::InStrB(kept, QStringLiteral("T"));
    const QString change = plat::Mid(kept, p + 8);
    if (change.startsWith(QLatin1Char('-')))
        c.g.setForeColor(kFall);
    else if (plat::IsNumeric(change, plat::Grouping::None))
        c.g.setForeColor(kRise);
}

// Manual mode: flag, text and separator; no background, icon or mark.
bool paintIdle(fetchpaint::Cell &c, int wt)
{
    if (globalStuff::FlagsOn)
        drawMarketFlag(c);
    drawRowText(c, 0, wt);
    drawSeparator(c);
    return true;
}

// A fetch run's equity or index row up to its change colour; rows ending
// "..." go straight to the mark.
void paintRunRow(fetchpaint::Cell &c, int wt)
{
    if (fetchrows::isSection(c.text))
        return;
    const bool bogus = fetchrows::namesIndex(c.text);
    if (!bogus) {
        drawTargetBackground(c);
        if (globalStuff::FlagsOn)
            drawMarketFlag(c);
    }
    if (!c.lb.Cell(c.row, FetchCell::Note).isEmpty()) {
        c.g.DrawPicture(globalStuff::noteicon, 18, 2);
        drawRowText(c, 31, wt);
    } else {
        drawRowText(c, bogus && globalStuff::FlagsOn ? 35 : 17, wt);
    }
    drawSeparator(c);
    if (fetchrows::endsWithZone(c.text))
        c.g.setForeColor(kUnchanged);
    else
        setChangeColour(c, plat::Right(c.text, 20));
}

} // namespace

bool mainWindow::fetchLB_CellTextPaint(plat::Graphics &g, int row, int column, int, int)
{
    plat::Listbox &lb = *fetchLB;
    const bool exists = row >= 0 && row < lb.ListCount();
    fetchpaint::Cell c{g, lb, row, column, exists ? lb.Cell(row, FetchCell::Text) : QString()};
    c.w0 = lb.Column(0);
    c.runShown = globalStuff::setupFetch || globalStuff::localstream;
    if (exists && fetchrows::isHeader(c.text))
        return fetchpaint::paintHeader(c);

    c.flag = exists && globalStuff::FlagsOn && row == lb.ListIndex() ? 1 : 0;
    const bool small = onSmallScreen();
    g.setTextSize(small ? 11 : 12);
    if (!exists)
        return false;
    if (column != 0)
        return fetchpaint::paintIcons(c);
    g.setPenWidth(1);
    const int wt = textWidth(lb, small);
    if (!c.runShown)
        return paintIdle(c, wt);
    paintRunRow(c, wt);
    return fetchpaint::paintMark(c, closeall);
}
