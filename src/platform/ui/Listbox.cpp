// The list's model: rows, cells and the hierarchy of folder rows. Columns
// and sorting are in Listbox_columns.cpp, selection and scrolling in
// Listbox_view.cpp, painting in Listbox_paint.cpp, mouse and keys in
// Listbox_input.cpp.

#include "platform/ui/Listbox.h"

#include "platform/system/Exceptions.h"
#include "platform/ui/AccessInterfaces.h"

#include <QScrollBar>
#include <algorithm>
#include <iterator>

namespace plat {

Listbox::Listbox(QWidget *parent) : QWidget(parent)
{
    // First: the set-up below tells a listening reader of its changes, and
    // the interface Qt makes for that has to be the list's own.
    listboxAccess::attach(this);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so painting has to cover every pixel of
    // the list.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        // The test spares a repaint when the bar reports the offset m_scroll already holds.
        if (v != m_scroll) {
            m_scroll = v;
            update();
        }
    });
    setColumnCount(1);
}

// ---- rows -------------------------------------------------------------------

Listbox::RowExtras::RowExtras(int columns) { resize(columns); }

// The accessors index these four by a column checked against m_columnCount alone, so they have to
// be kept at that length. Added columns start untagged, unchecked, not bold and of default type.
void Listbox::RowExtras::resize(int columns)
{
    const auto n = size_t(columns);
    cellTags.resize(n);
    checks.resize(n, false);
    bold.resize(n, false);
    types.resize(n, TypeDefault);
}

// Gives every row exactly m_columnCount cells, which Cell and setCell rely on. With three columns,
// one given cell is followed by two empty ones, and a fourth is dropped.
Listbox::Row Listbox::makeRow(QStringList cells) const
{
    Row r;
    // A list of the right length is kept as given (shared, not copied).
    if (cells.size() != m_columnCount)
        cells.resize(m_columnCount);
    r.cells = std::move(cells);
    return r;
}

// Makes the extras at the first write to a row; the getters read through extrasAt instead and
// answer defaults where there are none. The row is not checked here, so callers do that first.
Listbox::RowExtras &Listbox::extrasOf(int row)
{
    std::unique_ptr<RowExtras> &extras = m_rows[size_t(row)].extras;
    if (!extras)
        extras = std::make_unique<RowExtras>(m_columnCount);
    return *extras;
}

// Every single-row insert ends here, with row from 0 to the row count. The anchor stays with its
// row: at 4, it becomes 5 after an insert at 2 or at 4 itself. Inside a RowBatch the layout waits,
// but the accessibility side is still told of each row.
void Listbox::insertRowAt(int row, Row r)
{
    m_rows.insert(m_rows.begin() + row, std::move(r));
    if (m_anchor >= row)
        ++m_anchor;
    m_lastIndex = row;
    if (m_quietInserts == 0)
        relayout();
    listboxAccess::rowsInserted(this, row, row);
}

// A count rather than a flag, so batches can nest and only the end of the outermost one lays the
// list out. The list has to outlive the batch.
Listbox::RowBatch::RowBatch(Listbox &list) : m_list(list) { ++m_list.m_quietInserts; }

Listbox::RowBatch::~RowBatch()
{
    if (--m_list.m_quietInserts == 0)
        m_list.relayout();
}

