// The list's model: rows, cells, columns, selection, hierarchy and sorting.
// Painting is in Listbox_paint.cpp, mouse and keys in Listbox_input.cpp.

#include "platform/ui/Listbox.h"

#include "platform/system/Exceptions.h"

#include <QScrollBar>
#include <algorithm>

namespace plat {

Listbox::Listbox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != m_scroll) {
            m_scroll = v;
            update();
        }
    });
    setColumnCount(1);
}

// ---- rows -------------------------------------------------------------------

Listbox::Row Listbox::makeRow(const QStringList &cells) const
{
    Row r;
    r.cells = cells.mid(0, m_columnCount);
    while (r.cells.size() < m_columnCount)
        r.cells << QString();
    r.cellTags.resize(m_columnCount);
    r.checks.resize(m_columnCount, false);
    r.bold.resize(m_columnCount, false);
    r.types.resize(m_columnCount, TypeDefault);
    return r;
}

void Listbox::insertRowAt(int row, Row r)
{
    m_rows.insert(m_rows.begin() + row, std::move(r));
    if (m_anchor >= row)
        ++m_anchor;
    m_lastIndex = row;
    relayout();
}

void Listbox::addRow(const QStringList &cells, bool folder)
{
    Row r = makeRow(cells);
    r.folder = folder;
    if (m_insertAt >= 0) {
        // Rows added while a folder expands go below it, in the order added.
        r.depth = m_insertDepth;
        const int at = m_insertAt++;
        insertRowAt(at, std::move(r));
        return;
    }
    insertRowAt(int(m_rows.size()), std::move(r));
}

void Listbox::AddRow(const QStringList &cells) { addRow(cells, false); }
void Listbox::AddRow(const QString &firstCell) { addRow(QStringList{firstCell}, false); }
void Listbox::AddFolder(const QStringList &cells) { addRow(cells, true); }
void Listbox::AddFolder(const QString &firstCell) { addRow(QStringList{firstCell}, true); }

void Listbox::InsertRow(int row, const QStringList &cells)
{
    if (row < 0 || row > ListCount())
        throw OutOfBoundsException(QStringLiteral("Listbox row %1 out of range").arg(row));
    Row r = makeRow(cells);
    if (row < ListCount())
        r.depth = m_rows[size_t(row)].depth;
    insertRowAt(row, std::move(r));
}

void Listbox::InsertRow(int row, const QString &firstCell) { InsertRow(row, QStringList{firstCell}); }

void Listbox::RemoveRow(int row)
{
    checkRow(row);
    const bool wasSelected = m_rows[size_t(row)].selected;
    m_rows.erase(m_rows.begin() + row);
    if (m_anchor == row)
        m_anchor = -1;
    else if (m_anchor > row)
        --m_anchor;
    m_lastIndex = std::min(m_lastIndex, ListCount() - 1);
    relayout();
    if (wasSelected)
        emit Change();
}

void Listbox::DeleteAllRows()
{
    const bool hadSelection = SelCount() > 0;
    m_rows.clear();
    m_lastIndex = -1;
    m_anchor = -1;
    m_scroll = 0;
    relayout();
    if (hadSelection)
        emit Change();
}

int Listbox::ListCount() const { return int(m_rows.size()); }

void Listbox::checkRow(int row) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(QStringLiteral("Listbox row %1 out of range").arg(row));
}

void Listbox::checkColumn(int column) const
{
    if (column < 0 || column >= m_columnCount)
        throw OutOfBoundsException(QStringLiteral("Listbox column %1 out of range").arg(column));
}

QString Listbox::Cell(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[size_t(row)].cells[column];
}

void Listbox::setCell(int row, int column, const QString &text)
{
    checkRow(row);
    checkColumn(column);
    m_rows[size_t(row)].cells[column] = text;
    update();
}

QVariant Listbox::RowTag(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)].tag;
}

void Listbox::setRowTag(int row, const QVariant &tag)
{
    checkRow(row);
    m_rows[size_t(row)].tag = tag;
}

