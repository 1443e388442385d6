#pragma once
// The main window: one instance, created on first use by instance(). Its
// controls are public members named as the controls, since the other windows
// and the quote streams reach them by name. The window's work is spread over
// files by concern: mainWindow_*.cpp here, and the quick quotes and the
// industry look-up in src/quotes/mainWindow_*.cpp.

#include "platform/system/Date.h"
#include "platform/system/Timer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/SingleWindow.h"
#include "mainwindow/MyCarbonApplicationEventsMBS.h"

#include <QMainWindow>
#include <QMargins>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolButton;
class QAction;
class TBmain;
class SearchFieldToolbarItem;
namespace plat {
class MacMenu;
}
class HTTPSocket;
class cvInfo;

namespace plat {
class Graphics;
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

    // The content area under the menu bar and the toolbar: 809 x 410 at
    // first. Control places are given in its coordinates (window
    // coordinates) and mapped into each control's parent.
    QWidget *content = nullptr;

    // Controls, in creation order --------------------------------------

    // The tab panel: value (currentIndex) 0 is the equity tab ("Equity
    // Portfolio"), 1 the update tab ("Fetching Equties").
    QTabWidget *equityTP = nullptr;
    QWidget *equityPage = nullptr; // tab 0
    QWidget *fetchPage = nullptr;  // tab 1
    // The tabs' row belongs to no page, yet each tab shows its own wheel,
    // hint and status line there: they lie on these layers over the content
    // area, each shown only while its tab is selected.
    QWidget *equityRow = nullptr;
    QWidget *fetchRow = nullptr;

    plat::Listbox *fetchLB = nullptr;  // the update list (tab 1)
    plat::ProgressWheel *fetchPW1 = nullptr;
    QGroupBox *quickGB = nullptr;      // frames the quick-quote panel cv1
    QGroupBox *editGB = nullptr;       // the equity editor
    // Labels 0 "Symbol:", 1 "Company Name:", 2 "Dividend:", 3 "Cost Price:",
    // 4 "Target:", 5 "Industry:", 6 "(Limit of 30 characters)".
    std::array<plat::StaticText *, 7> edittext{};
    // Fields 0 symbol (12 characters), 1 company name, 2 dividend, 3 cost
    // price, 4 target (30 characters each).
    std::array<QLineEdit *, 5> ed{};
    QCheckBox *targCB = nullptr;
    cvInfo *cvInfoMain = nullptr;     // the company-name search icon
    QToolButton *checkBV = nullptr;   // checks the symbol
    // The editor's combo boxes: 0 market, 1 rating, 2 sector.
    std::array<QComboBox *, 3> editCB{};
    plat::StaticText *fetchEsc1 = nullptr;
    plat::Listbox *equityLB = nullptr; // the equity list (tab 0)
    plat::Canvas *cv1 = nullptr;   // the quick-quote panel
    plat::ProgressWheel *fetchPW0 = nullptr;
    plat::StaticText *fetchEsc0 = nullptr;
    // The fetch panel above the update list; its painting belongs to the
    // fetch-button strip.
    plat::Canvas *fetchBkgrnd = nullptr;
    QProgressBar *pbA = nullptr;
    plat::StaticText *dt1 = nullptr;        // the equity tab's status line
    plat::StaticText *exchngText = nullptr; // the delayed-quotes note
    TBmain *TBmain1 = nullptr;
    SearchFieldToolbarItem *searchField = nullptr; // the toolbar's search field
    // The automatic-fetch timer and the page time-out timer (which also
    // carries the resume after a wake).
    plat::Timer *FetchTimer = nullptr;
    HTTPSocket *histSocket = nullptr;       // the history download's socket
    QMenu *CM1 = nullptr;
    // The update tab's status line, on the content area above the tab
    // panel; lines joined with App::cr.
    plat::StaticText *dt = nullptr;
    plat::Timer *internetTimer = nullptr;

