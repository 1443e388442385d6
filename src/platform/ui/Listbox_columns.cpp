// The list's columns: widths from their expressions, alignments, types,
// headings, and sorting by a column.

#include "platform/ui/Listbox.h"

#include "platform/system/Exceptions.h"
#include "platform/ui/AccessInterfaces.h"

#include <algorithm>

namespace plat {

// Brings each per-column list and the cells of every row to the new length together, as painting
// and sorting index them by column. A count below 1 becomes 1; new columns get empty cells and an
// ascending sort direction, and dropped ones lose their contents.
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
        if (r.cells.size() != m_columnCount)
            r.cells.resize(m_columnCount);
        if (r.extras)
            r.extras->resize(m_columnCount);
    }
    if (m_sortColumn >= m_columnCount)
        m_sortColumn = -1;
    // The relayout tells assistive technology of the new columns.
    relayout();
}

void Listbox::setColumnWidths(const QString &widths)
{
    m_columnWidthsText = widths;
    // An empty text must give an empty list: split() would return one empty expression, which
    // counts as a width of 0, while a missing expression counts as a star.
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

// For 200 pixels, "50,25%,*,2*" gives 50 and 50 first; the stars share the remaining 100 as 33 and
// 66, and the pixel lost to rounding makes the last one 67.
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
            // A bare star, or a weight that is no number, weighs 1; "0*" weighs nothing and leaves
            // the column at width 0.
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
    // Fixed and percentage widths that overrun the list are kept as they are; the stars then get
    // nothing.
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

// Each column starts where the one before it ends: widths 50, 50, 33 and 67 give lefts 0, 50, 100
// and 133. m_layoutWidth records the inner width used, which ensureLayout() compares later.
void Listbox::layoutColumns() const
{
    m_layoutWidth = innerWidth();
    m_columnPixels = computeColumnWidths(m_widthExpressions, m_columnCount, m_layoutWidth);
    m_columnLefts.assign(m_columnPixels.size(), 0);
    m_columnShown.assign(m_columnPixels.size(), false);
    int x = 0;
    for (size_t i = 0; i < m_columnPixels.size(); ++i) {
        m_columnLefts[i] = x;
        m_columnShown[i] = m_columnPixels[i] >= kMinShownWidth;
        x += m_columnPixels[i];
    }
}

// Only the inner width and the column count are compared, for instance after added rows brought in
// the scroll bar. Changed width expressions go unnoticed here, so their setters call relayout().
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

bool Listbox::ColumnShown(int column) const
{
    checkColumn(column);
    ensureLayout();
    return m_columnShown[size_t(column)];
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
    // relayout() resets the accessible view only when the set of shown columns changes, which a
    // heading need not cause, so the reset is asked for here.
    listboxAccess::reset(this);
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
    // -1 stands for no sorted column and skips the check. The rows stay as they are until Sort()
    // runs.
    if (column != -1)
        checkColumn(column);
    m_sortColumn = column;
}

void Listbox::setColumnSortDirection(int column, int direction)
{
    checkColumn(column);
    // Zero counts as ascending, so the stored value is 1 or -1 and pressHeading() can reverse it
    // by a sign change.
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
    sortRows(m_sortColumn, m_sortDirections[size_t(m_sortColumn)], Qt::CaseInsensitive);
}

void Listbox::SortOn(int column, Qt::CaseSensitivity cs)
{
    checkColumn(column);
    if (!m_rows.empty())
        sortRows(column, 1, cs);
}

void Listbox::sortRows(int col, int dir, Qt::CaseSensitivity cs)
{
    // Top-level rows are sorted; each carries the rows below it that are
    // one level deeper or more. Equal keys keep their order.
    std::vector<std::vector<Row>> blocks;
    for (Row &r : m_rows) {
        // The first row opens a block even if its depth is not 0, so back() has a block to work
        // on. Depths 0, 1, 2, 0 give two blocks, of three rows and one.
        if (blocks.empty() || r.depth == 0)
            blocks.emplace_back();
        blocks.back().push_back(std::move(r));
    }
    std::stable_sort(blocks.begin(), blocks.end(), [col, dir, cs](const auto &a, const auto &b) {
        const int c = a.front().cells[col].compare(b.front().cells[col], cs);
        // For the descending order the test is turned round, not negated: equal keys must compare
        // false both ways, or stable_sort would not get the strict order it needs.
        return dir > 0 ? c < 0 : c > 0;
    });
    m_rows.clear();
    for (auto &block : blocks)
        for (Row &r : block)
            m_rows.push_back(std::move(r));
    // The anchor is a row number and would now point at another row.
    m_anchor = -1;
    update();
    emit RowsRenumbered();
}

} // namespace plat
