// The four-year history of every highlighted equity, one download after
// the other, with the quick-fetch box counting them. Esc, through the fetch
// key watcher, stops the run before its next equity.

#include "menus/MultipleSelection.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Yield.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"
#include "update/History.h"

#include <QGroupBox>

namespace multisel {

namespace {

// Counts with the same test the run's loop uses, so the total in the box's title agrees with the
// rows to be downloaded.
int countHighlighted(const plat::Listbox &list)
{
    int count = 0;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row) && isEquityRow(list, row))
            ++count;
        plat::YieldToEvents();
    }
    return count;
}

// Esc was pressed: the run ends here, the box showing that it closes until
// the fetch reset puts it back.
bool escaped(mainWindow *w)
{
    plat::ArrowCursor();
    globalStuff::setQuickFetch(false);
    w->quickGB->setTitle(QStringLiteral("Closing History"));
    globalStuff::EscapeFetch();
    // Dropping the watcher ends its listening; it was made for this run alone.
    w->aevents.reset();
    globalStuff::blkrunning = false;
    return true;
}

} // namespace

// Cuts the text at its first blank, after dropping a leading star that touches the next character:
// "*ABC Some Name" gives "ABC". A star followed by a blank is not dropped, and a text without
// blanks comes back whole.
QString symbolOf(const QString &text)
{
    const bool starred = text.size() > 1 && text[0] == QLatin1Char('*') && text[1] != QLatin1Char(' ');
    const QString body = starred ? text.mid(1) : text;
    const qsizetype blank = body.indexOf(QLatin1Char(' '));
    return blank < 0 ? body : body.left(blank);
}

bool historyRun()
{
    mainWindow *w = mainWindow::instance();
    plat::Listbox &list = *w->equityLB;
    if (!anyHighlighted(list)) {
        nothingHighlighted();
        return finish();
    }
    BusyScope busy;
    plat::WaitCursor();
    // A stop left over from an earlier fetch would end this run at its first row.
    globalStuff::KillFetch = false;
    globalStuff::blkrunning = true;
    globalStuff::setQuickFetch(true);
    // Counted before the loop, because the loop takes the highlights away as it goes.
    globalStuff::recordbulk = countHighlighted(list);
    int done = 1;
    if (globalStuff::recordbulk > 0) {
        w->aevents.reset(new MyCarbonApplicationEventsMBS);
        w->aevents->Listen();
    }
    for (int row = 0; row < list.ListCount(); ++row) {
        // Tested at the top of each row, so a stop during a download or a yield takes effect here
        // and the rows below keep their highlights.
        if (globalStuff::KillFetch)
            return escaped(w);
        if (list.Selected(row) && isEquityRow(list, row)) {
            globalStuff::MakeHistory(symbolOf(list.Cell(row, EquityCell::Text)),
                                     plat::ToInt32(plat::Val(list.Cell(row, EquityCell::Market))),
                                     list.Cell(row, EquityCell::EquityId), false);
            // Only a download that was not stopped is counted. With three equities, the title
            // reads "History 1-3" after the first one ends, then "History 2-3".
            if (!globalStuff::KillFetch) {
                w->quickGB->setTitle(QStringLiteral("History %1-%2").arg(done).arg(globalStuff::recordbulk));
                ++done;
            } else {
                list.setListIndex(-1);
            }
        }
        list.setSelected(row, false);
        list.update();
        plat::YieldToEvents();
    }
    list.setListIndex(-1);
    globalStuff::setQuickFetch(false);
    w->aevents.reset();
    plat::ArrowCursor();
    globalStuff::blkrunning = false;
    return finish();
}

} // namespace multisel
