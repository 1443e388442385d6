// The main window's routines that start-up, quit, sleep and the error report
// call. Each does the part of its work those callers rely on; the batch
// update, the equity list and the editor complete them.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "charts/ChartOpeners.h"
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

// Stand-in until the equity editor's removal. It records the equity it
// was handed (charts::openerCalls).
void mainWindow::RemoveFinal()
{
    charts::openerCalls() << QStringLiteral("RemoveFinal|") + globalStuff::EditRecID;
    if (!globalStuff::EditRecID.isEmpty()) {
        App::dotrue = true;
        if (!globalStuff::bulkRemove && globalStuff::mDb)
            globalStuff::GetBase();
    }
    plat::ArrowCursor();
}
