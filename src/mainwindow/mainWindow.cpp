#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/TBmain.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QTabWidget>

mainWindow::mainWindow()
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Brackwell"));
    buildToolbar();
    buildTabs();
    buildTimers();
    buildMenus();
    resize(729, 560);

    // The store reloads the equity list and resizes the window through
    // these.
    globalStuff::LoadBaseHook = [](plat::db::Cursor &rs) { instance()->LoadBase(rs); };
    globalStuff::SetPrefsHook = [] { globalStuff::SetPrefs(); };
}

void mainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    devInfo = file->addAction(QStringLiteral("About Brackwell"));
    devInfo->setObjectName(QStringLiteral("devInfo"));
    devInfo->setMenuRole(QAction::AboutRole);
    connect(devInfo, &QAction::triggered, this, [] { App::_devInfo_Action(); });
    FileQuit = file->addAction(QStringLiteral("Quit"));
    FileQuit->setObjectName(QStringLiteral("FileQuit"));
    FileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    FileQuit->setMenuRole(QAction::QuitRole);
    connect(FileQuit, &QAction::triggered, this, [] { App::_FileQuit_Action(); });

    QMenu *settings = menuBar()->addMenu(QStringLiteral("Settings"));
    sCaption = settings->addAction(QStringLiteral("Hide Icon Captions"));
    sCaption->setObjectName(QStringLiteral("sCaption"));
    connect(sCaption, &QAction::triggered, this, [] { globalStuff::ShowCaptions(); });
}

mainWindow::~mainWindow() = default;

void mainWindow::buildToolbar()
{
    TBmain1 = new TBmain(this);
    addToolBar(Qt::TopToolBarArea, TBmain1);
    connect(TBmain1, &TBmain::Action, this, &mainWindow::TBmain1_Action);
}

void mainWindow::buildTabs()
{
    equityTP = new QTabWidget(this);
    equityTP->setObjectName(QStringLiteral("equityTP"));
    setCentralWidget(equityTP);

    // Tab 0: the equity list with its editor above.
    equityPage = new QWidget;
    equityLB = new plat::Listbox(equityPage);
    equityLB->setObjectName(QStringLiteral("equityLB"));
    equityLB->setGeometry(0, 60, 721, 440);
    // The list shows the first cell; the others hold the record's values.
    equityLB->setColumnCount(EquityCell::Count);
    equityLB->setColumnWidths(QStringLiteral("*") + QStringLiteral(",0").repeated(EquityCell::Count - 1));
    for (int i = 0; i < 3; ++i) {
        editCB[i] = new QComboBox(equityPage);
        editCB[i]->setObjectName(QStringLiteral("editCB%1").arg(i));
        editCB[i]->setGeometry(8 + i * 150, 8, 140, 22);
    }
    editCB[2]->setEditable(true);
    fetchPW0 = new plat::ProgressWheel(equityPage);
    fetchPW0->setObjectName(QStringLiteral("fetchPW0"));
    fetchPW0->setGeometry(540, 36, 16, 16);
    fetchPW0->hide();
    fetchEsc0 = new plat::StaticText(QStringLiteral("<esc> to cancel"), equityPage);
    fetchEsc0->setObjectName(QStringLiteral("fetchEsc0"));
    fetchEsc0->setGeometry(600, 36, 89, 16);
    fetchEsc0->hide();
    equityTP->addTab(equityPage, QStringLiteral("Equity Portfolio"));

    // Tab 1: the fetch panel, the status line and the update list.
    fetchPage = new QWidget;
    fetchBkgrnd = new QWidget(fetchPage);
    fetchBkgrnd->setObjectName(QStringLiteral("fetchBkgrnd"));
    fetchBkgrnd->setGeometry(0, 0, 721, 90);
    dt = new plat::StaticText(fetchPage);
    dt->setObjectName(QStringLiteral("dt"));
    dt->setGeometry(8, 92, 420, 34);
    dt->setTextSize(11);
    fetchLB = new plat::Listbox(fetchPage);
    fetchLB->setObjectName(QStringLiteral("fetchLB"));
    fetchLB->setGeometry(0, 128, 721, 372);
    fetchLB->setColumnCount(FetchCell::Count);
    fetchLB->setColumnWidths(QStringLiteral("*") + QStringLiteral(",0").repeated(FetchCell::Count - 1));
    fetchPW1 = new plat::ProgressWheel(fetchPage);
    fetchPW1->setObjectName(QStringLiteral("fetchPW1"));
    fetchPW1->setGeometry(540, 100, 16, 16);
    fetchPW1->hide();
    fetchEsc1 = new plat::StaticText(QStringLiteral("<esc> to cancel"), fetchPage);
    fetchEsc1->setObjectName(QStringLiteral("fetchEsc1"));
    fetchEsc1->setGeometry(600, 100, 89, 16);
    fetchEsc1->hide();
    equityTP->addTab(fetchPage, QStringLiteral("Fetching Equties"));
}

void mainWindow::buildTimers()
{
    FetchTimer = new plat::Timer(this);
    FetchTimer->setObjectName(QStringLiteral("FetchTimer"));
    internetTimer = new plat::Timer(this);
    internetTimer->setObjectName(QStringLiteral("internetTimer"));
    connect(FetchTimer, &plat::Timer::Action, this, &mainWindow::FetchTimer_Action);
    connect(internetTimer, &plat::Timer::Action, this, &mainWindow::internetTimer_Action);
}

bool mainWindow::fetchRunning() const
{
    return fetchPW0->isVisible() || fetchPW1->isVisible()
        || !fetchPW0->isHidden() || !fetchPW1->isHidden();
}

void mainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
}

void mainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    Event_Close();
    event->accept();
}
