#pragma once
// The NotePad: a spiral notebook (nb) with one tab per open note plus the
// journal, a page with the equity's title, icons, flag and the note editor,
// and four buttons that stamp the date, save, remove and close. A note lives
// in its tab while it is edited and reaches the database only when saved.

#include "controls/NoteHost.h"
#include "platform/ui/BevelButton.h"
#include "platform/ui/SingleWindow.h"

#include <QList>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

class MenuBand;
class NoteBookContainer;
class NoteBookHeader;
class QImage;
class QMenu;
class QMenuBar;
class cvInfo;

namespace plat {
class StaticText;
class TextArea;
} // namespace plat

class NotePadWin : public QWidget, public NoteHost, public plat::SingleWindow<NotePadWin, plat::WhenMade::Shown> {
    Q_OBJECT
    friend class plat::SingleWindow<NotePadWin, plat::WhenMade::Shown>;

public:
    // Controls, in creation order.
    NoteBookContainer *nb = nullptr;
    plat::TextArea *nbEditField = nullptr;
    cvInfo *cvNoteInfo = nullptr;
    cvInfo *cvNoteTable = nullptr;
    cvInfo *cvNoteGraph = nullptr;
    cvInfo *cvNoteFlag = nullptr;
    plat::StaticText *titlecontent = nullptr;
    std::array<plat::BevelButton *, 4> nbbv{};

    int NotePfocus = 0;
    QString ntmpID;
    bool tabClicked = false;

    // The design size of the content area below the menu bar; the minimum
    // follows the screen.
    static constexpr int kWidth = 452;
    static constexpr int kHeight = 433;

    // The area below the shared menu bar that holds the controls; sizes and
    // places of the design are its own.
    QWidget *contentArea() const;
    QSize contentSize() const;
    QMenuBar *menuBar() const;

    // The commands: 1 stamp the date, 2 save the note, 3 remove its tab.
    // The Notes menu calls this too.
    void DoCanvasControls(int action);
    // Fits text sizes, buttons and the window to the screen it is on.
    void RePaintNotes();
    // The information icon follows the network; the menu refresh calls this
    // while the NotePad is in front.
    void Event_EnableMenuItems();
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // True keeps the window open: the user chose to go back to edited notes.
    bool Event_CancelClose(bool appQuitting);
    // Whether any open note has edits not saved.
    bool hasUnsavedNotes() const;

    // The main window's quit asks here first, once: true when the user
    // chose to return to the NotePad; otherwise a NotePad with edited notes
    // is closed without asking again.
    static bool QuitRefused();

    int sizeoftext() const { return m_sizeoftext; }
    // The picture a button shows (the save button's tells whether the note
    // is saved).
    const QImage *buttonPicture(int index) const { return m_pictures[size_t(index)]; }

    void activateNote(NoteTab &tab) override;
    QWidget *noteEditor() const override;
    NoteBookContainer *noteBook() const override { return nb; }
    void closeLater() override;

    // The title line's contextual menu: every note but the active one.
    void titlecontent_ConstructContextualMenu(QMenu &menu);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    NotePadWin();
    ~NotePadWin() override;
    void Layout();
    void CreateControls();
    void createButton(int index, const QRect &rect, const QString &caption);
    void placeControls();
    void Event_Open();
    void Event_Close();
    void Event_Activate();
    void Event_Moved();
    void CustomMsgBox();

    void nbEditField_TextChange();
    void nbbv_Action(int index);
    void nbbv_Open(int index);
    void titlecontent_ContextualMenuAction(int tag, const QString &label);

    void setButtonPicture(int index, const QImage *picture);
    void stampDate();
    void saveNote();
    void removeNote();
    void stepTab(int step);
    void showJournalPage();
    void showEquityPage(const NoteTab &tab);
    QString noteTitle(const NoteTab &tab) const;
    void showFlag(const NoteTab &tab);

    NoteBookHeader &strip() const;
    // The active note tab; nullptr while there is none or the active tab is
    // a preferences page.
    NoteTab *activeNote() const;

    // Controls and their designed rectangles in window coordinates, with
    // the edges they keep.
    struct Placed {
        QWidget *control;
        QRect rect;
        int locks;
    };
    QList<Placed> m_placed;
    std::unique_ptr<MenuBand> m_band;
    std::array<const QImage *, 4> m_pictures{};
    int m_sizeoftext = 0;
    bool leavenoteopen = false;
    bool m_opened = false;
    // Set once the quit has asked, or the user chose to close: the close
    // does not ask again.
    bool m_closeAsked = false;
};
