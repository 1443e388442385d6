#pragma once
// The preferences window: a modal window whose notebook nbPref holds six
// pages (G, M, U, T, O, N). It owns one pool of 35 controls that every page
// reuses: the page switch shows, hides, moves, fills and re-captions them.
// While the window is open every setting lives in a working copy (the var*
// properties); only "Save Preferences" applies them to the globals and the
// preferences record, together with the edited list of industry sectors.
// Destroyed when it closes, so every opening starts from the globals.

#include "controls/PrefPageHost.h"
#include "platform/ui/SingleWindow.h"

#include <QDialog>
#include <QString>
#include <array>

class NoteBookContainer;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace plat {
class Canvas;
class Graphics;
class Listbox;
class StaticText;
} // namespace plat

class PrefWindow : public QDialog, public PrefPageHost, public plat::SingleWindow<PrefWindow, plat::WhenMade::Shown> {
    Q_OBJECT
    friend class plat::SingleWindow<PrefWindow, plat::WhenMade::Shown>;

public:
    // The pages' hot-key codes: the key codes of their letters, as the
    // notebook's strip keeps them.
    static constexpr quint32 kPageG = Qt::Key_G, kPageM = Qt::Key_M, kPageU = Qt::Key_U, kPageT = Qt::Key_T,
                             kPageO = Qt::Key_O, kPageN = Qt::Key_N;

    // Controls; arrays are told apart by element number.
    std::array<QComboBox *, 3> prefMvMenu{};
    std::array<QPushButton *, 4> PrefMVPBList{};
    NoteBookContainer *nbPref = nullptr;
    std::array<plat::StaticText *, 3> prefMvText{};
    std::array<QCheckBox *, 2> prefMvCB{};
    std::array<plat::Canvas *, 5> prefMvCBText{};
    std::array<QFrame *, 2> prefMvSP{};
    std::array<QPushButton *, 3> prefMVpb{};
    std::array<plat::StaticText *, 2> prefST{};
    QGroupBox *GroupBox1 = nullptr;
    plat::Canvas *prefNBTitle = nullptr;
    QLineEdit *prefMvED = nullptr;
    QCheckBox *prefMVHelp = nullptr;
    plat::Canvas *prefMVCanvas = nullptr;
    plat::Canvas *prefMVStoch = nullptr;
    plat::Canvas *prefMVRH = nullptr;
    plat::Listbox *prefMVList = nullptr;
    QLineEdit *PrefMVEDList = nullptr;
    plat::StaticText *prefMVTList = nullptr;

    // Working copies and state.
    bool varHldys = false;
    bool varFlags = false;
    int varFetch = 0;
    int varHist = 0;
    int varMkt = 0;
    QString varHeight;
    int varAuto = 0;
    int varGrf = 0;
    QString varXML = QStringLiteral("0");
    bool varPos = false;
    QString varCaptionSet;
    QString varSyncTable = QStringLiteral("0");
    QString varHelpTags = QStringLiteral("0");
    bool prefwinopen = false;
    bool varClose = false;
    int varStoch = 0;
    int industryChanged = 0;

    // Shows the window modally; returns once it has closed.
    void ShowModal();

    // The page switch of a tab's hot-key code.
    void activatePage(quint32 keyCode) override;
    // What the notebook's Space chords work on.
    bool pagesOpen() const override { return prefwinopen; }
    QCheckBox *pageCheckBox(int index) const override;
    QComboBox *pageMenu(int index) const override;
    QCheckBox *helpCheckBox() const override { return prefMVHelp; }
    QWidget *pageSeparator() const override;

    // Handlers.
    void prefMvMenu_Change(int index);
    void prefMvMenu_Open(int index);
    void prefMVList_Open();
    void prefMVList_DragExit();
    void PrefMVEDList_TextChange();
    bool PrefMVEDList_KeyDown(const QString &key);
    void PrefMVPBList_Action(int index);
    void PrefMVPBList_Open(int index);
    void prefMvCB_Action(int index);
    void prefMVHelp_Action();
    void prefMVpb_Action(int index);
    // Tab and Shift-Tab turn the pages; true when the key was used.
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Painters.
    void prefNBTitle_Paint(plat::Graphics &g);
    void prefMVStoch_Paint(plat::Graphics &g);
    void prefMVCanvas_Paint(plat::Graphics &g);
    void prefMvCBText_Paint(int index, plat::Graphics &g);
    // Names the boxes and menus by the texts the page paints for them.
    void nameByCaptions();

    // Text sizes for the screen the window stands on (Preffocus).
    void RePaintPrefs();
    // Writes the sector list into table Industry and every equity's sector
    // letter, as one transaction; throws plat::DatabaseException (nothing
    // changed) when the database refuses.
    void SaveIndustrySectors();
    // Appends one row per sector of the dictionary.
    void OpenOrReset();
    // Whether the first character of s may stand in a sector name.
    static bool CheckText(const QString &s);

    int preffocus() const { return Preffocus; }
    // The page marker: the first choice of prefMvMenu(0), empty when none.
    QString pageMarker() const;

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Esc closes nothing: Cancel and Save Preferences are the ways out.
    void reject() override {}

private:
    PrefWindow();
    ~PrefWindow() override;
    void Layout();
    void CreateControls();
    void createGroupControls();
    void createFrameControls();
    void createSectorControls();
    void sectorButton(int index);
    void bindEvents();
    void Event_Open();
    void loadWorkingCopies();
    void Event_Moved();
    void Event_Close();
    void closeWindow();

    // The page switch's stages.
    void resetPage();
    void pageGlobal();
    void pageMain();
    void pageFetch();
    void pageTable();
    void pageHelp();
    void pageSectors();
    void fillMenu(int index, const QStringList &choices, int selected);
    void placeMovedControls(bool tablePage);

    // Applying.
    void applyPreferences();
    void applyGlobals();
    void cleanUp();
    bool cleanupFolderExists() const;

    // Sector commands.
    void addSector();
    void editSector();
    void removeSector();
    void resetSectors();
    void reletter();
    void updateAddButton();
    void setEditRemoveEnabled();
    void sectorsCommonEnd();
    bool isDuplicate(const QString &name) const;

    int Preffocus = 0;
    bool m_closing = false;
    bool m_filtering = false;
    bool m_saved = false;
    int m_tabKeys = 0;
};
