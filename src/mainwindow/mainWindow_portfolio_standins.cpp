// Stand-ins for what the portfolio tab calls in parts of the program not
// built yet. Each records its call (charts::openerCalls) so the handlers can
// be followed; the line above each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "mainwindow/PortfolioStandins.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QPainter>

namespace {
void record(const QString &name, const QString &argument = {})
{
    charts::openerCalls() << (argument.isEmpty() ? name : name + QLatin1Char('|') + argument);
}

QImage infoDisc(const QColor &colour)
{
    QImage img(15, 15, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(0, 0, 15, 15);
    p.fillRect(6, 1, 3, 3, Qt::white);
    p.fillRect(6, 5, 3, 9, Qt::white);
    return img;
}
} // namespace

// Replaced by the equity editor's opening of the price table.
void mainWindow::OpenDataWin() { record(QStringLiteral("OpenDataWin")); }
// Replaced by the equity editor's command dispatcher.
void mainWindow::PBAction(int action) { record(QStringLiteral("PBAction"), QString::number(action)); }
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

// Replaced by the support routines' drawn information icons.
void globalStuff::initInfo()
{
    record(QStringLiteral("initInfo"));
    infoicon = {infoDisc(QColor(0x00, 0x00, 0xFF)), infoDisc(QColor(0xC0, 0xBB, 0xEA))};
}
