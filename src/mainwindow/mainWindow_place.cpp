// The main window moved or resized: the position is kept, the window fits
// the screen it has come onto, and column 0 of both lists fills its list.

#include "mainwindow/mainWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"

#include <QTabWidget>
#include <algorithm>

void mainWindow::Event_Moved()
{
    // Moves while the window is being made place nothing yet.
    if (!m_opened)
        return;
    const int before = globalStuff::whichscreen;
    // Only the user's moves are kept: the window's placement at opening is
    // the program's own.
    if (m_placed)
        globalStuff::windowsizeposition = globalStuff::windowsizeposition.left(1) + QStringLiteral(" ")
            + positionText();
    globalStuff::WhichWindow();
    bool changed = false;
    if (plat::ScreenCount() > 0) {
        const QRect avail = plat::ScreenAvailableRect(
            std::clamp(globalStuff::whichscreen, 0, plat::ScreenCount() - 1));
        changed = avail.width() != globalStuff::whichsize[0] || avail.height() != globalStuff::whichsize[1];
    }
    if (globalStuff::whichscreen != before || changed)
        globalStuff::SetPrefs();
    ShrinkExpand();
}

QString mainWindow::positionText(const QString &gap) const
{
    return QString::number(geometry().top()) + gap + QString::number(geometry().left());
}

void mainWindow::Event_Resized()
{
    if (!equityLB || !fetchLB)
        return;
    // The selection of the list shown survives the change of its columns.
    const int row = (equityTP->currentIndex() == 0 ? equityLB : fetchLB)->ListIndex();
    equityLB->setColumnWidth(0, FillColumnZero(*equityLB));
    fetchLB->setColumnWidth(0, FillColumnZero(*fetchLB));
    (equityTP->currentIndex() == 0 ? equityLB : fetchLB)->setListIndex(row);
}
