// Stand-ins for what later work builds. Each names what replaces it; the
// openers record their calls so the canvas's clicks can be followed.

#include "charts/ChartOpeners.h"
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

// ---- Window openers and quick quotes ----

// Replaced by mainWindow::SingleFetch of the quick quotes.
void charts::SingleFetch(const QString &symbol, const QString &exchange)
{
    record(QStringLiteral("SingleFetch"), {symbol, exchange});
    globalStuff::done = true;
    globalStuff::qwkOn = false;
}
