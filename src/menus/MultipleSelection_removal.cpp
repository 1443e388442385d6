// Removing, archiving and removing, or only archiving the highlighted
// equities. The archive is opened once for the whole run; each equity goes
// through the one removal, which writes its archive copy in one transaction
// and then deletes it from the main file in another, so an interrupted run
// leaves every equity whole in one file or the other. A failing equity
// stops the run: those before it are done, the rest stay as they were.

#include "menus/MultipleSelection.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Yield.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/journal.h"

namespace multisel {

namespace {

QString suffixOf(int index)
{
    if (index == 4)
        return QStringLiteral("*");
    if (index == 5)
        return QStringLiteral("^");
    return QString();
}

// The end of every run, done or stopped: the archive closed unless the
// archive window had it open already, the equity list loaded once.
void endRun(bool archiveWasOpen)
{
    globalStuff::leaveAdbOpen = false;
    if (!archiveWasOpen && globalStuff::aDb) {
        if (globalStuff::aDb->isOpen()) {
            globalStuff::aDb->Flush();
            globalStuff::aDb->Close();
        }
        globalStuff::aDb.reset();
    }
    globalStuff::GetBase();
    plat::ArrowCursor();
}

} // namespace

bool bulkRemoval(int index)
{
    mainWindow *w = mainWindow::instance();
    plat::Listbox &list = *w->equityLB;
    if (!anyHighlighted(list)) {
        nothingHighlighted();
        return finish();
    }
    BusyScope busy;
    globalStuff::leaveAdbOpen = true;
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    const bool archiveWasOpen = globalStuff::archiveReused;
    const QString suffix = suffixOf(index);
    try {
        // The list is not reloaded per equity while the mode is on, so the
        // row numbers hold through the loop.
        for (int row = 0; row < list.ListCount(); ++row) {
            if (list.Selected(row) && isEquityRow(list, row)) {
                globalStuff::EditRecID = list.Cell(row, EquityCell::EquityId) + suffix;
                w->RemoveFinal();
            }
            plat::YieldToEvents();
        }
    } catch (...) {
        // The run's end and the command's common ending come on this path
        // too; the error then goes on to be reported.
        endRun(archiveWasOpen);
        finish();
        throw;
    }
    endRun(archiveWasOpen);
    return finish();
}

} // namespace multisel