    // Window state ------------------------------------------------------
    QString IndustryName;
    int counter = 0;
    bool closeall = false;
    bool shortcircuit = false;
    bool shortonce = true;
    bool eqfin = false;
    bool runAfetch = true;
    bool doneAll = true;
    int countHowmany = 0;
    std::optional<plat::Date> timeused;
    bool saveAttempt = false;
    bool HistOn = false;
    std::vector<int> archchecked;
    bool savedailyfetch = false; // while set, a tab change prepares nothing
    std::array<std::array<QString, 2>, 11> stInfo{};
    bool timeOver = false; // set by every tick of internetTimer

    // Events of the window and its controls ----------------------------

    // The open event: runs once, when the window is first shown after the
    // application's start-up (tables, equity list, journal row, splash
    // closed, launch log removed).
    void Event_Open();
    bool Event_KeyDown(int key, Qt::KeyboardModifiers mods);
    void Event_Activate();
    void Event_Deactivate();
    void Event_Moved();
    void Event_Resized();
    // The window's place as it is kept in windowsizeposition: the top, the
    // gap, the left, those of the window itself (its content, menu bar
    // included), never of the frame around it.
    QString positionText(const QString &gap = QStringLiteral(" ")) const;

    // Tab switching: a press on the tabs (true: consumed, the panel stays
    // pinned to the tab of the running work), the change of tab, the
    // panel's open.
    bool equityTP_MouseDown(int x, int y);
    void equityTP_Change();
    void equityTP_Open();

    bool fetchLB_KeyDown(int key, Qt::KeyboardModifiers mods);
    bool fetchLB_MouseDown(int x, int y);
    void ed_TextChange(int index);
    bool ed_KeyDown(int index, int key);
    void cvInfoMain_Open();
    void checkBV_Action();
    void editCB_Open(int index);
    bool equityLB_CellTextPaint(plat::Graphics &g, int row, int column, int x, int y);
    bool equityLB_HeaderPressed(int column);
    bool equityLB_KeyDown(int key, Qt::KeyboardModifiers mods);
    bool equityLB_MouseDown(int x, int y);
    void equityLB_Open();
    bool equityLB_CellClick(int row, int column, int x, int y);
    void equityLB_Change();
    void cv1_Open();
    void cv1_Paint(plat::Graphics &g);
    bool cv1_MouseDown(int x, int y);
    void fetchBkgrnd_Paint(plat::Graphics &g);
    bool fetchBkgrnd_MouseDown(int x, int y);
    void fetchBkgrnd_MouseMove(int x, int y);
    // The painted buttons of the fetch panel and of cv1, for assistive
    // technology.
    std::vector<plat::AccessPart> fetchBkgrnd_AccessParts();
    QString equityLB_CellAccessName(int row, int column);
    std::vector<plat::AccessPart> cv1_AccessParts();
    // Toolbar clicks, dispatched by item name.
    void TBmain1_Action(QAction *item);
    void TBmain1_Open();
    void FetchTimer_Action();
    void CM1_Action(const QString &item);
    void internetTimer_Action();

    // Batch update ------------------------------------------------------
    void ChangeButtons(bool on);
    void ResetManual();
    void DemandSleep();
    void EscFetch();
    void Blankstcv();
    void LoadMainList();
    void StartAutofetch();
    void SaveDaily();
    bool FetchPrices();
    bool SaveOn();
    void fetchSetup();
    void SetManualFetch();

    // Batch update runs ------------------------------------------------
    // The Esc key watcher of the running fetch; released by the entry's
    // caller when the entry returns.
    EscWatcher aevents;
    // Entries: every equity of the equity list (portfolio tab), the checked
    // equities (update tab, and the timed tick), the history of the checked
    // equities. A call while a run is under way starts no second run.
    void DoAllFetch();
    void DoSomeFetch();
    // The run over the rows CheckOn collected (the update tab's Fetch and
    // the timed tick).
    void runChecked();
    void GetHistories();
    // The driver's loops and the completion step.
    void fetchAll();
    void fetchSome();
    void fetchFinish();
    // Reads equity-list row `row` into eqsymbol, archlbname and targetvalue.
    void GetSymbol(int row);
    // Page requests of an equity (quote or history page, the second
    // service's stock page) and of the index rows, and the bounded wait.
    void FetchYahooStream(int row);
    void FetchStream(int row);
    void FetchExchange(int slot);
    void FetchAusExchange();
    void FetchBrtExchange();
    void FetchWait();
    // Esc through the key watcher: ends the run through its flags.
    void endFetch();
    // True from the start of a run's entry to its end.
    bool runActive() const { return m_runActive; }

