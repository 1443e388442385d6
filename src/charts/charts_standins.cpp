// Stand-ins for what later work builds. Each names what replaces it; the
// openers record their calls so the canvas's clicks can be followed.

#include "charts/ChartOpeners.h"
#include "charts/graphClass.h"
#include "charts/stockCanvasClass.h"
#include "store/globalStuff.h"

namespace {
void record(const QString &name, const QStringList &arguments)
{
    charts::openerCalls() << (QStringList{name} + arguments).join(QLatin1Char('|'));
}
} // namespace

QStringList &charts::openerCalls()
{
    static QStringList calls;
    return calls;
}

// ---- Stochastic chart ----

// Replaced by the stochastic chart's drawing.
void graphClass::drawStoch(plat::Graphics &, double, double) {}
// Replaced by the stochastic history reader.
void stockCanvasClass::LoadStochHistory(const QString &) {}
// Replaced by the stochastic chart's set-up and drawing.
void stockCanvasClass::drawStochGraph(plat::Graphics &) {}

// Replaced by the stochastic chart's opener (history download, window).
void charts::OpenStochChart(const QString &symbol, int market)
{
    globalStuff::stochSymbol = symbol;
    globalStuff::stochMkt = market;
    record(QStringLiteral("OpenStochChart"), {symbol, QString::number(market)});
}

// ---- Window openers and quick quotes ----

// Replaced by mainWindow::SingleFetch of the quick quotes.
void charts::SingleFetch(const QString &symbol, const QString &exchange)
{
    record(QStringLiteral("SingleFetch"), {symbol, exchange});
    globalStuff::done = true;
    globalStuff::qwkOn = false;
}
