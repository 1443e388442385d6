// Selection, row height, scrolling and the geometry that painting and
// hit-testing share.

#include "platform/ui/Listbox.h"

#include "platform/system/Exceptions.h"
#include "platform/ui/AccessInterfaces.h"

#include <QScrollBar>
#include <algorithm>

namespace plat {

void Listbox::setMultipleSelection(bool on)
{
    m_multiple = on;
    // Of several selected rows the topmost stays, as ListIndex() returns the first it finds.
    if (!on && SelCount() > 1)
        selectOnly(ListIndex());
}

int Listbox::ListIndex() const
{
    for (int i = 0; i < ListCount(); ++i)
        if (m_rows[size_t(i)].selected)
            return i;
    return -1;
}

void Listbox::setListIndex(int row)
{
    if (row != -1)
        checkRow(row);
    selectOnly(row);
    ensureVisible(row);
}

// A row of -1 matches nothing and so clears the selection. Change is emitted once at the end, and
// only if some row's state differed; the anchor for Shift presses moves even when nothing changed.
void Listbox::selectOnly(int row)
{
    bool changed = false;
    for (int i = 0; i < ListCount(); ++i) {
        const bool want = i == row;
        if (m_rows[size_t(i)].selected != want) {
            m_rows[size_t(i)].selected = want;
            changed = true;
        }
    }
    m_anchor = row;
    if (changed) {
        update();
        emit Change();
    }
}

bool Listbox::Selected(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)].selected;
}

void Listbox::setSelected(int row, bool on)
{
    checkRow(row);
    // Turning a row on in a single-selection list has to clear the others. Turning one off touches
    // that row alone. In a multiple list the anchor is left to the caller, and pressRow() sets it
    // itself.
    if (!m_multiple && on) {
        selectOnly(row);
        return;
    }
    if (m_rows[size_t(row)].selected == on)
        return;
    m_rows[size_t(row)].selected = on;
    update();
    emit Change();
}

int Listbox::SelCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.selected; }));
}

// ---- size and scrolling -----------------------------------------------------

namespace {
// Room for the ascent and descent of the font and a little air.
int rowHeightForText(int textSize) { return textSize + textSize / 2 + 2; }
} // namespace

void Listbox::setDefaultRowHeight(int pixels)
{
    m_autoRowHeight = pixels <= 0;
    // A text size of 12 gives 12 + 6 + 2 = 20 pixels. The height must stay above zero, as rows are
    // found by dividing by it.
    m_rowHeight = m_autoRowHeight ? rowHeightForText(m_textSize) : pixels;
    relayout();
}

void Listbox::setTextSize(int pixels)
{
    m_textSize = pixels > 0 ? pixels : 12;
    if (m_autoRowHeight)
        m_rowHeight = rowHeightForText(m_textSize);
    relayout();
}

int Listbox::headingHeight() const { return m_hasHeading ? kHeadingHeight : 0; }

int Listbox::VisibleRowCount() const
{
    return std::max(0, (height() - headingHeight()) / m_rowHeight);
}

bool Listbox::ScrollBarVisible() const { return ListCount() > VisibleRowCount(); }

int Listbox::innerWidth() const
{
    // ScrollBarVisible() does not look at the width, so taking the bar's width off here cannot
    // change whether it is shown.
    return std::max(0, width() - (ScrollBarVisible() ? kScrollBarWidth : 0));
}

void Listbox::setScrollPosition(int firstVisibleRow)
{
    const int maxScroll = std::max(0, ListCount() - VisibleRowCount());
    // Callers may pass a number out of range: scrollForKey() passes ListCount() for End, which
    // with 20 rows and 5 visible becomes 15.
    m_scroll = std::clamp(firstVisibleRow, 0, maxScroll);
    m_scrollBar->setValue(m_scroll);
    update();
}

void Listbox::ensureVisible(int row)
{
    // A list too low for one row (not laid out yet) keeps its position.
    if (row < 0 || VisibleRowCount() == 0)
        return;
    // Scrolls no further than needed: with 5 visible rows from 3 on, row 12 moves the start to 8
    // and becomes the last one in view.
    if (row < m_scroll)
        setScrollPosition(row);
    else if (row >= m_scroll + VisibleRowCount())
        setScrollPosition(row - VisibleRowCount() + 1);
}

void Listbox::updateScrollBar()
{
    const int maxScroll = std::max(0, ListCount() - VisibleRowCount());
    m_scroll = std::clamp(m_scroll, 0, maxScroll);
    // Setting range and value here only mirrors m_scroll; without the blocker the bar could send
    // valueChanged for it.
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, maxScroll);
    m_scrollBar->setPageStep(std::max(1, VisibleRowCount()));
    m_scrollBar->setValue(m_scroll);
    m_scrollBar->setGeometry(width() - kScrollBarWidth, headingHeight(), kScrollBarWidth,
                             std::max(0, height() - headingHeight()));
    m_scrollBar->setVisible(ScrollBarVisible());
}

void Listbox::relayout()
{
    updateScrollBar();
    layoutColumns();
    update();
    // A column that comes into view or goes (a width changed, the list was
    // resized, the scroll bar came) adds or takes cells from every row.
    if (m_columnShown != m_toldShown) {
        m_toldShown = m_columnShown;
        listboxAccess::reset(this);
    }
}

void Listbox::resizeEvent(QResizeEvent *)
{
    relayout();
}

int Listbox::RowFromY(int y) const
{
    if (y < headingHeight() || y >= height())
        return -1;
    const int row = m_scroll + (y - headingHeight()) / m_rowHeight;
    return row < ListCount() ? row : -1;
}

int Listbox::ColumnFromX(int x) const
{
    if (x < 0 || x >= innerWidth())
        return -1;
    ensureLayout();
    // The ranges are half open, so a column of width 0 is never hit and a shared edge belongs to
    // the right-hand column.
    for (size_t i = 0; i < m_columnPixels.size(); ++i)
        if (x >= m_columnLefts[i] && x < m_columnLefts[i] + m_columnPixels[i])
            return int(i);
    return -1;
}

// Takes a slot in view, not a row number: a caller that has a row subtracts m_scroll first.
QRect Listbox::cellRect(int slot, int column) const
{
    ensureLayout();
    return QRect(m_columnLefts[size_t(column)], headingHeight() + slot * m_rowHeight,
                 m_columnPixels[size_t(column)], m_rowHeight);
}

// For the first column of a hierarchical list the callers pass the area left after the indent, so
// that the drawn box and the pressed one agree.
QRect Listbox::checkBoxRect(const QRect &cell) const
{
    // A 12-pixel box centred in the first kCheckBoxArea pixels of the cell.
    constexpr int box = 12;
    return QRect(cell.left() + (kCheckBoxArea - box) / 2, cell.top() + (cell.height() - box) / 2,
                 box, box);
}

// At least one, so that the page keys still ask for a move in a list lower than a row.
int Listbox::pageRows() const { return std::max(1, VisibleRowCount()); }

} // namespace plat
