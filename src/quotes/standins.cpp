// Stand-ins for routines of other parts of the program that the quote
// streams call and that are not built yet. Each does only what the streams
// rely on; the part that owns the routine replaces it (and this file loses
// the definition).

#include "quotes/CFReadStream.h"

#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QDebug>

// ---- Main window: the update list ----

void mainWindow::Blankstcv()
{
    fetchLB->setHeading(0, QStringLiteral("List of Equities available for Update"));
}

void mainWindow::LoadMainList()
{
    globalStuff::countRecords.clear();
    globalStuff::streamerr = false;
    fetchLB->DeleteAllRows();
    for (int row = 0; row < equityLB->ListCount(); ++row)
        fetchLB->AddRow(equityLB->Cell(row, 0));
    globalStuff::done = true;
}

// ---- End handler of quick-quote pages ----

void CFReadStream::eventEndFetchEncountered()
{
    qDebug().noquote() << "EndEncountered Event";
    globalStuff::done = true;
}
