// Stand-ins for routines of other parts of the program that the quote
// streams call and that are not built yet. Each does only what the streams
// rely on; the line above each names the capability that replaces it (and
// this file loses the definition).

#include "quotes/CFReadStream.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

// Replaced by the quick-quote page parser (quick quotes and symbol lookup).
void CFReadStream::eventEndFetchEncountered()
{
    qCDebug(lcStream).noquote() << "EndEncountered Event";
    globalStuff::done = true;
}
