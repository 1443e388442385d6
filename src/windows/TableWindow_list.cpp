// The day list alb (columns, headings, painting, page keys), the page's
// icons and the tab-jump menu of contenttext.

#include "windows/TableWindow.h"

#include "controls/TabHeader.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// A screen index as given, or the primary screen when it names none.
int existingScreen(int index) { return index >= 0 && index < plat::ScreenCount() ? index : 0; }

// The room for a text in the range column: the column's shares add up to
// more than the list's width, so the column's shown part ends at the list's
// inner edge, short of the column's own end.
int rangeRoom(const plat::Listbox &l)
{
    const int inner = l.width() - (l.ScrollBarVisible() ? plat::Listbox::kScrollBarWidth : 0);
    return std::min(l.Column(3), inner - l.ColumnLeft(3)) - 2 * plat::Listbox::kTextInset;
}

} // namespace

bool TableWindow::smallScreen(int index) const
{
    const QRect a = plat::ScreenAvailableRect(existingScreen(index));
    return a.width() < 1200 || a.height() < 900;
}

void TableWindow::alb_Open()
{
    plat::Listbox &l = *alb_;
    l.setColumnCount(4);
    l.setHasHeading(true);
    l.setSortedColumn(-1);
    l.setMultipleSelection(false);
    l.setDefaultRowHeight(0);
    l.setTextSize(11);
    l.setFocusPolicy(Qt::StrongFocus);
    // As written: the four shares add up to 100.8 %, the last column is
    // clipped at the list's edge.
    l.setColumnWidths(QStringLiteral("39%,17%,21%,23.8%"));
    l.setHeading(0, QStringLiteral("Date"));
    l.setHeading(1, QStringLiteral("Closing"));
    l.setHeading(2, QStringLiteral("Volume"));
    for (int c = 1; c <= 3; ++c)
        l.setColumnAlignment(c, plat::Listbox::AlignRight);
    TablePfocus = globalStuff::whichscreen;
    l.HeaderPressed = [this](int column) { return alb_HeaderPressed(column); };
    l.CellBackgroundPaint = [this](plat::Graphics &g, int row, int column) {
        return alb_CellBackgroundPaint(g, row, column);
    };
    l.CellTextPaint = [this](plat::Graphics &g, int row, int column, int x, int y) {
        return alb_CellTextPaint(g, row, column, x, y);
    };
    l.MouseDown = [this](int x, int y) { return alb_MouseDown(x, y); };
    l.KeyDown = [this](int key, Qt::KeyboardModifiers) { return alb_KeyDown(plat::KeyChar(key)); };
}

bool TableWindow::alb_HeaderPressed(int) { return true; }

bool TableWindow::alb_MouseDown(int, int y) { return y <= 16; }

bool TableWindow::alb_CellBackgroundPaint(plat::Graphics &g, int row, int column)
{
    if (column != 3 || row >= alb_->ListCount() || row != alb_->ListIndex() || alb_->Cell(row, 3).isEmpty())
        return false;
    g.setForeColor(QColor(QRgb(0xD7F0F8)));
    g.FillRect(0, 0, 85, 18);
    return true;
}

bool TableWindow::alb_CellTextPaint(plat::Graphics &g, int row, int column, int, int)
{
    // Width on the window's screen, height on the main window's.
    const QRect wide = plat::ScreenAvailableRect(existingScreen(TablePfocus));
    const QRect high = plat::ScreenAvailableRect(existingScreen(globalStuff::whichscreen));
    const bool small = wide.width() < 1200 || high.height() < 900;
    g.setTextSize(small ? 10 : 12);
    if (column != 3)
        return false;
    g.setForeColor(QColor(QRgb(0x000000)));
    g.setTextFont(QStringLiteral("Helvetica"));
    const bool message = row < alb_->ListCount() && alb_->Cell(row, 0).contains(QLatin1Char('.'));
    g.setTextSize(small ? 9 : (message ? 10 : 11));
    g.setBold(true);
    if (row < alb_->ListCount() && row == alb_->ListIndex()) {
        g.setTextSize(small ? 10 : 11);
        g.setUnderline(true);
    }
    // A long range ("999.50 - 999.75") takes the largest size at which it
    // shows whole across; the row's height is the list's to choose. Where
    // even the least readable size is too wide in bold, the range is drawn
    // in the narrower regular weight.
    if (row < alb_->ListCount()) {
        const QStringList range{alb_->Cell(row, 3)};
        const int room = rangeRoom(*alb_);
        const int asked = g.TextSize();
        int size = plat::FittingTextSize(g.font(), asked, range, room);
        if (!plat::TextFits(g.font(), size, range, room)) {
            g.setBold(false);
            size = plat::FittingTextSize(g.font(), asked, range, room);
        }
        g.setTextSize(size);
    }
    return false;
}

bool TableWindow::alb_KeyDown(QChar key)
{
    plat::Listbox &l = *alb_;
    const int last = l.ListCount() - 1;
    if (key == QChar(11) || key == QChar(12)) {
        if (l.ListIndex() < 0)
            l.setListIndex(0);
        const int page = int(std::ceil(l.height() / 13.0));
        const int row = l.ListIndex();
        if (key == QChar(12))
            l.setListIndex(row + page <= last ? row + page : last);
        else
            l.setListIndex(row - page >= 0 ? row - page : 0);
    } else if (key == QChar(1)) {
        l.setListIndex(0);
    } else if (key == QChar(4)) {
        l.setListIndex(last);
    }
    return false;
}

void TableWindow::cvTableGraph_Open()
{
    cvTableGraph->setBackdrop(globalStuff::graphicon);
    windowicons::setTag(cvTableGraph, QStringLiteral("Opens an instance of the active equity's graph (cmd+G)"));
}

void TableWindow::cvInfoTable_Open()
{
    cvInfoTable->setBackdrop(globalStuff::infoicon.empty() ? QImage() : globalStuff::infoicon[0]);
    windowicons::setTag(cvInfoTable, QStringLiteral("Launches the browser and searches the Globe & Mail for the "
                                                    "active equity's Information (cmd+I)"));
}

void TableWindow::contenttext_ContextualMenu()
{
    // The strip's own tab menu: it runs a nested event loop, after which the
    // strip may be gone and the chosen tab is found again by itself.
    QPointer<TabHeader> s(strip());
    const TabHeader::TabRef chosen = s->chooseFromTabMenu();
    if (s && chosen)
        s->moveToTab(s->indexOf(chosen), chosen->label);
}