QVariant Listbox::CellTag(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[size_t(row)].cellTags[size_t(column)];
}

void Listbox::setCellTag(int row, int column, const QVariant &tag)
{
    checkRow(row);
    checkColumn(column);
    m_rows[size_t(row)].cellTags[size_t(column)] = tag;
}

bool Listbox::CellCheck(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[size_t(row)].checks[size_t(column)];
}

void Listbox::setCellCheck(int row, int column, bool checked)
{
    checkRow(row);
    checkColumn(column);
    m_rows[size_t(row)].checks[size_t(column)] = checked;
    update();
}

bool Listbox::CellBold(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[size_t(row)].bold[size_t(column)];
}

void Listbox::setCellBold(int row, int column, bool bold)
{
    checkRow(row);
    checkColumn(column);
    m_rows[size_t(row)].bold[size_t(column)] = bold;
    update();
}

int Listbox::CellType(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[size_t(row)].types[size_t(column)];
}

void Listbox::setCellType(int row, int column, int type)
{
    checkRow(row);
    checkColumn(column);
    m_rows[size_t(row)].types[size_t(column)] = type;
    update();
}

bool Listbox::HasCheckBox(int row, int column) const
{
    const int own = CellType(row, column);
    const int type = own == TypeDefault ? m_columnTypes[size_t(column)] : own;
    return type == TypeCheckBox;
}

// ---- hierarchy --------------------------------------------------------------

void Listbox::setHierarchical(bool on)
{
    m_hierarchical = on;
    update();
}

bool Listbox::RowIsFolder(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)].folder;
}

int Listbox::RowDepth(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)].depth;
}

bool Listbox::Expanded(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)].expanded;
}

void Listbox::setExpanded(int row, bool on)
{
    checkRow(row);
    Row &r = m_rows[size_t(row)];
    if (!r.folder || r.expanded == on)
        return;
    r.expanded = on;
    if (on) {
        const int savedAt = m_insertAt, savedDepth = m_insertDepth;
        m_insertAt = row + 1;
        m_insertDepth = r.depth + 1;
        if (ExpandRow)
            ExpandRow(row);
        m_insertAt = savedAt;
        m_insertDepth = savedDepth;
    } else {
        if (CollapseRow)
            CollapseRow(row);
        const int depth = m_rows[size_t(row)].depth;
        int end = row + 1;
        while (end < ListCount() && m_rows[size_t(end)].depth > depth)
            ++end;
        bool lostSelection = false;
        for (int i = row + 1; i < end; ++i)
            lostSelection = lostSelection || m_rows[size_t(i)].selected;
        m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + end);
        if (m_anchor > row)
            m_anchor = -1;
        m_lastIndex = std::min(m_lastIndex, ListCount() - 1);
        if (lostSelection)
            emit Change();
    }
    relayout();
}

// ---- columns ----------------------------------------------------------------

void Listbox::setColumnCount(int count)
{
    m_columnCount = std::max(1, count);
    const auto n = size_t(m_columnCount);
    m_alignments.resize(n, AlignDefault);
    m_columnTypes.resize(n, TypeDefault);
    m_sortDirections.resize(n, 1);
    while (m_headings.size() < m_columnCount)
        m_headings << QString();
    m_headings = m_headings.mid(0, m_columnCount);
    for (Row &r : m_rows) {
        while (r.cells.size() < m_columnCount)
            r.cells << QString();
        r.cells = r.cells.mid(0, m_columnCount);
        r.cellTags.resize(n);
        r.checks.resize(n, false);
        r.bold.resize(n, false);
        r.types.resize(n, TypeDefault);
    }
    if (m_sortColumn >= m_columnCount)
        m_sortColumn = -1;
    relayout();
}

void Listbox::setColumnWidths(const QString &widths)
{
    m_columnWidthsText = widths;
    m_widthExpressions = widths.trimmed().isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
    relayout();
}

