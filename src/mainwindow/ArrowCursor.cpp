/*
 * Pops Qt's stack of override cursors until it is empty, since one restore undoes only one set.
 */
#include "mainwindow/ArrowCursor.h"

#include <QGuiApplication>

void arrowCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
