// Mouse, wheel and keys: each first offered to the owner's hook, then the
// list's own handling (selection, check boxes, folders, scrolling).

#include "platform/ui/Listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace plat {

bool Listbox::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && KeyDown) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && KeyDown(key->key(), key->modifiers())) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void Listbox::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_contextual = event->button() == Qt::RightButton
        || event->modifiers().testFlag(Qt::MetaModifier);
    setFocus(Qt::MouseFocusReason);
    if (MouseDown && MouseDown(pos.x(), pos.y()))
        return;
    if (m_hasHeading && pos.y() < kHeadingHeight) {
        pressHeading(pos.x());
        return;
    }
    const int row = RowFromY(pos.y());
    if (row < 0) {
        // A press below the last row selects nothing.
        if (pos.x() < innerWidth())
            selectOnly(-1);
        return;
    }
    const int column = ColumnFromX(pos.x());
    if (column < 0)
        return;
    if (m_dragReorder && event->button() == Qt::LeftButton) {
        m_dragRow = row;
        m_dragStart = pos;
    }
    pressRow(event, row, column);
}

bool Listbox::pressHeading(int x)
{
    const int column = ColumnFromX(x);
    if (column < 0)
        return false;
    if (HeaderPressed && HeaderPressed(column))
        return true;
    // A press on the heading of the sorted column reverses its direction.
    if (column == m_sortColumn)
        m_sortDirections[size_t(column)] = -m_sortDirections[size_t(column)];
    m_sortColumn = column;
    Sort();
    return true;
}

void Listbox::pressRow(QMouseEvent *event, int row, int column)
{
    const QRect cell = cellRect(row - m_scroll, column);
    const QPoint pos = event->position().toPoint();
    QRect textArea = cell;
    if (column == 0 && m_hierarchical) {
        const Row &r = m_rows[size_t(row)];
        const int triangleLeft = cell.left() + r.depth * kIndent;
        if (r.folder && pos.x() >= triangleLeft && pos.x() < triangleLeft + kIndent) {
            setExpanded(row, !r.expanded);
            return;
        }
        textArea.setLeft(cell.left() + (r.depth + 1) * kIndent);
    }
    if (CellClick && CellClick(row, column, pos.x() - cell.left(), pos.y() - cell.top()))
        return;
    // The hook may have removed rows.
    if (row >= ListCount())
        return;

    const Qt::KeyboardModifiers mods = event->modifiers();
    if (m_multiple && mods.testFlag(Qt::ShiftModifier) && m_anchor >= 0 && m_anchor < ListCount()) {
        selectRange(m_anchor, row);
    } else if (m_multiple && mods.testFlag(Qt::ControlModifier)) {
        setSelected(row, !m_rows[size_t(row)].selected);
        m_anchor = row;
    } else {
        selectOnly(row);
    }

    if (m_clickToggles && HasCheckBox(row, column) && checkBoxRect(textArea).contains(pos)) {
        RowExtras &extras = extrasOf(row);
        extras.checks[size_t(column)] = !extras.checks[size_t(column)];
        update();
        emit CellAction(row, column);
    }
}

void Listbox::selectRange(int from, int to)
{
    const int lo = std::min(from, to), hi = std::max(from, to);
    bool changed = false;
    for (int i = 0; i < ListCount(); ++i) {
        const bool want = i >= lo && i <= hi;
        if (m_rows[size_t(i)].selected != want) {
            m_rows[size_t(i)].selected = want;
            changed = true;
        }
    }
    if (changed) {
        update();
        emit Change();
    }
}

void Listbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press as well.
    mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && RowFromY(pos.y()) >= 0 && ColumnFromX(pos.x()) >= 0)
        emit DoubleClick();
}

void Listbox::moveSelectionTo(int row)
{
    if (ListCount() == 0)
        return;
    row = std::clamp(row, 0, ListCount() - 1);
    selectOnly(row);
    ensureVisible(row);
}

void Listbox::keyPressEvent(QKeyEvent *event)
{
    if (KeyDown && KeyDown(event->key(), event->modifiers()))
        return;
    const int current = ListIndex();
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelectionTo(current < 0 ? 0 : current - 1);
        break;
    case Qt::Key_Down:
        moveSelectionTo(current + 1);
        break;
    // The page keys, Home and End leave the selection alone: the owners
    // move it themselves in KeyDown and pass the key on, and the list then
    // brings the selected row into view. With nothing selected they scroll.
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (current >= 0)
            ensureVisible(current);
        else
            scrollForKey(event->key());
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (m_hierarchical && current >= 0)
            setExpanded(current, event->key() == Qt::Key_Right);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Listbox::scrollForKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
        setScrollPosition(0);
        break;
    case Qt::Key_End:
        setScrollPosition(ListCount());
        break;
    case Qt::Key_PageUp:
        setScrollPosition(m_scroll - pageRows());
        break;
    default:
        setScrollPosition(m_scroll + pageRows());
        break;
    }
}

void Listbox::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint delta = event->angleDelta();
    // The hook gets notches, positive downwards and to the right.
    if (MouseWheel && MouseWheel(pos.x(), pos.y(), -delta.x() / 120, -delta.y() / 120)) {
        event->accept();
        return;
    }
    // Three rows for each notch of the wheel (120 units).
    const int rows = -delta.y() * 3 / 120;
    if (rows != 0)
        setScrollPosition(m_scroll + rows);
    event->accept();
}

} // namespace plat
