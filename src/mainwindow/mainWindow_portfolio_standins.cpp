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

// Replaced by the quick quotes' start of a quote or lookup.
void mainWindow::SetFetch(int mode, bool flag)
{
    record(QStringLiteral("SetFetch"), QString::number(mode) + (flag ? QStringLiteral("|true") : QStringLiteral("|false")));
}
// Replaced by the quick quotes' painting of the panel (the globe's frame only).
void mainWindow::drawCanvas(plat::Graphics &g)
{
    g.setForeColor(QColor(0x80, 0x80, 0x80));
    g.DrawRoundRect(onSmallScreen() ? 133 : 154, 60, 30, 30, 8, 8);
}
