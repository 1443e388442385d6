#include "update/History.h"

#include "update/MonthWalk.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QTabWidget>

namespace globalStuff {

namespace {

// Entries 0 to last of the lines; an entry without a date ends them.
std::vector<update::DayEntry> histEntries(int last)
{
    std::vector<update::DayEntry> entries;
    if (hist.size() < 3)
        return entries;
    for (int k = 0; k <= last; ++k) {
        const QString date = hist[0].value(k);
        if (date.isEmpty())
            break;
        entries.push_back({date, hist[1].value(k), hist[2].value(k)});
    }
    return entries;
}

} // namespace

void SaveSingleHistory(const QString &equityID, int mode)
{
    // The lines belong to this request only when its page parse marked them.
    if (!histMarked)
        return;
    histMarked = false;

    QString id = equityID;
    int last = 29;
    const mainWindow *w = mainWindow::instance();
    if (mode != 1 && w->equityTP->currentIndex() != 0) {
        id = w->equityLB->Cell(archlbrow, EquityCell::EquityId);
        last = retrvdays - 1;
    }
    update::StoreDays(id, histEntries(last));
}

} // namespace globalStuff
