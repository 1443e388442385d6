// The end of the update list's painting: the status mark of each row while a
// fetch run's rows are on show, the header rows, and the icons beside the
// check box of a fetched equity.

#include "mainwindow/FetchPaint.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/FetchRows.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace fetchpaint {

namespace {

const QColor kHeaderLine(0xFF, 0x00, 0x00);

const QImage *picture(const std::vector<QImage> &pictures, int element)
{
    return size_t(element) < pictures.size() ? &pictures[size_t(element)] : nullptr;
}

// An index row's flag at the left end. "TSX Composite Index" is tested
// before "Composite Index", which it contains.
void drawIndexFlag(Cell &c)
{
    const QString &t = c.text;
    const QImage *flag = nullptr;
    int y = 3;
    if (plat::InStrB(t, QStringLiteral("TSX Composite Index")) > 0) {
        flag = picture(globalStuff::mapleleaf, c.flag);
        y = 2;
    } else if (plat::InStrB(t, QStringLiteral("Australian S&P/ASX 200 Index")) > 0) {
        flag = picture(globalStuff::ausflag, c.flag);
    } else if (plat::InStrB(t, QStringLiteral("Dow Jones Industrial Average")) > 0
               || plat::InStrB(t, QStringLiteral("Composite Index")) > 0) {
        flag = picture(globalStuff::starsstripes, c.flag);
    } else if (plat::InStrB(t, QStringLiteral("FTSE 100 Index (London)")) > 0) {
        flag = picture(globalStuff::britflag, c.flag);
    }
    if (flag)
        c.g.DrawPicture(*flag, 0, y);
}

} // namespace

void plainCheckCell(plat::Listbox &lb, int row)
{
    // Setting a cell's type repaints the list: only a change may do it, or
    // the list would repaint without end.
    if (lb.ColumnCount() > FetchCell::Check && lb.CellType(row, FetchCell::Check) != plat::Listbox::TypeNormal)
        lb.setCellType(row, FetchCell::Check, plat::Listbox::TypeNormal);
}

bool paintHeader(Cell &c)
{
    if (c.column == 0) {
        c.g.setForeColor(kHeaderLine);
        const int end = c.runShown ? c.w0 : c.g.StringWidth(c.text);
        c.g.DrawLine(0, 17, end, 17);
        c.g.setForeColor(Qt::black);
    }
    plainCheckCell(c.lb, c.row);
    return false;
}

bool paintMark(Cell &c, bool closeall)
{
    if (fetchrows::isSection(c.text)) {
        c.g.DrawLine(0, 16, c.w0, 16);
        plainCheckCell(c.lb, c.row);
        return false;
    }
    int x = 0;
    if (fetchrows::namesIndex(c.text) && globalStuff::FlagsOn) {
        drawIndexFlag(c);
        x = 17;
    }
    c.g.FillOval(x, 3, 16, 10);
    if (!closeall)
        plat::ArrowCursor();
    return true;
}

bool paintIcons(Cell &c)
{
    if (c.column != FetchCell::Check)
        return false;
    const bool fetchedEquity = !fetchrows::isSection(c.text) && !fetchrows::namesIndex(c.text)
        && !c.lb.Cell(c.row, FetchCell::PostingDate).isEmpty();
    if (!fetchedEquity || !c.runShown)
        return false;
    c.g.DrawPicture(globalStuff::pageicon, 0, 2);
    if (const QImage *info = picture(globalStuff::infoicon, globalStuff::netconnected ? 0 : 1))
        c.g.DrawPicture(*info, 17, 1);
    c.g.DrawPicture(globalStuff::graphicon, 35, 2);
    return true;
}

} // namespace fetchpaint
