// Stand-ins for what the portfolio tab calls in parts of the program not
// built yet. Each records its call (charts::openerCalls) so the handlers can
// be followed; the line above each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"


namespace {
void record(const QString &name, const QString &argument = {})
{
    charts::openerCalls() << (argument.isEmpty() ? name : name + QLatin1Char('|') + argument);
}

} // namespace

// Replaced by the equity editor's opening of the price table.
void mainWindow::OpenDataWin() { record(QStringLiteral("OpenDataWin")); }
