// The equity list's alphabetical order, which the multiple-selection
// commands switch on and every reload while it is on makes again.

#include "mainwindow/mainWindow.h"

#include "mainwindow/EquityCells.h"
#include "platform/system/Yield.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"

void mainWindow::AlphabeticalOrder()
{
    plat::Listbox &list = *equityLB;
    // Adding equities to the update list needs each row's number in sector
    // order, whatever order the list shows then.
    for (int row = 0; row < list.ListCount(); ++row) {
        list.setCell(row, EquityCell::GroupedIndex, QString::number(row));
        plat::YieldToEvents();
    }
    for (int row = 0; row < list.ListCount();) {
        const QString text = plat::ReplaceAllB(list.Cell(row, EquityCell::Text), QStringLiteral("*"), QString());
        list.setCell(row, EquityCell::Text, text);
        if (plat::InStrB(text, QStringLiteral("Sector...")) > 0)
            list.RemoveRow(row); // the row that moves up is treated next
        else
            ++row;
        plat::YieldToEvents();
    }
    list.setSortedColumn(EquityCell::Text);
    list.Sort();
}
