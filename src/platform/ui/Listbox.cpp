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
    listboxAccess::attach(this);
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
    if (m_quietInserts == 0)
        relayout();
    listboxAccess::rowsInserted(this, row, row);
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
    listboxAccess::rowsRemoved(this, row, row);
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
    if (m_rows[size_t(row)].checks[size_t(column)] == checked)
        return;
    m_rows[size_t(row)].checks[size_t(column)] = checked;
    update();
    listboxAccess::checkChanged(this, row, column);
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
        // The rows below the folder wait aside while the hook adds its rows,
        // which then go on at the end instead of moving every row below once
        // per added row; they come back below the new rows, also when the
        // hook throws. The layout follows once, after.
        struct SetAside {
            Listbox &lb;
            std::vector<Row> below;
            SetAside(Listbox &l, int from) : lb(l)
            {
                below.assign(std::make_move_iterator(lb.m_rows.begin() + from),
                             std::make_move_iterator(lb.m_rows.end()));
                lb.m_rows.resize(size_t(from));
                ++lb.m_quietInserts;
            }
            ~SetAside()
            {
                lb.m_rows.insert(lb.m_rows.end(), std::make_move_iterator(below.begin()),
                                 std::make_move_iterator(below.end()));
                --lb.m_quietInserts;
            }
        };
        {
            SetAside aside(*this, row + 1);
            if (ExpandRow)
                ExpandRow(row);
        }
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
        if (end > row + 1)
            listboxAccess::rowsRemoved(this, row + 1, end - 1);
        if (lostSelection)
            emit Change();
    }
    relayout();
}

} // namespace plat

// The list's meta-object code goes into this file's object, so a program
// that uses the list links without the rest of the layer's meta-objects.
#include "moc_Listbox.cpp"
