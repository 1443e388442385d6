// The main window's routines that start-up, quit, sleep and the error report
// call. Each does the part of its work those callers rely on; the batch
// update, the equity list and the editor complete them.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/TBmain.h"
#include "platform/db/Database.h"
#include "quotes/CFReadStream.h"
#include "platform/system/Date.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

// Stand-in until the equity editor's combo boxes.
void mainWindow::editCB_Open(int)
{
}

// Stand-in until the equity list's loading and row format.
void mainWindow::LoadBase(plat::db::Cursor &rs)
{
    equityLB->DeleteAllRows();
    if (!rs.FirstRecord())
        return;
    do {
        const QString description = rs.field(QStringLiteral("DescriptDB"));
        if (description.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0)
            continue;
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = description;
        cells[EquityCell::EquityId] = rs.field(QStringLiteral("equityIDDB"));
        equityLB->AddRow(cells);
    } while (rs.NextRecord());
}

// Stand-in until the equity editor's removal.
void mainWindow::RemoveEquity()
{
    Waitwindow *ww = Waitwindow::instance();
    ww->setWindowTitle(QStringLiteral("Removing an Equity and its associated Records"));
    ww->setContentHeight(0);
    ww->st1->hide();
    ww->ShowModal();
    RemoveFinal();
}

// Stand-in until the equity editor's removal.
void mainWindow::RemoveFinal()
{
    if (!globalStuff::EditRecID.isEmpty()) {
        App::dotrue = true;
        if (!globalStuff::bulkRemove && globalStuff::mDb)
            globalStuff::GetBase();
    }
    plat::ArrowCursor();
}
