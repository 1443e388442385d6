// The list as assistive technology sees it: a table whose children are the
// heading cells (when the list has a heading) and then each row's cells in
// order. Only the columns the list shows are the table's: a column of width
// 0 carries data for the program (ids, sort keys) and is no cell to read,
// so the table's column numbers count the shown columns and are turned into
// the list's own both ways. A cell reads as the list shows its text, or
// what its owner names it, and one that shows nothing reads as empty; a
// check-box cell is checkable with its state, and one without a text of its
// own is named by its row. The selection is the list's own, read and set by
// rows. Painting and hit-testing stay the list's.

#include "platform/ui/Access.h"
#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Listbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace plat {

namespace {

class ListboxAccess;

// The live interfaces by list, so a change can reach an interface already
// made without making one.
QHash<const Listbox *, ListboxAccess *> &liveInterfaces()
{
    static QHash<const Listbox *, ListboxAccess *> live;
    return live;
}

int headingRows(const Listbox *list) { return list->HasHeading() ? 1 : 0; }

int shownCount(const Listbox *list)
{
    int shown = 0;
    for (int column = 0; column < list->ColumnCount(); ++column)
        shown += list->ColumnShown(column) ? 1 : 0;
    return shown;
}

// The table's column number of a list column; -1 for one not shown.
int tableColumn(const Listbox *list, int column)
{
    if (!list->ColumnShown(column))
        return -1;
    int index = 0;
    for (int c = 0; c < column; ++c)
        index += list->ColumnShown(c) ? 1 : 0;
    return index;
}

// The list column of a table column number; -1 past the last shown one.
int listColumn(const Listbox *list, int index)
{
    if (index < 0)
        return -1;
    for (int column = 0; column < list->ColumnCount(); ++column)
        if (list->ColumnShown(column) && index-- == 0)
            return column;
    return -1;
}

// What names a row: the text of its first shown cell that is no check box
// and shows a text.
QString rowName(const Listbox *list, int row)
{
    for (int column = 0; column < list->ColumnCount(); ++column) {
        if (!list->ColumnShown(column) || list->HasCheckBox(row, column))
            continue;
        const QString text = Listbox::ShownText(list->Cell(row, column)).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// One cell, or a heading cell when row is -1; the column is the list's own.
class CellAccess : public LeafAccess, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    CellAccess(Listbox *list, int row, int column) : m_list(list), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        return m_list && m_column < m_list->ColumnCount() && m_list->ColumnShown(m_column)
            && (m_row == -1 ? m_list->HasHeading() : m_row < m_list->ListCount());
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list.data()); }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        if (m_list->CellAccessName) {
            const QString named = m_list->CellAccessName(m_row, m_column);
            if (!named.isEmpty())
                return named;
        }
        const QString own = m_row == -1 ? m_list->Heading(m_column) : m_list->Cell(m_row, m_column);
        if (!own.trimmed().isEmpty())
            return Listbox::ShownText(own);
        // A bare check box says what it checks: the row it stands in.
        if (m_row >= 0 && m_list->HasCheckBox(m_row, m_column))
            return QStringLiteral("Check %1").arg(rowName(m_list, m_row)).trimmed();
        // A cell that shows nothing says so, rather than nothing at all.
        return QStringLiteral("Empty");
    }
    QAccessible::Role role() const override
    {
        return m_row == -1 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // A hidden list hides its heading with its rows.
        if (!m_list->isVisible())
            s.invisible = true;
        if (m_row == -1)
            return s;
        s.selectable = true;
        s.selected = m_list->Selected(m_row);
        if (m_list->MultipleSelection())
            s.multiSelectable = true;
        if (m_list->HasCheckBox(m_row, m_column)) {
            s.checkable = true;
            s.checked = m_list->CellCheck(m_row, m_column);
        }
        const int slot = m_row - m_list->ScrollPosition();
        if (slot < 0 || slot >= std::max(1, m_list->VisibleRowCount()))
            s.offscreen = true;
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const int h = m_list->DefaultRowHeight();
        const int top = m_row == -1 ? 0
                                    : headingRows(m_list) * Listbox::kHeadingHeight
                                          + (m_row - m_list->ScrollPosition()) * h;
        const QRect local(m_list->ColumnLeft(m_column), top, m_list->Column(m_column),
                          m_row == -1 ? int(Listbox::kHeadingHeight) : h);
        return QRect(m_list->mapToGlobal(local.topLeft()), local.size());
    }

    // Cell interface.
    bool isSelected() const override { return isValid() && m_row >= 0 && m_list->Selected(m_row); }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? tableColumn(m_list, m_column) : -1; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Actions: a check-box cell toggles as a press on its box does.
    QStringList actionNames() const override
    {
        if (isValid() && m_row >= 0 && m_list->HasCheckBox(m_row, m_column))
            return {toggleAction()};
        return {};
    }
    void doAction(const QString &name) override
    {
        if (name == toggleAction() && !actionNames().isEmpty())
            pressCheckBox();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

private:
    // The same press a pointer gives, so the owner's click hook decides
    // as it does for a click.
    void pressCheckBox()
    {
        if (m_row < m_list->ScrollPosition() || m_row >= m_list->ScrollPosition() + m_list->VisibleRowCount())
            m_list->setScrollPosition(m_row);
        const int slot = m_row - m_list->ScrollPosition();
        int left = m_list->ColumnLeft(m_column);
        if (m_column == 0 && m_list->Hierarchical())
            left += (m_list->RowDepth(m_row) + 1) * Listbox::kIndent;
        const QPointF at(left + Listbox::kCheckBoxArea / 2,
                         headingRows(m_list) * Listbox::kHeadingHeight + slot * m_list->DefaultRowHeight()
                             + m_list->DefaultRowHeight() / 2);
        pressAt(m_list, at);
    }

    QPointer<Listbox> m_list;
    int m_row;
    int m_column;
};

