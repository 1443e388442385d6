#pragma once
// The archive window "Archive Utility": the archive database shown as a
// two-level check-box list of archived equities and their stored months
// (archLB), a status line st2 telling which content the archive tables hold
// (the archive itself, an imported XML file or a mirror of the main
// database), a progress bar for long operations and the toolbar TBArchive1.
// Shown application-modal over the main window without blocking its
// caller; one instance, made and opened by instance() and deleted when it
// closes. The list's rows follow store/ArchiveRows.h.

#include "menus/TBArchive.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/SingleWindow.h"
#include "store/ArchiveRows.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>

class QProgressBar;
class QTimer;
namespace plat {
class Date;
class Graphics;
class Listbox;
class StaticText;
} // namespace plat
namespace plat::db {
class Cursor;
class Table;
} // namespace plat::db

class ArchiveWindow : public QMainWindow, public plat::SingleWindow<ArchiveWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<ArchiveWindow>;

public:
    // The one window; when none exists it is made, put in the slot at once
    // (so everything its opening calls reaches it), opened and shown.
    static ArchiveWindow *instance();
    // Lets the archive copy append its equity to this window's list, which
    // opens the window when it is closed (start-up calls this once).
    static void InstallListHook();

    // The design: the area below the menu bar and the toolbar that holds the
    // controls is 590 wide and 354 to 32000 high.
    static constexpr int kWidth = 590;
    static constexpr int kMinHeight = 354;
    static constexpr int kMaxHeight = 32000;
    static constexpr int kRowHeight = 20;

    // Properties -------------------------------------------------------------
    // The user's answer in the restore's record-conflict sheet.
    bool aContinue = false;
    // The equity id the restore's conflict check works on.
    QString ContinueID;
    // 1: StoreArchive writes the dump "charts archive.xml"; anything else:
    // StoreArchive rebuilds the archive database from it.
    int StoreIN = 0;
    // While true, the XML exchange carries each equity's cost and note.
    bool totalbase = false;
    // The exchange table "xmltmp" while an export or import runs.
    plat::db::Table *vA = nullptr;

    // Controls, in creation and focus order ----------------------------------
    plat::Listbox *archLB = nullptr;
    plat::StaticText *st2 = nullptr;
    QProgressBar *pbA = nullptr;
    TBArchive *TBArchive1 = nullptr;

    // The content area's height (the design's window height).
    int contentHeight() const;
    void setContentHeight(int height);
    // The area below the menu bar and the toolbar that holds the controls.
    QWidget *contentArea() const { return m_content; }

    // Window events ------------------------------------------------------------
    void Event_Open();
    void Event_Moved();
    // true: the key was consumed.
    bool Event_KeyDown(int key, Qt::KeyboardModifiers mods);
    // Runs after the application's refresh while the window is in front.
    void Event_EnableMenuItems();
    void Event_Close();
    // Re-applies the toolbar captions and stretches column 0 beside the
    // check-box column (on a width or caption change, never while painting).
    void Event_Paint();

    // Toolbar events.
    void TBArchive1_Open();
    void TBArchive1_Action(QAction *item);

    // Brings the window to the front ("Open Archive Utility").
    void Show();
    // Closes the window at once.
    void Close();

    // The list --------------------------------------------------------------
    // Fills the list from the archive: one closed equity row per archived
    // equity, by description; row 0 highlighted.
    void LoadArchives();
    void archLB_Open();
    void archLB_ExpandRow(int row);
    bool archLB_MouseDown(int x, int y);
    bool archLB_CellClick(int row, int column, int x, int y);
    // A plain press turned a box over: the record items follow the boxes.
    void archLB_CellAction();
    bool archLB_HeaderPressed(int column);
    bool archLB_KeyDown(int key, Qt::KeyboardModifiers mods);
    bool archLB_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool archLB_CellTextPaint(plat::Graphics &g, int row, int column, int x, int y);

    // Checks and expansion ----------------------------------------------------
    // Whether a row is checked while the title is "Archive Utility".
    bool CheckOn() const;
    // Whether a row is checked, whatever the title.
    bool SelectOn() const;
    void SelectAll();
    void SelectIDV();
    // Unchecks the other level's rows of the row's equity.
    void ArchClick(int row);
    void ExpandCollapse();

    // Toolbar state -----------------------------------------------------------
    // The record items on only with enable, rows, no progress bar and a
    // check; the others on without the progress bar; then a 0.2-s pause.
    void buttonSet(bool enable);

    // Height and placement ----------------------------------------------------
    // Six list rows taller (true) or shorter (false), within the main
    // window's screen.
    void ChangeHeight(bool longer);
    // After a move: the main window's screen again; 353 high when it changed.
    void ScreenMove();

    // Dumps, exchange file and mirror -----------------------------------------
    void StoreArchive();
    void MakeXMLFile();
    void LoadXMLFile();
    void CreateMirror();
    void ArchAsFrm();

    // Restore and removal -----------------------------------------------------
    // The three record commands: each says so when nothing is checked.
    void RemoveCheck();
    void RestoreCheck();
    void RemoveRestoreCheck();
    // Whether the portfolio already holds the archived equity (the cursor's
    // first aEquity record) by symbol on its market, or by id; asks the user
    // in the warning sheet when it does. Leaves in ContinueID the id to
    // restore under; false when the user cancelled.
    bool SearchOld(plat::db::Cursor &cursor, int row);
    // Copies the checked rows into the portfolio, each archived equity in
    // one transaction of the main database; returns the rows restored.
    QList<int> RestoreRecords();
    // Deletes the checked rows' records (or only those of `rows`) from the
    // archive in one transaction, then lists the archive afresh.
    void RemoveRecords();
    void RemoveRecords(const QList<int> &rows);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ArchiveWindow();
    void CreateControls();
    void placeControls();
    void applyCaptions();
    void stretchColumn0();
    void setRecordItems(bool enabled);
    int chromeHeight() const;
    // Opens the archive when a bulk archive run has closed it under the
    // window; false when it cannot be opened.
    bool ensureArchive();
    // The list empty, titled as an archive without records.
    void listNothing();
    // The archive shown fails its check or could not be opened (found at the
    // opening or by a refused dump) and its dump loads: Restore the Archive
    // Database stays offered until a dump or a rebuild succeeds.
    bool m_rebuildOffered = false;

    QWidget *m_content = nullptr;
    QTimer *m_closeTimer = nullptr;
    // The designed rectangles of the controls, moved by their locks.
    QRect m_archLBDesign;
    QRect m_st2Design;
    QRect m_pbADesign;
    bool m_opened = false;
    bool m_closed = false;
    QString m_appliedCaptions;
    int m_stretchedWidth = -1;

    // Dumps, exchange file and mirror
    // One export, import, mirror, restore or removal: it starts only while no
    // other operation runs (started()), and a close asked meanwhile waits for
    // its end.
    class OperationRun {
    public:
        explicit OperationRun(ArchiveWindow &window);
        ~OperationRun();
        OperationRun(const OperationRun &) = delete;
        OperationRun &operator=(const OperationRun &) = delete;
        bool started() const { return m_started; }

    private:
        ArchiveWindow &m_window;
        QObject *m_hold = nullptr;
        bool m_started = false;
    };
    // An operation runs: the flag of OperationRun, a toolbar command in its
    // pauses, or the progress bar shown.
    bool operationBusy() const;
    // StoreArchive's work; false, after a box with the reason, when it failed.
    bool storeArchive();
    // Back to the archive from whatever the tables show: dumped first while
    // the archive itself is shown, then rebuilt.
    void backToArchive();
    // After an import or a mirror whose transaction failed: the tables hold
    // what they held before it, so over the archive itself nothing is
    // rebuilt (the file stays as it was, another program's included) and
    // it is listed again; over shown content the archive comes back
    // (backToArchive).
    void afterFailedFill(bool overArchive);
    // Why an import or a mirror failed, as a sentence for its box: a file
    // another program holds is in use; any other reason without the
    // statement it came from.
    static QString failureSentence(const plat::Exception &error);
    // The status line at this left edge, aligned, with this text.
    void placeSt2(int left, Qt::Alignment alignment, const QString &text);
    // Wait cursor, progress bar 0 of maximum, toolbar off, the text at the
    // left; and back (the status line is the caller's).
    void beginProgress(const QString &text, int maximum);
    void endProgress();
    // Sets the progress bar, repainted at once whenever what it shows moves
    // (a whole percent): an import steps through tens of thousands of rows.
    void advanceProgress(int value);
    // The whole percent of the progress bar's range a value stands at.
    int progressPercent(int value) const;
    // The exchange table xmltmp (with m in the mirror-with-note mode) in vA.
    void MakeTable();
    // Appends the cursor's aPrice record to xmltmp as a month row.
    void LoadTmpPrc(plat::db::Cursor &rs);
    void writeEquityRow(const QString &id);
    void fillExchangeTable();
    // The dialogs' file type, "text (*.xml)".
    static QString exchangeFileFilter();
    // The file to import, checked by its first bytes; empty (after its box)
    // when there is none.
    QString chooseImportFile();
    void copyExchangeRows();
    void copyMainList();
    bool m_operationRunning = false;
    // A toolbar record command is in one of buttonSet's pauses around it.
    bool m_commandPausing = false;

    // Restore and removal
    // Runs a record command when a row is checked, else says `nothingChecked`.
    void recordCommand(const QString &nothingChecked, const std::function<void()> &work);
    // A new equity id from the moment `from` on, none handed out twice in
    // one run.
    QString issueNewId(const plat::Date &from);
    // Rows of a Restore and Remove that stay in the archive get their
    // checks back after the archive is listed afresh.
    void recheckRows(const QList<archiverows::Row> &rows);
    QSet<QString> m_issuedIds;
};
