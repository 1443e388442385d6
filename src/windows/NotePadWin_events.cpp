// The NotePad's window events: where it opens, the screen it follows, what
// it tells the menus, the refill of its page when it comes to the front,
// and the warning about edited notes before it closes.

#include "windows/NotePadWin.h"

#include "app/App.h"
#include "controls/NoteBookContainer.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

#include <QCloseEvent>

NoteBookHeader &NotePadWin::strip() const { return *nb->NBHeader(); }

NoteTab *NotePadWin::activeNote() const
{
    // The index check must come first: the strip may hold no tab, and the right-hand test indexes
    // tabList directly.
    const NoteBookHeader &h = strip();
    if (!h.validIndex(h.hdrActiveTab) || h.tabList[h.hdrActiveTab]->labelHotKey)
        return nullptr;
    return h.tabList[h.hdrActiveTab].get();
}

void NotePadWin::Event_Open()
{
    if (mainWindow::exists()) {
        const QRect main = mainWindow::instance()->geometry();
        // The left edge starts at 97% of the main window's width: a main window at 100 and 1000
        // wide gives 1070.
        int left = int(main.left() + main.width() * 97.0 / 100.0);
        const int top = main.top() + 22;
        const int n = plat::ScreenCount();
        if (n > 0) {
            const QRect s = plat::ScreenRect(globalStuff::whichscreen >= 0 && globalStuff::whichscreen < n
                                                 ? globalStuff::whichscreen : 0);
            // Only the right edge is checked. With a screen from 0 to 1440 and a NotePad 452 wide,
            // 1070 would end at 1522, so left becomes 1440 - 452 - 10 = 978.
            if (left + width() >= s.left() + s.width())
                left = s.left() + s.width() - width() - 10;
        }
        move(left, top);
    }
    NotePfocus = globalStuff::whichscreen;
    RePaintNotes();
    globalStuff::notewinopen = true;
    // Set last, so that the move above does not reach Event_Moved before NotePfocus names a screen
    // and the first fit is done.
    m_opened = true;
}

void NotePadWin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The menus follow the change themselves (focuswindow included).
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void NotePadWin::Event_Activate()
{
    if (NoteTab *tab = activeNote())
        tab->activate();
}

void NotePadWin::Event_Close()
{
    globalStuff::notewinopen = false;
}

void NotePadWin::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_opened)
        Event_Moved();
}

void NotePadWin::Event_Moved()
{
    // The window belongs to the screen that holds its top left corner, however much of it lies on
    // another.
    for (int i = 0; i < plat::ScreenCount(); ++i) {
        if (!plat::ScreenRect(i).contains(pos()))
            continue;
        if (i != NotePfocus) {
            NotePfocus = i;
            RePaintNotes();
            return;
        }
        const QRect avail = plat::ScreenAvailableRect(i);
        // Same limits as in RePaintNotes. On an unchanged screen it refits only when the text size
        // no longer matches, as after the available area shrank; a plain drag leaves the window's
        // size alone.
        const bool small = avail.width() < 1200 || avail.height() < 900;
        if ((small && m_sizeoftext == 12) || (!small && m_sizeoftext == 11))
            RePaintNotes();
        return;
    }
    // The corner lies on no screen: NotePfocus keeps the last one, and the fit is measured against
    // that.
    RePaintNotes();
}

void NotePadWin::Event_EnableMenuItems()
{
    const NoteTab *tab = activeNote();
    // The journal page blanks this icon, so a menu refresh must not bring it back.
    if (!tab || tab->label.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0)
        return;
    cvNoteInfo->setBackdrop(windowicons::information());
}

bool NotePadWin::hasUnsavedNotes() const
{
    for (const auto &tab : strip().tabList)
        if (tab->labeltextchanged)
            return true;
    return false;
}

bool NotePadWin::Event_CancelClose(bool)
{
    if (!hasUnsavedNotes())
        return false;
    CustomMsgBox();
    return leavenoteopen;
}

void NotePadWin::CustomMsgBox()
{
    const int answer = plat::MsgBoxCaptions(
        QStringLiteral("Brackwell") + App::cr + QStringLiteral("Note Save Warning") + App::cr + App::cr
            + QStringLiteral("There are notes that have been edited but not saved."),
        {QStringLiteral("Close the NotePad"), QStringLiteral("Return to NotePad")}, this);
    // Answers count from 1 in caption order, so 2 is the return; any other answer lets the close
    // go on.
    leavenoteopen = answer == 2;
}

void NotePadWin::closeEvent(QCloseEvent *event)
{
    // Once m_closeAsked is set the question is skipped. A refused close leaves before notewinopen
    // is cleared and the instance forgotten, so the NotePad stays in use.
    if (!m_closeAsked && Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // The next use of the accessor makes a new NotePad.
    forgetInstance();
}

bool NotePadWin::QuitRefused()
{
    // Tested before instance(), which would otherwise make a NotePad during the quit.
    if (!exists())
        return false;
    NotePadWin *pad = instance();
    if (!pad->hasUnsavedNotes())
        return false;
    pad->CustomMsgBox();
    if (pad->leavenoteopen)
        return true;
    // Must precede close(), whose closeEvent would otherwise show the same warning a second time.
    pad->m_closeAsked = true;
    pad->close();
    return false;
}
