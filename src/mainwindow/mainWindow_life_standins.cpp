// Stand-ins for what the main window's toolbar and moves call in parts of
// the program not built yet. Each records its call (charts::openerCalls) so
// the dispatch can be followed; the line above each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"

// Replaced by the equity editor's command dispatcher.
void mainWindow::PBAction(int action) { charts::openerCalls() << QStringLiteral("PBAction|%1").arg(action); }
// Replaced by the equity list's row finder for the update list's row.
void mainWindow::FindRecord(bool flag)
{
    charts::openerCalls() << QStringLiteral("FindRecord|%1").arg(flag ? 1 : 0);
}
// Replaced by the equity editor's compact and full layout.
void mainWindow::ShrinkExpand() { charts::openerCalls() << QStringLiteral("ShrinkExpand"); }
