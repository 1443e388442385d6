// The Notes menu: the journal, the note of the equity in front, the
// NotePad's own date stamp, save and remove, copy and paste between the
// note editor and the clipboard, and closing the NotePad.

#include "app/App.h"

#include "controls/NoteTab.h"
#include "controls/Tab.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/FrontEquity.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/NotePadWin.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

// Every road reads the note as stored now, not as some list last held it.
void openNote(const QString &title, const QString &id, const QString &market)
{
    globalStuff::DoDynNotesNB(title, id, market, globalStuff::GetDynNote(id));
}

void noteFromTable()
{
    Tab *tab = frontEquity::activeTableTab();
    if (!tab)
        return;
    const QString id = tab->labelID.toString();
    tab->labelNote = globalStuff::GetDynNote(id);
    globalStuff::DoDynNotesNB(tab->labelContent.toString(), id, tab->labelMkt, tab->labelNote);
}

void noteFromMain()
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() == 0) {
        const int row = w->equityLB->ListIndex();
        if (row >= 0)
            openNote(w->equityLB->Cell(row, EquityCell::Text), w->equityLB->Cell(row, EquityCell::EquityId),
                     w->equityLB->Cell(row, EquityCell::Market));
        return;
    }
    const int row = frontEquity::fetchedEquityRow(w);
    if (row < 0)
        return;
    globalStuff::SetTableText(row);
    openNote(globalStuff::properdatatext, w->fetchLB->Cell(row, FetchCell::EquityId),
             w->fetchLB->Cell(row, FetchCell::Market));
}

void noteFromFront()
{
    switch (globalStuff::focuswindow) {
    case menus::front::Main:
        noteFromMain();
        break;
    case menus::front::Table:
        noteFromTable();
        break;
    case menus::front::Chart:
        openNote(globalStuff::graphinfo.value(0), globalStuff::graphinfo.value(1), globalStuff::graphinfo.value(2));
        break;
    default:
        break;
    }
}

// The note editor's selection as plain text (line feeds, as other
// programs read the clipboard).
void copySelection(plat::TextArea *editor)
{
    const QString selected = editor->textCursor().selection().toPlainText();
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

// The clipboard's text goes after the selection, which stays.
void pasteAfterSelection(plat::TextArea *editor)
{
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    QTextCursor cursor = editor->textCursor();
    const QString selected = cursor.selection().toPlainText();
    cursor.insertText(selected + clip);
    editor->setTextCursor(cursor);
}

} // namespace

bool App::_noteM_Action(int index)
{
    if (index == 0) {
        globalStuff::OpenJournal();
        return true;
    }
    if (index == 1) {
        noteFromFront();
        return true;
    }
    // The rest act on an open NotePad only; none makes an empty one.
    if (index < 2 || index > 7 || !NotePadWin::exists())
        return true;
    NotePadWin *notes = NotePadWin::instance();
    if (index <= 4)
        notes->DoCanvasControls(index - 1);
    else if (index == 5)
        copySelection(notes->nbEditField);
    else if (index == 6)
        pasteAfterSelection(notes->nbEditField);
    else
        notes->close(); // its own close asks about notes not saved
    return true;
}
