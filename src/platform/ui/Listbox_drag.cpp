// Reordering rows by dragging: a press on a row, a move past the system's
// drag distance, and the release over the row where it is to go.

#include "platform/ui/Listbox.h"

#include "platform/ui/AccessInterfaces.h"

#include <QApplication>
#include <QMouseEvent>

namespace plat {

void Listbox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragRow >= 0 && !m_dragging
        && (event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    QWidget::mouseMoveEvent(event);
}

void Listbox::mouseReleaseEvent(QMouseEvent *event)
{
    const int from = m_dragRow;
    const bool dragged = m_dragging;
    m_dragRow = -1;
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
    if (!dragged || from >= ListCount())
        return;
    const int y = event->position().toPoint().y();
    int to = RowFromY(y);
    if (to < 0)
        to = y < headingHeight() ? 0 : ListCount() - 1;
    moveRow(from, to);
    if (DragExit)
        DragExit();
}

void Listbox::moveRow(int from, int to)
{
    if (from == to)
        return;
    Row row = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(row));
    listboxAccess::reset(this);
    selectOnly(to);
    update();
}

} // namespace plat