void Listbox::addRow(QStringList cells, bool folder)
{
    Row r = makeRow(std::move(cells));
    r.folder = folder;
    if (m_insertAt >= 0) {
        // Rows added while a folder expands go below it, in the order added.
        r.depth = m_insertDepth;
        // Stepping the index keeps the order: under a folder at row 4, the first row goes in at 5
        // and the next at 6.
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
    // The row count itself is allowed here and appends, which checkRow would refuse.
    if (row < 0 || row > ListCount())
        throw OutOfBoundsException(QStringLiteral("Listbox row %1 out of range").arg(row));
    Row r = makeRow(cells);
    // Takes the depth of the row it pushes down, so the new row becomes its sibling in the same
    // folder. At the end there is no such row, and the depth keeps its default.
    if (row < ListCount())
        r.depth = m_rows[size_t(row)].depth;
    insertRowAt(row, std::move(r));
}

void Listbox::InsertRow(int row, const QString &firstCell) { InsertRow(row, QStringList{firstCell}); }

// Removes this one row only; rows under a folder stay, at the depth they had.
void Listbox::RemoveRow(int row)
{
    checkRow(row);
    // Read before the erase, as the selected flag goes with the row. Change is emitted last, when
    // the numbering and layout are settled.
    const bool wasSelected = m_rows[size_t(row)].selected;
    m_rows.erase(m_rows.begin() + row);
    if (m_anchor == row)
        m_anchor = -1;
    else if (m_anchor > row)
        --m_anchor;
    // Removing the only row leaves -1 here, the same value DeleteAllRows sets.
    m_lastIndex = std::min(m_lastIndex, ListCount() - 1);
    relayout();
    listboxAccess::rowsRemoved(this, row, row);
    if (wasSelected)
        emit Change();
}

void Listbox::DeleteAllRows()
{
    // Counted while the rows still exist, so that Change is emitted only if a selection was really
    // lost.
    const bool hadSelection = SelCount() > 0;
    m_rows.clear();
    m_lastIndex = -1;
    m_anchor = -1;
    m_scroll = 0;
    relayout();
    emit RowsRenumbered();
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
    listboxAccess::cellChanged(this, row, column);
}

QVariant Listbox::RowTag(int row) const
{
    checkRow(row);
    // Reading makes no extras, so a row without any answers an invalid QVariant and stays small.
    const RowExtras *extras = extrasAt(row);
    return extras ? extras->tag : QVariant();
}

// Asks for no repaint, so a caller whose painting depends on the tag has to call update() itself.
// The same holds for setCellTag.
void Listbox::setRowTag(int row, const QVariant &tag)
{
    checkRow(row);
    extrasOf(row).tag = tag;
}

QVariant Listbox::CellTag(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    const RowExtras *extras = extrasAt(row);
    return extras ? extras->cellTags[size_t(column)] : QVariant();
}

void Listbox::setCellTag(int row, int column, const QVariant &tag)
{
    checkRow(row);
    checkColumn(column);
    extrasOf(row).cellTags[size_t(column)] = tag;
}

bool Listbox::CellCheck(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    const RowExtras *extras = extrasAt(row);
    return extras && extras->checks[size_t(column)];
}

void Listbox::setCellCheck(int row, int column, bool checked)
{
    checkRow(row);
    checkColumn(column);
    // An unchanged value ends here, so unchecking an unchecked cell makes no extras, repaints
    // nothing and reports nothing.
    if (CellCheck(row, column) == checked)
        return;
    extrasOf(row).checks[size_t(column)] = checked;
    update();
    listboxAccess::checkChanged(this, row, column);
}

bool Listbox::CellBold(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    const RowExtras *extras = extrasAt(row);
    return extras && extras->bold[size_t(column)];
}

void Listbox::setCellBold(int row, int column, bool bold)
{
    checkRow(row);
    checkColumn(column);
    extrasOf(row).bold[size_t(column)] = bold;
    update();
}

// The cell's own setting only; TypeDefault means that the column's type applies, which HasCheckBox
// works out.
int Listbox::CellType(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    const RowExtras *extras = extrasAt(row);
    return extras ? extras->types[size_t(column)] : int(TypeDefault);
}

void Listbox::setCellType(int row, int column, int type)
{
    checkRow(row);
    checkColumn(column);
    extrasOf(row).types[size_t(column)] = type;
    update();
}

bool Listbox::HasCheckBox(int row, int column) const
{
    const int own = CellType(row, column);
    // The cell's own type wins over the column's, so one cell in a check box column can go without
    // a box, and one cell elsewhere can have one.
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

// Rows under a folder exist only while it is open: opening has the ExpandRow hook add them,
// closing erases them with their tags, checks and selection. The hook therefore has to supply them
// afresh at each opening.
void Listbox::setExpanded(int row, bool on)
{
    checkRow(row);
    Row &r = m_rows[size_t(row)];
    if (!r.folder || r.expanded == on)
        return;
    // Set before the hooks run, so they read the new state from Expanded, and setting the same
    // state again from inside one returns at once.
    r.expanded = on;
    if (on) {
        // The rows below the folder wait aside while the hook adds its rows,
        // which then go on at the end instead of moving every row below once
        // per added row; they come back below the new rows, and later rows
        // go where they went before, also when the hook throws. The added
        // rows are one batch, laid out once when the rows below are back.
        struct SetAside {
            Listbox &lb;
            // Destroyed after the destructor's body has run, so its layout sees the rows below
            // back in place.
            RowBatch batch;
            std::vector<Row> below;
            const int savedAt, savedDepth;
            SetAside(Listbox &l, int from, int depth)
                : lb(l), batch(l), savedAt(l.m_insertAt), savedDepth(l.m_insertDepth)
            {
                below.assign(std::make_move_iterator(lb.m_rows.begin() + from),
                             std::make_move_iterator(lb.m_rows.end()));
                // Until the hook is done, ListCount() leaves out the rows set aside: with 10 rows
                // and a folder at row 3, it starts at 4.
                lb.m_rows.resize(size_t(from));
                lb.m_insertAt = from;
                lb.m_insertDepth = depth;
            }
            ~SetAside()
            {
                lb.m_rows.insert(lb.m_rows.end(), std::make_move_iterator(below.begin()),
                                 std::make_move_iterator(below.end()));
                lb.m_insertAt = savedAt;
                lb.m_insertDepth = savedDepth;
            }
        };
        // The depth is read before any row is added; after that r may dangle, because an insert
        // can move the rows in memory.
        SetAside aside(*this, row + 1, r.depth + 1);
        if (ExpandRow)
            ExpandRow(row);
    } else {
        if (CollapseRow)
            CollapseRow(row);
        // Looked up again instead of through r, since the hook may have changed m_rows.
        const int depth = m_rows[size_t(row)].depth;
        int end = row + 1;
        // Stops at the first row no deeper than the folder. With depths 0, 1, 2, 1, 0 and row 0
        // closing, end becomes 4 and rows 1 to 3 go, the nested folder's row among them.
        while (end < ListCount() && m_rows[size_t(end)].depth > depth)
            ++end;
        bool lostSelection = false;
        // Has to come before the erase, which takes the selected flags away.
        for (int i = row + 1; i < end; ++i)
            lostSelection = lostSelection || m_rows[size_t(i)].selected;
        m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + end);
        // An anchor anywhere below the folder is dropped, also one beyond the erased rows.
        if (m_anchor > row)
            m_anchor = -1;
        m_lastIndex = std::min(m_lastIndex, ListCount() - 1);
        // A folder that had no rows under it removes nothing, so there is nothing to report.
        if (end > row + 1)
            listboxAccess::rowsRemoved(this, row + 1, end - 1);
        if (lostSelection)
            emit Change();
        relayout();
    }
}

} // namespace plat

// The list's meta-object code goes into this file's object, so a program
// that uses the list links without the rest of the layer's meta-objects.
#include "moc_Listbox.cpp"
