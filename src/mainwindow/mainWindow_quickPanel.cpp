// The quick-quote panel's handlers: its help tag, its painting, and a press
// on the globe that fetches the selected equity's quick quote.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

namespace {

// The globe's frame: 30 pixels square, its top-left corner at (133, 60) on a
// compact screen and (154, 60) otherwise, where the panel draws it. A press
// on its border line misses.
constexpr int kFrameSize = 30;
constexpr int kFrameTop = 60;

bool insideGlobe(int x, int y, bool compact)
{
    const int left = compact ? 133 : 154;
    return x > left && x < left + kFrameSize && y > kFrameTop && y < kFrameTop + kFrameSize;
}

} // namespace

void mainWindow::cv1_Open()
{
    cv1->setToolTip(globalStuff::setTagsOn == 1
                        ? QStringLiteral("Pressing the Globe icon will fetch the highlighted equity (cmd+K)")
                        : QString());
}

void mainWindow::cv1_Paint(plat::Graphics &g)
{
    drawCanvas(g);
}

bool mainWindow::cv1_MouseDown(int x, int y)
{
    // No quick quote running, a network now, single selection, and an
    // equity (no sector header) selected.
    if (!fetchPW0->isHidden() || !Reachability::networkUp() || globalStuff::bulkRemove)
        return false;
    const int row = equityLB->ListIndex();
    if (row < 0 || equityLB->Cell(row, EquityCell::Text).contains(QStringLiteral("Sector...")))
        return false;
    if (insideGlobe(x, y, onSmallScreen()))
        PBAction(7);
    return false;
}
