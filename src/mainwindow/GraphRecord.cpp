// The graph record: what a chart window learns of its equity, rebuilt from
// the equity list at every call.

#include "mainwindow/WindowOpeners.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/text/Text.h"

namespace globalStuff {

QString SetGraphVariables(const QString &equityID)
{
    const plat::Listbox *list = mainWindow::instance()->equityLB;
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, EquityCell::EquityId).compare(equityID, Qt::CaseInsensitive) != 0)
            continue;
        // The cost without its currency mark: in front of the number for
        // markets 0 to 6, behind it for London.
        const QString cost = list->Cell(row, EquityCell::Cost);
        const QString market = list->Cell(row, EquityCell::Market);
        const QString costLine = plat::Val(market) < 7 ? plat::Mid(cost, 2) : plat::Left(cost, cost.size() - 1);
        return QStringList{list->Cell(row, EquityCell::Text), QString::number(plat::Clock::now().Year()), costLine,
                           market, list->Cell(row, EquityCell::Target), list->Cell(row, EquityCell::EquityId),
                           list->Cell(row, EquityCell::Note)}
            .join(App::cr);
    }
    return {};
}

} // namespace globalStuff
