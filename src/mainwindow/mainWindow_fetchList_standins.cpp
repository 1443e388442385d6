// Stand-ins for what the update list's clicks call in parts of the program
// not built yet. Each records its call (charts::openerCalls) so the clicks
// can be followed; the line above each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/FetchListOpeners.h"

namespace {
void record(const QString &name, const QString &argument = {})
{
    charts::openerCalls() << (argument.isEmpty() ? name : name + QLatin1Char('|') + argument);
}
} // namespace

// Replaced by the equity list's selection of a row's equity.
void mainWindow::SetMainList(int row) { record(QStringLiteral("SetMainList"), QString::number(row)); }
