// The NotePad's commands (date stamp, save, remove) and its keys: Tab and
// Shift-Tab step through the notes, Esc closes.

#include "windows/NotePadWin.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "platform/system/Date.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextArea.h"
#include "store/MyDB.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/journal.h"

#include <QKeyEvent>
#include <exception>

namespace {

bool isJournal(const NoteTab &tab)
{
    return tab.label.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0;
}

// Writes the note into the equity's row. Answers why it could not, or
// nothing when exactly that row took the text.
QString writeNote(const QString &equityID, const QString &note)
{
    try {
        if (!globalStuff::mDb)
            return QStringLiteral("The database is not open.");
        auto cursor = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"),
                                                  {equityID});
        if (cursor->RecordCount() != 1)
            return QStringLiteral("The equity is no longer in the portfolio.");
        cursor->FirstRecord();
        cursor->setField(QStringLiteral("NoteDB"), note);
        cursor->UpdateRecord();
        globalStuff::mDb->Flush();
        return {};
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
}

} // namespace

void NotePadWin::DoCanvasControls(int action)
{
    if (!activeNote())
        return;
    switch (action) {
    case 1: stampDate(); break;
    case 2: saveNote(); break;
    case 3: removeNote(); break;
    default: break;
    }
}

void NotePadWin::stampDate()
{
    // "Mar 9, 2009...": the date without its weekday.
    const QString date = globalStuff::MakeAbbreviatedDate(plat::Clock::now()).mid(5);
    nbEditField->insert(date + QStringLiteral("..."));
}

// The tab is marked saved only once the database holds its text; a failed
// write keeps the text and the mark, and says why.
void NotePadWin::saveNote()
{
    NoteTab &tab = *activeNote();
    const QString note = nbEditField->text().trimmed();
    tab.labelEditField = note;
    const QString failure = writeNote(tab.labelID.toString(), note);
    if (!failure.isEmpty()) {
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The note could not be saved."), failure}));
        return;
    }
    tab.labelSavedNote = note;
    tab.labeltextchanged = false;
    setButtonPicture(1, Pictures::nbsaveall());
    // The equity list's note marks follow the stored notes.
    if (!isJournal(tab))
        globalStuff::GetBase();
    nbEditField->setFocus();
}

void NotePadWin::removeNote()
{
    if (strip().lastIndex() > 0)
        nb->removeHdrTab(-1);
    else
        close();
}

bool NotePadWin::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        stepTab(-1);
        return true;
    }
    if (key == Qt::Key_Tab) {
        stepTab(1);
        return true;
    }
    if (key == Qt::Key_Escape)
        close();
    return false;
}

// One tab up or down the strip, no wrap-around; the strip is scrolled when
// the tab lies outside its shown part, and its labels are not refitted.
void NotePadWin::stepTab(int step)
{
    if (!activeNote())
        return;
    NoteBookHeader &h = strip();
    int a = h.hdrActiveTab;
    if (step < 0 && a > 0)
        --a;
    else if (step > 0 && a < h.lastIndex())
        ++a;
    h.hdrActiveTab = a;
    tabClicked = true;
    if ((step < 0 && a < h.hdrTopTab) || (step > 0 && h.hdrBottomTab < a))
        h.recalcFocus(h.tabList[a]->label, a);
    h.selectTab(a);
}

void NotePadWin::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Tab and Shift-Tab step through the notes, never through the controls.
bool NotePadWin::focusNextPrevChild(bool) { return false; }