    // Equity list -------------------------------------------------------
    void LoadBase(plat::db::Cursor &rs);
    void RemoveEquity();
    void RemoveFinal();
    void mbuttonSet();

    // True while a fetch runs (a progress wheel shows).
    bool fetchRunning() const;

    // The window's content size: 809 wide, or 729 on a screen under
    // 1200 x 900; the user changes only the height (410 to 32000).
    static constexpr int kContentWidth = 809;
    static constexpr int kSmallContentWidth = 729;
    static constexpr int kContentHeight = 410;
    static constexpr int kMaxContentHeight = 32000;
    void setContentWidth(int width);
    // True when the screen that holds the window (globalStuff::whichscreen)
    // is less than 1200 pixels wide or 900 high in its available area.
    static bool onSmallScreen();

    // Portfolio tab: equity list, editor and quick-quote panel ----------
    // The equity id of the row a contextual click opened CM1 on; it goes to
    // globalStuff::EditRecID only when an item of the menu is chosen.
    QString CM1EquityID;
    // Opens CM1 for a row of the equity list at the pointer and waits for
    // the choice (CM1_Action runs on a choice).
    void openCM1(int row);
    // Selection's price table; editor's buttons; quick fetch; its panel.
    void OpenDataWin();
    void PBAction(int action);
    void SetFetch(int mode, bool flag);
    void drawCanvas(plat::Graphics &g);

    // Quick quotes: one equity, index or currency at a time, the symbol
    // check and the browser pages (SetFetch, FetchInfo and drawCanvas
    // above belong here too).
    void SingleFetch(const QString &symbol, const QString &market);
    void SingleFetchGlobe(const QString &symbol, int market);
    void SingleFetchYahoo(const QString &symbol, int market);
    void getIndustrySector(const QString &s);
    // A quick quote or a batch run is under way (its progress wheel shows):
    // no second quick request starts.
    bool quickFetchBusy() const;

    // Update list painting and clicks -----------------------------------
    // The update list's text painting: every cell of fetchLB comes here
    // (true: drawn, the list draws no text for it).
    bool fetchLB_CellTextPaint(plat::Graphics &g, int row, int column, int x, int y);
    // A press on a cell of fetchLB (positions relative to the cell): selects
    // the row, toggles an equity's check while no fetch runs, and opens the
    // table, information or chart from the icons of a fetched row.
    bool fetchLB_CellClick(int row, int column, int x, int y);
    // Mode 1: true for a row that is no equity (a section or index row);
    // mode 2: true for a row naming none of the four indices; mode 3 (row
    // unused): true unless the quick-quote caption names an index; else false.
    bool bogus(int mode, int row) const;
    // Takes the first occurrence of an equity-list row number out of the
    // checked set.
    void countRemove(int n);
    // The quote details of an update row (stInfo and the list heading), the
    // equity list following an update row, the price table of the highlighted
    // update row, the quick information of the equity list's selection.
    void SetStText(int row);
    void SetMainList(int row);
    void Opentables();
    void FetchInfo();

