// Stand-ins for what the update list and the save look call in parts of the
// program not built yet. Those that open windows or draw pictures record
// their calls (charts::openerCalls) so tests can follow them; the line above
// each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "mainwindow/UpdateListSupport.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"


// Replaced by the window openers' table window.
void globalStuff::ShowTableWindow() { charts::openerCalls() << QStringLiteral("ShowTableWindow"); }
