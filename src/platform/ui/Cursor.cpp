/*
 * Qt stacks override cursors, so ArrowCursor() pops until none is left, undoing repeated
 * WaitCursor() calls.
 */
#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {

void WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void ArrowCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace plat