void Listbox::setColumnWidth(int column, const QString &expression)
{
    checkColumn(column);
    while (m_widthExpressions.size() <= column)
        m_widthExpressions << QStringLiteral("*");
    m_widthExpressions[column] = expression.trimmed();
    m_columnWidthsText = m_widthExpressions.join(QLatin1Char(','));
    relayout();
}

std::vector<int> Listbox::computeColumnWidths(const QStringList &expressions, int columnCount,
                                              int available)
{
    // Fixed widths first, then percentages of the inner width, then the
    // stars share what is left by their weights; nothing goes below zero.
    std::vector<int> widths(size_t(std::max(0, columnCount)), 0);
    std::vector<double> starWeights(widths.size(), 0.0);
    double starTotal = 0;
    int used = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const QString e = int(i) < expressions.size() ? expressions[int(i)].trimmed() : QStringLiteral("*");
        if (e.endsWith(QLatin1Char('*'))) {
            bool ok = false;
            double w = e.chopped(1).trimmed().toDouble(&ok);
            if (e.size() == 1 || !ok)
                w = 1;
            starWeights[i] = std::max(0.0, w);
            starTotal += starWeights[i];
        } else if (e.endsWith(QLatin1Char('%'))) {
            const double pct = e.chopped(1).trimmed().toDouble();
            widths[i] = std::max(0, int(available * pct / 100.0));
            used += widths[i];
        } else {
            widths[i] = std::max(0, int(e.toDouble()));
            used += widths[i];
        }
    }
    const int rest = std::max(0, available - used);
    if (starTotal > 0) {
        int given = 0, lastStar = -1;
        for (size_t i = 0; i < widths.size(); ++i) {
            if (starWeights[i] <= 0)
                continue;
            widths[i] = int(rest * starWeights[i] / starTotal);
            given += widths[i];
            lastStar = int(i);
        }
        widths[size_t(lastStar)] += rest - given; // rounding goes to the last share
    }
    return widths;
}

void Listbox::layoutColumns() const
{
    m_layoutWidth = innerWidth();
    m_columnPixels = computeColumnWidths(m_widthExpressions, m_columnCount, m_layoutWidth);
    m_columnLefts.assign(m_columnPixels.size(), 0);
    int x = 0;
    for (size_t i = 0; i < m_columnPixels.size(); ++i) {
        m_columnLefts[i] = x;
        x += m_columnPixels[i];
    }
}

void Listbox::ensureLayout() const
{
    if (m_layoutWidth != innerWidth() || m_columnPixels.size() != size_t(m_columnCount))
        layoutColumns();
}

int Listbox::Column(int column) const
{
    checkColumn(column);
    ensureLayout();
    return m_columnPixels[size_t(column)];
}

int Listbox::ColumnLeft(int column) const
{
    checkColumn(column);
    ensureLayout();
    return m_columnLefts[size_t(column)];
}

void Listbox::setColumnAlignment(int column, Alignment a)
{
    checkColumn(column);
    m_alignments[size_t(column)] = a;
    update();
}

Listbox::Alignment Listbox::ColumnAlignment(int column) const
{
    checkColumn(column);
    return m_alignments[size_t(column)];
}

void Listbox::setColumnCheckBox(int column, bool on)
{
    setColumnType(column, on ? TypeCheckBox : TypeDefault);
}

void Listbox::setColumnType(int column, int type)
{
    checkColumn(column);
    m_columnTypes[size_t(column)] = type;
    update();
}

int Listbox::ColumnType(int column) const
{
    checkColumn(column);
    return m_columnTypes[size_t(column)];
}

void Listbox::setHasHeading(bool on)
{
    m_hasHeading = on;
    relayout();
}

void Listbox::setHeading(int column, const QString &text)
{
    checkColumn(column);
    m_headings[column] = text;
    update();
}

QString Listbox::Heading(int column) const
{
    checkColumn(column);
    return m_headings[column];
}

// ---- sorting ----------------------------------------------------------------

void Listbox::setSortedColumn(int column)
{
    if (column != -1)
        checkColumn(column);
    m_sortColumn = column;
}

