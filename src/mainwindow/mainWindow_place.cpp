// The main window moved or resized: the position is kept, the window fits
// the screen it has come onto, and column 0 of both lists fills its list;
// and the window, frame included, kept within its screen when the program
// sizes or places it and once the window manager has framed it.

#include "mainwindow/mainWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"

#include <QTabWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace {

// How far a window manager may put the window from where the program asked
// for it (its own rounding or border) while the move is still the program's.
constexpr int kOwnMoveSlack = 2;

// The start of a span of the given length kept within first..last: moved
// in, never past first.
int within(int start, int length, int first, int last)
{
    return std::clamp(start, first, std::max(first, last - length + 1));
}

} // namespace

void mainWindow::Event_Moved()
{
    // Moves while the window is being made place nothing yet.
    if (!m_opened)
        return;
    const int before = globalStuff::whichscreen;
    // Only the user's moves are kept: the window's placement at opening and
    // the moves that keep it on the screen are the program's own, and so are
    // the window manager's answers to them, which may differ by a pixel.
    const QPoint at = geometry().topLeft();
    const bool own = m_ownMove && std::abs(at.x() - m_ownMove->x()) <= kOwnMoveSlack
        && std::abs(at.y() - m_ownMove->y()) <= kOwnMoveSlack;
    if (!own)
        m_ownMove.reset();
    if (m_placed && !own) {
        globalStuff::windowsizeposition = globalStuff::windowsizeposition.left(1) + QStringLiteral(" ")
            + positionText();
        // The user has placed the window: a frame that comes later does not
        // move it.
        m_awaitFrame = false;
    }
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

QMargins mainWindow::windowFrame() const
{
    // Nothing before the window is first shown, and on an X11 display
    // nothing until the window manager has framed it.
    const QWindow *window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void mainWindow::keepOnScreen()
{
    if (plat::ScreenCount() == 0)
        return;
    const QRect area =
        plat::ScreenAvailableRect(std::clamp(globalStuff::whichscreen, 0, plat::ScreenCount() - 1));
    const QMargins frame = windowFrame();
    m_fittedFrame = frame;
    const int room = area.height() - frame.top() - frame.bottom();
    if (height() > room)
        setContentHeight(content->height() - (height() - room));
    // The width is fixed: the frame is only moved in from a side.
    const QPoint at(within(geometry().left(), width(), area.left() + frame.left(), area.right() - frame.right()),
                    within(geometry().top(), height(), area.top() + frame.top(), area.bottom() - frame.bottom()));
    if (at != geometry().topLeft()) {
        m_ownMove = at;
        placeAt(at.y(), at.x());
    }
}

void mainWindow::fitNewFrame()
{
    if (!m_awaitFrame || windowFrame() == m_fittedFrame)
        return;
    m_awaitFrame = false;
    keepOnScreen();
}

bool mainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // A window manager frames the window some time after the show, and Qt
    // gives no event of its own for it: each event of the window looks for
    // a frame other than the one last fitted, until the first. The fit runs
    // after the event, since a window is not moved inside its own paint.
    if (m_awaitFrame && isVisible() && windowFrame() != m_fittedFrame)
        QMetaObject::invokeMethod(this, &mainWindow::fitNewFrame, Qt::QueuedConnection);
    return handled;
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
