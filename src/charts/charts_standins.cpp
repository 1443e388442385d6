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

// ---- Chart overlays and volume: they draw nothing until they land ----

// Replaced by the chart title bar with the stochastic button.
void graphClass::drawTitle(plat::Graphics &, int) {}
// Replaced by the period's high and low marks.
void graphClass::drawHighLow(plat::Graphics &, double) {}
// Replaced by the cost, low-line and target marks.
void graphClass::drawCostTarget(plat::Graphics &, double, double) {}
// Replaced by the market flag.
void graphClass::drawFlag(plat::Graphics &, double) {}
// Replaced by the note, table and information icons; the icon group's shift,
// which the canvas's clicks use, is kept already.
void graphClass::drawTableNoteInfo(plat::Graphics &, int, int) { grafPixelOffset = iconShift(); }
// Replaced by the volume bars.
void graphClass::plotVolume(plat::Graphics &, double, double, double, double) {}
// Replaced by the volume read-out.
void graphClass::drawMouseVol(plat::Graphics &, double, double, double) {}
// Replaced by the price read-out's box.
void graphClass::drawMouseStock(plat::Graphics &, double, double) {}
// Replaced by the stochastic chart's drawing.
void graphClass::drawStoch(plat::Graphics &, double, double) {}

// ---- Stochastic chart ----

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