class ListboxAccess : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListboxAccess(Listbox *list) : QAccessibleWidget(list, QAccessible::Table)
    {
        liveInterfaces().insert(list, this);
    }
    ~ListboxAccess() override
    {
        liveInterfaces().remove(m_key);
        dropCells();
    }

    Listbox *list() const { return static_cast<Listbox *>(widget()); }

    // The children: heading cells, then the cells row by row, then a row
    // menu while it is open.
    int cellCount() const { return (list()->ListCount() + headingRows(list())) * shownCount(list()); }
    int childCount() const override { return cellCount() + int(openRowMenus(list()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int cells = cellCount();
        if (index < 0)
            return nullptr;
        if (index >= cells)
            return QAccessible::queryAccessibleInterface(openRowMenus(list()).value(index - cells));
        const int columns = shownCount(list());
        const int row = index / columns - headingRows(list());
        return cell(row, listColumn(list(), index % columns));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        if (child->object()) {
            const int menu = int(openRowMenus(list()).indexOf(qobject_cast<QMenu *>(child->object())));
            return menu < 0 ? -1 : cellCount() + menu;
        }
        const QAccessibleTableCellInterface *c =
            const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!c)
            return -1;
        const int column = c->columnIndex();
        return column < 0 ? -1 : (c->rowIndex() + headingRows(list())) * shownCount(list()) + column;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = list()->mapFromGlobal(QPoint(x, y));
        const int column = list()->ColumnFromX(at.x());
        if (column < 0 || !list()->ColumnShown(column))
            return nullptr;
        if (list()->HasHeading() && at.y() >= 0 && at.y() < Listbox::kHeadingHeight)
            return cell(-1, column);
        const int row = list()->RowFromY(at.y());
        return row < 0 ? nullptr : cell(row, column);
    }

    // Table interface.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const int own = listColumn(list(), column);
        if (row < 0 || row >= list()->ListCount() || own < 0)
            return nullptr;
        return cell(row, own);
    }
    int selectedCellCount() const override { return selectedRowCount() * shownCount(list()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int row : selectedRows())
            for (int column = 0; column < list()->ColumnCount(); ++column)
                if (list()->ColumnShown(column))
                    cells << cell(row, column);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const int own = listColumn(list(), column);
        return own >= 0 ? Listbox::ShownText(list()->Heading(own)) : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return list()->SelCount(); }
    int columnCount() const override { return shownCount(list()); }
    int rowCount() const override { return list()->ListCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int row = 0; row < list()->ListCount(); ++row)
            if (list()->Selected(row))
                rows << row;
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return row >= 0 && row < list()->ListCount() && list()->Selected(row);
    }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= list()->ListCount())
            return false;
        if (list()->MultipleSelection())
            list()->setSelected(row, true);
        else
            list()->setListIndex(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (row < 0 || row >= list()->ListCount())
            return false;
        list()->setSelected(row, false);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Qt hands every table change on to here while a reader listens. Rows
    // that came, went or moved have had their cells dropped by the list
    // (tableChange); a change of cells' texts leaves every cell where it
    // was, and its interface stays, so a reader on it keeps its place.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            dropCells();
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Cells are made on demand and kept until rows are added, removed or
    // reordered.
    void dropCells()
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    QAccessibleInterface *cell(int row, int column) const
    {
        const qint64 key = qint64(row + 1) * (list()->ColumnCount() + 1) + column;
        if (auto it = m_cells.constFind(key); it != m_cells.cend())
            return QAccessible::accessibleInterface(*it);
        auto *c = new CellAccess(list(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(c));
        return c;
    }

    // The child index of a cell of a shown column, for events.
    int childIndex(int row, int column) const
    {
        return (row + headingRows(list())) * shownCount(list()) + tableColumn(list(), column);
    }

private:
    const Listbox *m_key = list();
    mutable QHash<qint64, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface *> CellAccess::columnHeaderCells() const
{
    if (!isValid() || !m_list->HasHeading())
        return {};
    auto *table = static_cast<ListboxAccess *>(QAccessible::queryAccessibleInterface(m_list.data()));
    return {table->cell(-1, m_column)};
}

ListboxAccess *liveInterface(Listbox *list)
{
    return liveInterfaces().value(list, nullptr);
}

void tableChange(Listbox *list, QAccessibleTableModelChangeEvent::ModelChangeType type, int first, int last)
{
    // Rows moved: the cells made so far name other rows now.
    if (ListboxAccess *iface = liveInterface(list))
        iface->dropCells();
    // Events only while someone listens: each costs interfaces, which a
    // list nobody reads should not pay for on every row it is given.
    if (!accessEventsHeard())
        return;
    QAccessibleTableModelChangeEvent event(list, type);
    event.setFirstRow(first);
    event.setLastRow(last);
    event.setFirstColumn(0);
    event.setLastColumn(shownCount(list) - 1);
    sendAccessEvent(&event);
}

} // namespace

QAccessibleInterface *makeListboxAccess(Listbox *list) { return new ListboxAccess(list); }

namespace listboxAccess {

void rowsInserted(Listbox *list, int first, int last)
{
    tableChange(list, QAccessibleTableModelChangeEvent::RowsInserted, first, last);
}

void rowsRemoved(Listbox *list, int first, int last)
{
    tableChange(list, QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
}

void reset(Listbox *list)
{
    tableChange(list, QAccessibleTableModelChangeEvent::ModelReset, 0, std::max(0, list->ListCount() - 1));
}

void cellChanged(Listbox *list, int row, int column)
{
    // A column not shown has no cell to tell of.
    if (!accessEventsHeard() || !list->ColumnShown(column))
        return;
    QAccessibleTableModelChangeEvent data(list, QAccessibleTableModelChangeEvent::DataChanged);
    data.setFirstRow(row);
    data.setLastRow(row);
    data.setFirstColumn(tableColumn(list, column));
    data.setLastColumn(tableColumn(list, column));
    sendAccessEvent(&data);
    auto *iface = static_cast<ListboxAccess *>(QAccessible::queryAccessibleInterface(list));
    QAccessibleEvent name(list, QAccessible::NameChanged);
    name.setChild(iface->childIndex(row, column));
    sendAccessEvent(&name);
}

void checkChanged(Listbox *list, int row, int column)
{
    if (!accessEventsHeard() || !list->ColumnShown(column))
        return;
    auto *iface = static_cast<ListboxAccess *>(QAccessible::queryAccessibleInterface(list));
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(iface->cell(row, column), changed);
    sendAccessEvent(&event);
}

void attach(Listbox *list)
{
    installAccessFactory();
    QObject::connect(list, &Listbox::Change, list, [list] {
        if (!accessEventsHeard())
            return;
        auto *iface = static_cast<ListboxAccess *>(QAccessible::queryAccessibleInterface(list));
        // One selected row: the selection moved to it; else it changed
        // within the list.
        const int row = list->ListIndex();
        const int first = listColumn(list, 0);
        const bool one = list->SelCount() == 1 && first >= 0;
        QAccessibleEvent event(list, one ? QAccessible::Selection : QAccessible::SelectionWithin);
        if (one)
            event.setChild(iface->childIndex(row, first));
        sendAccessEvent(&event);
    });
    QObject::connect(list, &Listbox::RowsRenumbered, list, [list] { reset(list); });
    QObject::connect(list, &Listbox::CellAction, list,
                     [list](int row, int column) { checkChanged(list, row, column); });
}

} // namespace listboxAccess

} // namespace plat
