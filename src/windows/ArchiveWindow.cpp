// The archive window's making, opening, activation, keys and closing.

#include "windows/ArchiveWindow.h"

#include "app/HelpRunner.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "platform/db/Database.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/ui/Access.h"
#include "platform/ui/EdgeLocks.h"
#include "platform/ui/ShowInFront.h"
#include "platform/ui/BarFitting.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/archivedump.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// The open steps place the window this far below the main window's top.
constexpr int kBelowMain = 90;
const QString kWorkingWithArchive = QStringLiteral("Working with Archive Database: ");
} // namespace

void ArchiveWindow::InstallListHook()
{
    globalStuff::ArchiveListHook = [] { return ArchiveWindow::instance()->archLB; };
}

ArchiveWindow *ArchiveWindow::instance()
{
    const bool made = !exists();
    ArchiveWindow *window = SingleWindow::instance();
    if (made) {
        window->TBArchive1_Open();
        window->Event_Open();
    }
    return window;
}

ArchiveWindow::ArchiveWindow() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("ArchiveWindow"));
    setWindowTitle(QStringLiteral("Archive Utility"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    MenuBar1::instance().installIn(menuBar());
    CreateControls();
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, [this] { close(); });
}

void ArchiveWindow::CreateControls()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);

    m_archLBDesign = QRect(20, 21, 552, 300);
    archLB = plat::nameControl(new plat::Listbox(m_content), QStringLiteral("archLB"), QStringLiteral("Archives"));
    archLB->setHierarchical(true);
    archLB->setColumnCount(ArchiveCell::Count);
    archLB->setHasHeading(true);
    archLB->setDefaultRowHeight(kRowHeight);
    archLB->setTextSize(12);
    archLB->setMultipleSelection(false);
    archLB->MouseDown = [this](int x, int y) { return archLB_MouseDown(x, y); };
    archLB->CellClick = [this](int row, int column, int x, int y) { return archLB_CellClick(row, column, x, y); };
    connect(archLB, &plat::Listbox::CellAction, this, [this] { archLB_CellAction(); });
    archLB->HeaderPressed = [this](int column) { return archLB_HeaderPressed(column); };
    archLB->KeyDown = [this](int key, Qt::KeyboardModifiers mods) { return archLB_KeyDown(key, mods); };
    archLB->MouseWheel = [this](int x, int y, int dx, int dy) { return archLB_MouseWheel(x, y, dx, dy); };
    archLB->CellTextPaint = [this](plat::Graphics &g, int row, int column, int x, int y) {
        return archLB_CellTextPaint(g, row, column, x, y);
    };
    archLB->ExpandRow = [this](int row) { archLB_ExpandRow(row); };
    archLB_Open();

    m_st2Design = QRect(20, 325, 245, 27);
    st2 = plat::nameControl(new plat::StaticText(m_content), QStringLiteral("st2"), QStringLiteral("Status"));
    st2->setTextSize(10);
    st2->setTextColor(Qt::black);
    st2->setWordWrap(true);
    st2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_pbADesign = QRect(322, 333, 251, 16);
    pbA = plat::nameControl(new QProgressBar(m_content), QStringLiteral("pbA"), QStringLiteral("Archive progress"));
    pbA->setRange(0, 100);
    pbA->setValue(0);
    pbA->setTextVisible(false);
    pbA->hide();

    TBArchive1 = new TBArchive(this);
    TBArchive1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, TBArchive1);
    // The window has one width; at it, all eight items stand in one row,
    // captions included, with none behind the toolbar's overflow button.
    plat::FitRowToWidth(TBArchive1, kWidth, 12);
    connect(TBArchive1, &Toolbar::Action, this, &ArchiveWindow::TBArchive1_Action);

    setMinimumSize(kWidth, kMinHeight + chromeHeight());
    setMaximumSize(kWidth, kMaxHeight + chromeHeight());
    setContentHeight(kMinHeight);
}

int ArchiveWindow::chromeHeight() const
{
    // A menu bar that took a smaller size to keep its menus keeps its
    // height as its minimum.
    const int bar = std::max(menuBar()->sizeHint().height(), menuBar()->minimumHeight());
    return bar + TBArchive1->sizeHint().height();
}

int ArchiveWindow::contentHeight() const { return height() - chromeHeight(); }

void ArchiveWindow::setContentHeight(int h) { resize(kWidth, h + chromeHeight()); }

void ArchiveWindow::placeControls()
{
    const int dx = width() - kWidth;
    const int dy = contentHeight() - kMinHeight;
    using namespace plat;
    archLB->setGeometry(LockedRect(m_archLBDesign, LockLeft | LockTop | LockRight | LockBottom, dx, dy));
    st2->setGeometry(LockedRect(m_st2Design, LockLeft | LockRight | LockBottom, dx, dy));
    pbA->setGeometry(LockedRect(m_pbADesign, LockLeft | LockBottom, dx, dy));
}

void ArchiveWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
    // The list's width may have changed: column 0 follows it.
    Event_Paint();
}

void ArchiveWindow::Event_Open()
{
    // 1. Centred over the main window, 90 below its top.
    mainWindow *w = mainWindow::instance();
    const double left = w->x() + w->width() / 2.0 - width() / 2.0;
    move(int(std::trunc(left)), w->y() + kBelowMain);
    plat::ShowInFront(this);
    // 2-4. The menus serve this window from now (its help tags follow).
    menus::RefreshForWindow(this);
    globalStuff::makeHelp();
    applyCaptions();
    // 5-6.
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    st2->setTextColor(Qt::black);
    st2->setWordWrap(false);
    m_st2Design.setLeft(m_archLBDesign.left());
    m_st2Design.setWidth(m_archLBDesign.width());
    placeControls();
    st2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    st2->setText(kWorkingWithArchive + globalStuff::InDbName.toUpper());
    // 7-9. A missing archive comes back from its dump here, and the archive
    // is checked before anything lists or dumps it: a damaged one is not
    // listed, and the box names the way back from its dump.
    const bool fromDump = ArchiveDump::RebuildsMissing();
    globalStuff::OpenOrCreate();
    archLB->setColumnWidths(QStringLiteral("96%,4.3%"));
    archLB->setHeading(1, QStringLiteral(" "));
    archLB->setColumnAlignment(0, plat::Listbox::AlignLeft);
    archLB->setColumnType(1, plat::Listbox::TypeCheckBox);
    archLB->setColumnAlignment(1, plat::Listbox::AlignCenter);
    QString refusal;
    try {
        ArchiveDump::RequireSound();
    } catch (const RefusedFile::FileInUse &inUse) {
        // Held by another program: sound as far as anyone can tell, so no
        // rebuild is offered in its place.
        refusal = inUse.message();
        m_rebuildOffered = false;
    } catch (const RefusedFile::Refusal &refused) {
        refusal = refused.message();
        m_rebuildOffered = refused.rebuilds();
    }
    if (!refusal.isEmpty()) {
        listNothing();
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The archive database cannot be used."), refusal}));
    } else {
        LoadArchives();
        if (fromDump)
            plat::MsgBox(plat::MessageText(
                QStringLiteral("Information"),
                {QStringLiteral("\"%1\" was missing from %2: it is rebuilt from \"%3\" of %4; what was changed "
                                "after that dump is not in it.")
                     .arg(globalStuff::kArchiveDbName, plat::DataFolder(), ArchiveDump::kDumpName,
                          ArchiveDump::DumpDate())}));
        // 10. A sound archive writes its dump when there is none a rebuild
        // could use (none yet, one cut short or of another kind). An
        // archive made at this opening never replaces a dump: it is made
        // only where none holds anything (RebuildsMissing).
        else if (!ArchiveDump::IsReadable()) {
            StoreIN = 1;
            StoreArchive();
        }
    }
    // 11-12.
    globalStuff::EscapeFetch();
    m_opened = true;
    EnableMenuItems();
}

void ArchiveWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The open steps' own placement is no move of the user's. The move is
    // handled once the window system has finished it, so a height it sets
    // is not undone by the rest of the move.
    if (m_opened && !m_closed)
        QMetaObject::invokeMethod(this, [this] {
            if (!m_closed)
                Event_Moved();
        }, Qt::QueuedConnection);
}

void ArchiveWindow::Event_Moved() { ScreenMove(); }

void ArchiveWindow::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

bool ArchiveWindow::Event_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        if (archLB->ListCount() == 0)
            plat::Pause(0.5);
        // The pause may have seen the window closed.
        if (!m_closed && pbA->isHidden())
            close();
        return true;
    }
    if (key == Qt::Key_Question && mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier))
        HelpRunner::OpenHelpMachO(QString(), QString());
    return false;
}

void ArchiveWindow::Show() { plat::ShowInFront(this); }

void ArchiveWindow::Close() { close(); }

void ArchiveWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        Event_Close();
        forgetInstance();
    }
    event->accept();
    QMainWindow::closeEvent(event);
}

void ArchiveWindow::Event_Close()
{
    m_closeTimer->stop();
    const QString view = st2->text();
    if (view.contains(QStringLiteral("XML")) || view.contains(QStringLiteral("Mirror of Brackwell database"))) {
        StoreIN = 0;
        StoreArchive();
    }
    if (globalStuff::aDb) {
        if (globalStuff::aDb->isOpen()) {
            globalStuff::aDb->Flush();
            globalStuff::aDb->Close();
        }
        globalStuff::aDb.reset();
    }
    TBArchive1->close();
}

bool ArchiveWindow::ensureArchive()
{
    if (globalStuff::aDb && globalStuff::aDb->isOpen())
        return true;
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    return globalStuff::aDb && globalStuff::aDb->isOpen();
}
