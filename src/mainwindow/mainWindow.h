#pragma once
// The main window: one instance, created on first use by instance(). Its
// controls are public members named as the controls, since the other windows
// and the quote streams reach them by name. The window's work is spread over
// several files by concern; the routines marked "stand-in" below do only
// what start-up, quit, sleep and the error report need of them so far.

#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/SingleWindow.h"

#include <QMainWindow>
#include <array>

class QComboBox;
class QTabWidget;
class QAction;
class TBmain;

namespace plat {
class ProgressWheel;
class StaticText;
}
namespace plat::db {
class Cursor;
}

class mainWindow : public QMainWindow, public plat::SingleWindow<mainWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<mainWindow>;

public:
    // The one main window: instance() creates it (not shown) on first use;
    // destroyInstance() lets tests start afresh.

    ~mainWindow() override;

    // Controls ----------------------------------------------------------

    // The tab panel: value (currentIndex) 0 is the equity list ("Equity
    // Portfolio"), 1 the update list ("Fetching Equties").
    QTabWidget *equityTP = nullptr;
    QWidget *equityPage = nullptr; // tab 0
    QWidget *fetchPage = nullptr;  // tab 1

    plat::Listbox *equityLB = nullptr; // the equity list (tab 0)
    plat::Listbox *fetchLB = nullptr;  // the update list (tab 1)

    // The fetch panel above the update list; its painting belongs to the
    // fetch-button strip.
    QWidget *fetchBkgrnd = nullptr;

    // The update tab's status line; lines joined with App::cr.
    plat::StaticText *dt = nullptr;

    // Progress wheels and "<esc> to cancel" hints of tab 0 and tab 1.
    plat::ProgressWheel *fetchPW0 = nullptr;
    plat::ProgressWheel *fetchPW1 = nullptr;
    plat::StaticText *fetchEsc0 = nullptr;
    plat::StaticText *fetchEsc1 = nullptr;

    // The equity editor's combo boxes: 0 market, 1 rating, 2 sector.
    std::array<QComboBox *, 3> editCB{};

    // The automatic-fetch timer and the page time-out timer (which also
    // carries the resume after a wake).
    plat::Timer *FetchTimer = nullptr;
    plat::Timer *internetTimer = nullptr;

    TBmain *TBmain1 = nullptr;

    // Menu items: File > About and Quit, Settings > the captions switch
    // ("Hide Icon Captions" / "Show Icon Captions").
    QAction *devInfo = nullptr;
    QAction *FileQuit = nullptr;
    QAction *sCaption = nullptr;

    // Window state ------------------------------------------------------
    bool timeOver = false; // set by every tick of internetTimer

    // Events ------------------------------------------------------------

    // The open event: runs once, when the window is first shown after the
    // application's start-up (tables, equity list, journal row, splash
    // closed, launch log removed).
    void Event_Open();
    // Toolbar clicks, dispatched by item name.
    void TBmain1_Action(QAction *item);
    void internetTimer_Action();
    void FetchTimer_Action();
    void editCB_Open(int index);

    // Batch update (stand-ins) ------------------------------------------
    void ChangeButtons(bool on);
    void ResetManual();
    void DemandSleep();
    void EscFetch();
    void Blankstcv();
    void LoadMainList();
    void StartAutofetch();
    void SaveDaily();
    void FetchPrices();

    // Equity list (stand-ins) -------------------------------------------
    void LoadBase(plat::db::Cursor &rs);
    void RemoveEquity();
    void RemoveFinal();

    // True while a fetch runs (a progress wheel shows).
    bool fetchRunning() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    mainWindow();
    void buildTabs();
    void buildToolbar();
    void buildTimers();
    void buildMenus();
    // The close event's shutdown work after the close actions: preferences,
    // backup dump, other windows, database.
    void Event_Close();

    bool m_opened = false;
    bool m_closing = false;
};
