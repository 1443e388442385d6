// The main window moved or resized: the position is kept, the window fits
// the screen it has come onto, and column 0 of both lists fills its list;
// and the window kept within its screen when the program sizes or places it.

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
    // Only the user's moves are kept: the window's placement at opening and
    // the moves that keep it on the screen are the program's own.
    const bool own = m_ownMove && *m_ownMove == geometry().topLeft();
    m_ownMove.reset();
    if (m_placed && !own)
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

void mainWindow::keepOnScreen()
{
    if (plat::ScreenCount() == 0)
        return;
    const QRect area =
        plat::ScreenAvailableRect(std::clamp(globalStuff::whichscreen, 0, plat::ScreenCount() - 1));
    // The frame the window system draws around the window: nothing before
    // the window was first shown.
    const int above = geometry().top() - frameGeometry().top();
    const int below = frameGeometry().bottom() - geometry().bottom();
    const int room = area.height() - above - below;
    if (height() > room)
        setContentHeight(content->height() - (height() - room));
    const int highest = area.top() + above;
    const int lowest = std::max(highest, area.bottom() - below - height() + 1);
    const int top = std::clamp(geometry().top(), highest, lowest);
    if (top != geometry().top()) {
        m_ownMove = QPoint(geometry().left(), top);
        placeAt(top, geometry().left());
    }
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
