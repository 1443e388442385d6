// The NotePad's control handlers: edit tracking of the note shown, the
// buttons, and the title line's menu of the other open notes.

#include "windows/NotePadWin.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "platform/ui/TextArea.h"
#include "store/globalStuff.h"

#include <QMenu>

namespace {

QIcon iconOf(const QImage *picture)
{
    return picture ? QIcon(QPixmap::fromImage(*picture)) : QIcon();
}

} // namespace

void NotePadWin::setButtonPicture(int index, const QImage *picture)
{
    m_pictures[size_t(index)] = picture;
    nbbv[size_t(index)]->setPicture(iconOf(picture));
}

// Every change keeps the editor's text in the tab, so a later activation
// shows what was typed. The tab keeps it trimmed, as leaving the page and
// saving keep it: the line end that showing a note adds never reaches the
// tab, and so never the other windows the tab hands its note to. The note
// counts as edited while that text differs from the note as opened or last
// saved; a text left blank changes nothing of the mark.
void NotePadWin::nbEditField_TextChange()
{
    NoteTab *tab = activeNote();
    if (!tab)
        return;
    tab->labelEditField = nbEditField->text().trimmed();
    if (tab->labelEditField.isEmpty())
        return;
    // A view, not a copy: this runs at every key of what may be a long note.
    tab->labeltextchanged = tab->labelEditField != QStringView(tab->labelSavedNote).trimmed();
    setButtonPicture(1, tab->labeltextchanged ? Pictures::nbsavenoteall() : Pictures::nbsaveall());
}

void NotePadWin::nbbv_Open(int index)
{
    static const char *const tags[] = {
        "Stamps the current date where the cursor is focused. (shift+cmd+D)",
        "Saves the note for the highlighted equity. (shift+cmd+S)",
        "Removes the highlighted note from the NotePad window. (shift+cmd+R)",
        "Closes the NotePad window. <esc>",
    };
    nbbv[size_t(index)]->setToolTip(globalStuff::setTagsOn == 1 ? QString::fromUtf8(tags[index]) : QString());
}

void NotePadWin::nbbv_Action(int index)
{
    if (index == 3)
        close();
    else
        DoCanvasControls(index + 1);
}

void NotePadWin::titlecontent_ConstructContextualMenu(QMenu &menu)
{
    if (!activeNote())
        return;
    const NoteBookHeader &h = strip();
    for (int i = 0; i < h.tabList.size(); ++i) {
        if (i == h.hdrActiveTab)
            continue;
        QAction *item = menu.addAction(h.tabList[i]->label);
        item->setData(i);
    }
}

void NotePadWin::titlecontent_ContextualMenuAction(int tag, const QString &label)
{
    if (activeNote() && strip().validIndex(tag))
        strip().moveToTab(tag, label);
}
