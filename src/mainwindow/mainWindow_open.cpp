// The main window's opening, the end of the program's start-up: reference
// tables, width by the screen, placement, the equity list, the journal row,
// the splash closed, the first-run sample offer and the launch log removed,
// in that order. The window stays hidden until it is fully set up.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/Icons.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/months.h"
#include "store/currency.h"
#include "store/markets.h"
#include "windows/SampleWindow.h"
#include "windows/SplashWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

QString mainWindow::FillColumnZero(const plat::Listbox &list)
{
    const int W = list.width();
    if (W <= 0)
        return QStringLiteral("0%");
    const int rest = W - list.Column(1) - list.Column(2) - list.Column(3);
    return QString::number(int(std::floor(100.0 * rest / W))) + QStringLiteral("%");
}

void mainWindow::setVisible(bool visible)
{
    // The first showing opens the window (Event_Open): its controls first,
    // then the rest of its set-up, as named steps under the start's error
    // handling; it is shown as one of the last of them, and stays hidden
    // when a step fails.
    if (visible && !m_opened) {
        m_opened = true;
        Event_Open();
        return;
    }
    QMainWindow::setVisible(visible);
}

void mainWindow::openSearchField()
{
    searchField->Append(this);
    searchField->setSearchIcon(true);
    searchField->setCaption(globalStuff::captionSet == QStringLiteral("0") ? QString()
                                                                          : QStringLiteral("Search"));
    searchField->setHelpTag(globalStuff::setTagsOn == 1 ? QStringLiteral("Search the equity list for string.")
                                                        : QString());
}

void mainWindow::openWidthAndColumns()
{
    globalStuff::WhichWindow();
    const bool compact = onSmallScreen();
    setContentWidth(compact ? kSmallContentWidth : kContentWidth);
    equityLB->setTextSize(compact ? 11 : 12);
    const QRect avail = plat::ScreenCount() > 0
        ? plat::ScreenAvailableRect(std::clamp(globalStuff::whichscreen, 0, plat::ScreenCount() - 1))
        : QRect();
    globalStuff::whichsize[0] = avail.width();
    globalStuff::whichsize[1] = avail.height();
    equityLB->setColumnWidths(QStringLiteral("0") + QStringLiteral(",0").repeated(11));
    equityLB->setColumnWidth(1, QStringLiteral("54"));
    equityLB->setColumnWidth(2, QStringLiteral("70"));
    equityLB->setColumnWidth(0, FillColumnZero(*equityLB));
    const int market = plat::ToInt32(plat::Val(plat::Mid(globalStuff::holidays, 3, 1)));
    if (market >= 0 && market < editCB[0]->count())
        editCB[0]->setCurrentIndex(market);
}

void mainWindow::openPlacement()
{
    if (globalStuff::mDb)
        globalStuff::GetBase();
    const bool held = globalStuff::windowsizeposition.mid(2) == QStringLiteral("0 0");
    if (held || globalStuff::outofbounds) {
        placeAt(globalStuff::whichscreen == 0 ? 100 : 55, 0);
    } else {
        auto [top, left] = globalStuff::StoredTopLeft();
        if (globalStuff::whichscreen == 0 && top < 100)
            top = 100;
        placeAt(top, left);
    }
    // The places above suit the content's height alone; the menu bar and
    // the toolbar above it make the window taller. Fitted before the show,
    // the window is shown where and as tall as it fits, as far as its frame
    // is known yet: the window system is never handed a window that runs
    // off the screen (which it may move itself, a move that would then
    // count as the user's), and the show needs no second move where the
    // frame is known at once.
    keepOnScreen();
}

void mainWindow::placeAt(int top, int left)
{
    // Top and left are those of the window's content, menu bar included,
    // in global screen coordinates; the frame lies around them.
    setGeometry(QRect(QPoint(left, top), geometry().size()));
}

void mainWindow::Event_Open()
{
    // The end of the start, under its error handling: a failed step (a
    // damaged sector table, a full disk at the journal row) leaves the
    // window hidden and the program ending with the start's report.
    const bool opened = App::RunStartSteps([this](QString &step) {
        // The controls open first (the sector menu reads its table).
        step = QStringLiteral("the main window's controls");
        applyLocks();
        openControls();
        step = QStringLiteral("the search field");
        openSearchField();
        QMainWindow::setVisible(false);
        step = QStringLiteral("the reference tables and icons");
        globalStuff::LoadHolidays();
        globalStuff::LoadMosDays();
        globalStuff::LoadCurrency();
        globalStuff::initNote();
        globalStuff::initPage();
        globalStuff::initGraph();
        step = QStringLiteral("the equity list");
        openWidthAndColumns();
        openPlacement();
        step = QStringLiteral("the journal row");
        if (globalStuff::mDb)
            globalStuff::CreateJournal();
        step = QStringLiteral("the main window");
        SplashWindow::closeIfOpen();
        QMainWindow::setVisible(true);
        // From now on a move is the user's: the placement above and the
        // showing are the program's own.
        m_placed = true;
        m_ownMove = geometry().topLeft();
        // The frame is fitted once it is known: at the show on some window
        // systems, some time after it under an X11 window manager.
        m_awaitFrame = true;
        fitNewFrame();
        globalStuff::storetime[1] = plat::Clock::now();
        step = QStringLiteral("the sample offer");
        if (globalStuff::newbase && Reachability::networkUp())
            SampleWindow::instance()->show();
        return true;
    });
    if (!opened) {
        QMainWindow::setVisible(false);
        return;
    }
    // A good start leaves no launch log behind.
    App::boottext.Close();
    if (!App::btext.isEmpty())
        QFile::remove(App::btext);
    App::btext.clear();
}
