// Stand-in for the archive window: records its closing (charts::openerCalls),
// so the main window's deferred close of it can be followed.

#include "windows/ArchiveWindow.h"

#include "charts/ChartOpeners.h"

// Replaced by the archive window.
void ArchiveWindow::Close() { charts::openerCalls() << QStringLiteral("ArchiveWindow.Close"); }
