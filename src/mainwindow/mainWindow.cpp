// The main window's construction, frame and the placing of its controls by
// their locks when the window is resized.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/MenuBar1.h"
#include "platform/ui/EdgeLocks.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "update/HistSocket.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// The height of the bars above and below the content. A hidden window gets
// no resize event, so its content keeps the place it had before the
// window's last resize: the bars are measured from the content laid out
// again at the window's present size.
int barsHeight(mainWindow &w)
{
    w.layout()->invalidate();
    w.layout()->activate();
    return w.height() - w.content->height();
}

} // namespace

mainWindow::mainWindow()
{
    Layout();
    CreateControls();
    setContentWidth(kContentWidth);
    resize(kContentWidth, minimumHeight());

    // The store reloads the equity list and resizes the window through
    // these; the history download transfers through the window's socket.
    globalStuff::LoadBaseHook = [](plat::db::Cursor &rs) { instance()->LoadBase(rs); };
    globalStuff::SetPrefsHook = [] {
        globalStuff::SetPrefs();
        instance()->keepOnScreen();
    };
    // The journal opens through the note opener.
    globalStuff::DoDynNotesNBHook = &globalStuff::DoDynNotesNB;
    update::setHistSocket(histSocket);
}

mainWindow::~mainWindow()
{
    update::setHistSocket(nullptr);
    delete histSocket;
}

void mainWindow::Layout()
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Brackwell"));
    // A document window that closes and minimizes but has no zoom button:
    // only its height may change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildMenus();
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    content->installEventFilter(this);
}

void mainWindow::CreateControls()
{
    _CreateControls0();
    bindEvents();
}

void mainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MenuBar1"));
    MenuBar1::instance().installIn(menuBar());
}

void mainWindow::setContentWidth(int width)
{
    content->setMinimumSize(width, kContentHeight);
    content->setMaximumSize(width, kMaxContentHeight);
    // The menu bar and the toolbar lie above the content area; the window's
    // limits are the content's plus their height.
    const int bars = barsHeight(*this);
    setMinimumSize(width, kContentHeight + bars);
    setMaximumSize(width, kMaxContentHeight + bars);
    resize(width, std::max(height(), kContentHeight + bars));
}

bool mainWindow::onSmallScreen()
{
    return globalStuff::IsCompactScreen(globalStuff::whichscreen);
}

void mainWindow::setContentHeight(int height)
{
    resize(width(), height + barsHeight(*this));
}

bool mainWindow::fetchRunning() const
{
    return !fetchPW0->isHidden() || !fetchPW1->isHidden();
}

void mainWindow::place(QWidget *control, QRect rect, int locks)
{
    m_placements.push_back({control, rect, locks});
}

std::optional<QRect> mainWindow::placementOf(const QWidget *control) const
{
    for (const Placement &p : m_placements)
        if (p.control == control)
            return p.rect;
    return std::nullopt;
}

void mainWindow::setPlacement(const QWidget *control, const QRect &rect)
{
    for (Placement &p : m_placements)
        if (p.control == control)
            p.rect = rect;
    applyLocks();
}

void mainWindow::applyLocks()
{
    // Placing a tab panel lays out its pages, whose resize asks for another
    // round: the controls on the pages are placed from the pages' new spot.
    if (m_placing) {
        m_placeAgain = true;
        return;
    }
    static_assert(int(L) == plat::LockLeft && int(T) == plat::LockTop && int(R) == plat::LockRight && int(B) == plat::LockBottom);
    m_placing = true;
    placeSaveBar();
    do {
        m_placeAgain = false;
        const int dx = content->width() - kContentWidth;
        const int dy = content->height() - kContentHeight;
        for (const Placement &p : m_placements) {
            const QRect r = plat::LockedRect(p.rect, p.locks, dx, dy);
            QWidget *parent = p.control->parentWidget();
            const QPoint origin = parent == content ? QPoint() : parent->mapTo(content, QPoint());
            p.control->setGeometry(r.translated(-origin));
        }
    } while (m_placeAgain);
    // The delayed-quotes note's text keeps inside the tab panel's frame.
    const int frame = fetchPage->mapTo(equityTP, QPoint()).x();
    exchngText->setContentsMargins(frame, 0, frame, 0);
    m_placing = false;
}

bool mainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        if (watched == content || watched == equityPage || watched == fetchPage
            || watched == editGB || watched == fetchBkgrnd)
            applyLocks();
        break;
    case QEvent::MouseButtonPress:
        if (watched == equityTP->tabBar()) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QPoint inPanel = equityTP->tabBar()->mapTo(equityTP, at);
            if (equityTP_MouseDown(inPanel.x(), inPanel.y()))
                return true;
        }
        break;
    case QEvent::Wheel:
    case QEvent::KeyPress:
        for (int i = 0; i < int(ed.size()); ++i)
            if (watched == ed[i] && event->type() == QEvent::KeyPress
                && ed_KeyDown(i, static_cast<QKeyEvent *>(event)->key()))
                return true;
        // The other ways of choosing a tab keep the pin a press keeps.
        if ((watched == equityTP->tabBar() || watched == equityTP)
            && (event->type() == QEvent::Wheel
                || isTabSwitchKey(static_cast<QKeyEvent *>(event)))) {
            if (const std::optional<int> tab = pinnedTab()) {
                equityTP->setCurrentIndex(*tab);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool mainWindow::isTabSwitchKey(const QKeyEvent *event) const
{
    const int key = event->key();
    if (event->modifiers() & Qt::ControlModifier)
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown)
            return true;
    // The tab bar with the focus steps through its tabs with the arrows.
    return equityTP->tabBar()->hasFocus()
        && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
            || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End);
}

void mainWindow::showTabRows()
{
    equityRow->setVisible(equityTP->currentIndex() == 0);
    fetchRow->setVisible(equityTP->currentIndex() == 1);
}

void mainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

void mainWindow::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->key(), event->modifiers()))
        return;
    QMainWindow::keyPressEvent(event);
}

void mainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
}

void mainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void mainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}