    // Update list: grouping, progress, check set and Save ---------------
    // After a run: sorts the rows on their sort key (byte by byte) and
    // heads the grouped equities with industry rows and the indices with
    // "Exchange Indices...".
    void DoIndustries();
    // The status line's elapsed time and equities left; index 9999 is the
    // index-row phase, total the equity count of an all-equities run.
    void DoTime(int index, int total);
    // The check set (globalStuff::countRecords) against the update list:
    // re-linking after the equity list changed, selection by market group
    // (1 Canadian to 4 British; add: keep what is checked), all or none,
    // the highlighted row.
    void ResetcountRecords();
    void SelectEquities(int group, bool add);
    void SelectAll();
    bool SelectOnMain();
    void SelectIDV();
    // The work list of a run from the check set (howmany, starTrack,
    // whereis, countHowmany); true when anything is checked.
    bool CheckOn();
    // The toolbar's Save on the update tab: refusals, then FetchPrices.
    void SaveRecords();
    // Records menu and toolbar Save: the save of the checked fetched rows
    // (nothing while a fetch cycle is unfinished, the refusal when none is
    // checked); true when FetchPrices ran.
    bool SaveCheckedRows();
    // The fetch panel's strip: one button's two-line caption, and the whole
    // strip greyed while a save runs.
    void drawButtonText(plat::Graphics &g, bool bold, int top, const QString &line1, const QString &line2,
                        int y1, int y2, int left, int width);
    void SaveFetchButtons(plat::Graphics &g);
    // Life cycle: opening, closing, placement, keys, timers, toolbar -----
    // The close guard: true refuses the close (the argument is not read).
    bool Event_CancelClose(bool appQuitting);
    // The content area's height (the window's own limits still apply).
    void setContentHeight(int height);
    // After the program sized or placed the window: its frame, menu bar and
    // toolbar included, is moved into the available area of its screen (up
    // or down, and in from either side), and gives up content rows when it
    // is taller than that area.
    void keepOnScreen();
    // A placed control's rectangle at the first size, and a new one for it
    // that every later re-layout keeps (nothing for a control not placed).
    std::optional<QRect> placementOf(const QWidget *control) const;
    void setPlacement(const QWidget *control, const QRect &rect);
    // The width text ("83%") that makes column 0 fill the list beside the
    // current widths of columns 1 to 3.
    static QString FillColumnZero(const plat::Listbox &list);
    // The search field's cancel button, a choice among its matches (the
    // menu's texts), and its entry in the toolbar's overflow menu.
    void searchField_Cancel();
    void searchField_MenuItemSelected(plat::MacMenu *menu, int index);
    void searchField_OverflowMenuItemSelected();
    // The exit status the window's closing ended the program with: not 0
    // after a failed start or when the backup could not be written.
    int closeStatus = 0;
    // The equity list's row finder and the editor's layout for the screen.
    // True when the update tab's selected row found its equity (or the
    // equity tab is in front): the Edit or Remove that follows may act.
    bool FindRecord(bool flag);
    void ShrinkExpand();
    // The equity tab's base text size on the screen the window is on: 11
    // in the compact layout, 12 in the expanded one. The editor's controls
    // are made in the sizes ShrinkExpand gives them from it.
    static int layoutTextSize();

    // Update list clicks and keys, and the fetch panel (their own block) --
    // The check toggle of update-list row `row`: its box, cell 25 and its
    // equity-list number in the checked set agree afterwards, the set sorted.
    void toggleFetchCheck(int row);
    // The one decision that ends timed auto-fetch when it cannot go on (no
    // network, nothing checked or an empty update list), unless a sleep
    // suspended the schedule, the strip is not on show (a fetch or the
    // save's first paint) or a run is under way (its end decides). Run by
    // the panel's paint, the menu refresh, the schedule's tick that finds
    // nothing to fetch or no network, and every change of what it reads.
    void endUnusableAutofetch();
    // The fetch panel's button being pressed (-1: none), drawn pressed by the
    // paint during the click's pause.
    int pressedFetchButton() const { return m_pressedFetchButton; }
    // Equity editor (its own block) ------------------------------------
    // The row of the editor's sector box (editCB(2)) whose text and
    // " Sector" name the sector stored under the letter; 0 ("None
    // Associated") when none does or the letter is unknown.
    int findSector(const QString &letter) const;
    // True when the toolbar's Save may be offered on the equity tab: the
    // symbol was looked up (or an equity is loaded), the lookup found it,
    // and symbol and company name are filled.
    bool editorSavable() const;
    // The editor's messages: "Brackwell", the heading, a blank line, the
    // sentence.
    static void editorMessage(const QString &heading, const QString &sentence);
    // The commands of PBAction: 0 Edit, 2 Save, 3 Remove, 5 check the
    // symbol, 7 quick quote, 8 company search.
    void editEquity();
    void saveEquity();
    void removeSelected();
    void checkSymbol();
    void quickFetchSelected();
    void searchCompany();
    // The equity-list row of an equity id, -1 when the list has none.
    int equityRowOf(const QString &id) const;

private:
    void loadRatingMarketSector(const QString &rating, int row);
    // Dividend, cost and target in the editor's number form; false when one
    // of them is no number.
    bool normaliseAmounts();
    // The database part of a removal and the lists after it.
    void removeRows(const QString &id, bool archive, bool keepInMain);
    // A control's designed left edge and width for the layout (-1 keeps it).
    void setLeftAndWidth(QWidget *control, int left, int width);

public:

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    mainWindow();
    // Construction: the frame, then the controls in their creation order.
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void createTabPanel();
    void createUpdateList();
    void createEditor();
    void createEquityListAndHints();
    void createFetchPanel();
    void createNonVisual();
    void setTabOrders();
    void buildMenus();
    void bindEvents();
    // The controls' Open events, before the window's own.
    void openControls();
    // The close event's shutdown work after the close actions: preferences,
    // backup dump, other windows, database.
    void Event_Close();