void Listbox::setColumnSortDirection(int column, int direction)
{
    checkColumn(column);
    m_sortDirections[size_t(column)] = direction < 0 ? -1 : 1;
}

int Listbox::ColumnSortDirection(int column) const
{
    checkColumn(column);
    return m_sortDirections[size_t(column)];
}

void Listbox::Sort()
{
    if (m_sortColumn < 0 || m_rows.empty())
        return;
    // Top-level rows are sorted; each carries the rows below it that are
    // one level deeper or more. Equal keys keep their order.
    std::vector<std::vector<Row>> blocks;
    for (Row &r : m_rows) {
        if (blocks.empty() || r.depth == 0)
            blocks.emplace_back();
        blocks.back().push_back(std::move(r));
    }
    const int col = m_sortColumn;
    const int dir = m_sortDirections[size_t(col)];
    std::stable_sort(blocks.begin(), blocks.end(), [col, dir](const auto &a, const auto &b) {
        const int c = a.front().cells[col].compare(b.front().cells[col], Qt::CaseInsensitive);
        return dir > 0 ? c < 0 : c > 0;
    });
    m_rows.clear();
    for (auto &block : blocks)
        for (Row &r : block)
            m_rows.push_back(std::move(r));
    m_anchor = -1;
    update();
}

// ---- selection --------------------------------------------------------------

void Listbox::setMultipleSelection(bool on)
{
    m_multiple = on;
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
}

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

void Listbox::setDefaultRowHeight(int pixels)
{
    m_rowHeight = std::max(1, pixels);
    relayout();
}

void Listbox::setTextSize(int pixels)
{
    m_textSize = pixels > 0 ? pixels : 12;
    update();
}

int Listbox::headingHeight() const { return m_hasHeading ? kHeadingHeight : 0; }

int Listbox::VisibleRowCount() const
{
    return std::max(0, (height() - headingHeight()) / m_rowHeight);
}

bool Listbox::ScrollBarVisible() const { return ListCount() > VisibleRowCount(); }

int Listbox::innerWidth() const
{
    return std::max(0, width() - (ScrollBarVisible() ? kScrollBarWidth : 0));
}

void Listbox::setScrollPosition(int firstVisibleRow)
{
    const int maxScroll = std::max(0, ListCount() - VisibleRowCount());
    m_scroll = std::clamp(firstVisibleRow, 0, maxScroll);
    m_scrollBar->setValue(m_scroll);
    update();
}

void Listbox::ensureVisible(int row)
{
    if (row < 0)
        return;
    if (row < m_scroll)
        setScrollPosition(row);
    else if (row >= m_scroll + VisibleRowCount())
        setScrollPosition(row - VisibleRowCount() + 1);
}

void Listbox::updateScrollBar()
{
    const int maxScroll = std::max(0, ListCount() - VisibleRowCount());
    m_scroll = std::clamp(m_scroll, 0, maxScroll);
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
    for (size_t i = 0; i < m_columnPixels.size(); ++i)
        if (x >= m_columnLefts[i] && x < m_columnLefts[i] + m_columnPixels[i])
            return int(i);
    return -1;
}

QRect Listbox::cellRect(int slot, int column) const
{
    ensureLayout();
    return QRect(m_columnLefts[size_t(column)], headingHeight() + slot * m_rowHeight,
                 m_columnPixels[size_t(column)], m_rowHeight);
}

QRect Listbox::checkBoxRect(const QRect &cell) const
{
    // A 12-pixel box centred in the first kCheckBoxArea pixels of the cell.
    constexpr int box = 12;
    return QRect(cell.left() + (kCheckBoxArea - box) / 2, cell.top() + (cell.height() - box) / 2,
                 box, box);
}

int Listbox::pageRows() const { return std::max(1, VisibleRowCount()); }

} // namespace plat

// The list's meta-object code goes into this file's object, so a program
// that uses the list links without the rest of the layer's meta-objects.
#include "moc_Listbox.cpp"
