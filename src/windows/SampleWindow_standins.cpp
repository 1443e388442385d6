// Stand-in for the first-run sample window: records that it was shown
// (charts::openerCalls), so the start-up's offer can be followed.

#include "windows/SampleWindow.h"

#include "charts/ChartOpeners.h"

// Replaced by the sample download's window.
void SampleWindow::Show() { charts::openerCalls() << QStringLiteral("SampleWindow"); }