    // Places every control from its window rectangle and its locks, for the
    // content area's size now.
    void applyLocks();
    enum Lock { L = 1, T = 2, R = 4, B = 8 };
    struct Placement {
        QWidget *control;
        QRect rect; // window coordinates at the first size
        int locks;
    };
    void place(QWidget *control, QRect rect, int locks);
    std::vector<Placement> m_placements;
    bool m_placing = false;
    bool m_placeAgain = false;

    // Tab switching: the tab that a running fetch, quick quote or bulk
    // removal pins the panel to, if any.
    std::optional<int> pinnedTab() const;
    bool isTabSwitchKey(const QKeyEvent *event) const;
    void showTabRows();

    // The first showing has begun the window's opening; the opening has
    // placed and shown it (from then on a move is the user's, and kept).
    bool m_opened = false;
    bool m_placed = false;
    // Where the program last placed the window: a move that arrives there
    // (or a pixel or two off, as a window manager may adjust it) is the
    // program's, not the user's, and is not kept.
    std::optional<QPoint> m_ownMove;
    // The window manager's frame around the window: what keepOnScreen last
    // allowed for, and whether the window still awaits the frame the window
    // manager draws some time after the show (until it is fitted or the
    // user moves the window).
    QMargins windowFrame() const;
    void fitNewFrame();
    QMargins m_fittedFrame;
    bool m_awaitFrame = false;
    bool m_closing = false;

    // Batch update runs: the parts of a run and of its completion.
    bool m_runActive = false;
    void escProtocol();
    void pageTimedOut();
    void indexPhase();
    void highlightFirstRow();
    void rearmAutofetch();
    void rebuildAfterIncomplete();
    void groupRows();
    void finishToolbar();
    void startIndexRequest(const QString &url);
    void setRunSymbol(int row);

    // Opening and closing, step by step (their own block) ---------------
    void openSearchField();
    void openWidthAndColumns();
    void openPlacement();
    void placeAt(int top, int left);
    void keepPreferences();
    // The toolbar of an idle window, by the tab shown (Esc, and a timed
    // tick without a network).
    void idleToolbar();
    // The ticks of the two timers, and the timed tick under way.
    void quickQuoteTick();
    void timedUpdateTick();
    bool m_tickActive = false;

    // The fetch panel: the button held pressed by a click, and whether a
    // click is still being handled (presses meanwhile are ignored).
    int m_pressedFetchButton = -1;
    bool m_panelClickBusy = false;
    void pressFetchButton(int button, const std::function<void()> &action);
    void paintFetchStrip(plat::Graphics &g, bool small);
    void paintWaitText(plat::Graphics &g, bool small);
    void paintSavingNotice(plat::Graphics &g, bool small);
    void paintDetailBox(plat::Graphics &g, bool small);
    void paintLogo(plat::Graphics &g, int x);
    void placeSaveBar();

public:
    // Multiple-selection commands (their own block) ---------------------
    // The equity list in alphabetical order: each row's number in sector
    // order kept in its cell 12, "*" taken from the texts, the sector header
    // rows removed, the rows sorted on their text. The list must be in
    // sector order when it is called.
    void AlphabeticalOrder();

public:
    // The accessor: the open main window; when none is open (also after
    // a close) a new one is made and opened. Shutdown code asks exists().
    static mainWindow *instance();
    static void destroyInstance();
};
