// The sector list of the "Industry Sector Preferences" page: filled from the
// sector dictionary, one row per sector with its name (column 0, the only
// one seen), the letter it will be saved under (column 1, "a", "b", ... by
// position) and the letter its equities carry now (column 2). Rows are
// reordered by dragging; the name field takes letters, digits and spaces.

#include "windows/PrefWindow.h"

#include "controls/NoteBookContainer.h"
#include "platform/text/Text.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QLineEdit>
#include <QPushButton>

void PrefWindow::prefMVList_Open()
{
    prefMVList->setColumnWidths(QStringLiteral("100%,0,0"));
    prefMVList->setDragReorderRows(true);
    OpenOrReset();
}

void PrefWindow::OpenOrReset()
{
    const globalStuff::OrderedDict &dict = globalStuff::IndustryDict;
    // The last entry is "No Associated Sector" ("z"), never a row.
    for (int i = 0; i < dict.Count() - 1; ++i) {
        const QString name = dict.ValueAt(i);
        const QString letter = dict.Key(i);
        prefMVList->AddRow({plat::Trim(name.left(name.size() - 7)), letter, letter});
    }
}

// Column 1 takes the letter of each row's place.
void PrefWindow::reletter()
{
    for (int r = 0; r < prefMVList->ListCount(); ++r)
        prefMVList->setCell(r, 1, QString(QChar(u'a' + r)));
}

void PrefWindow::prefMVList_DragExit()
{
    reletter();
    // A list reset to the defaults stays reset until it is saved.
    if (industryChanged != 2)
        industryChanged = 1;
    updateAddButton();
}

// Add is off for a full list (25 sectors, "a" to "y") and after a reset.
void PrefWindow::updateAddButton()
{
    PrefMVPBList[0]->setEnabled(prefMVList->ListCount() <= 24 && industryChanged != 2);
}

bool PrefWindow::CheckText(const QString &s)
{
    if (s.isEmpty())
        return false;
    const char16_t c = s.at(0).unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ';
}

void PrefWindow::PrefMVEDList_TextChange()
{
    const QString t = PrefMVEDList->text();
    if (t.isEmpty())
        return;
    const int p = PrefMVEDList->cursorPosition();
    // The character before the caret; with the caret at the start, the
    // first one.
    const int at = t.size() == 1 ? 0 : std::max(0, p - 1);
    const QString c = t.mid(at, 1);
    if (CheckText(c))
        return;
    // The field's own change does not come back here (only edits do).
    if (t.size() > 1) {
        PrefMVEDList->setText(t.left(at) + t.mid(at + 1));
        PrefMVEDList->setCursorPosition(at);
    } else {
        PrefMVEDList->clear();
    }
    plat::MsgBox(plat::MessageText(QStringLiteral("Illegal Character"),
                                   {QStringLiteral("The industry sector's characters are limited to spaces, a-z, "
                                                   "A-Z and 0-9."),
                                    QStringLiteral("You have typed the ") + c + QStringLiteral(" character.")}));
}

bool PrefWindow::PrefMVEDList_KeyDown(const QString &key)
{
    if (!plat::AsyncKeyDown(Qt::Key_Space))
        return false;
    // The sector page itself has no letter here: its field holds the focus.
    static const QString letters = QStringLiteral("GMUT N");
    const int page = key.size() == 1 ? int(letters.indexOf(key.toUpper())) : -1;
    if (page < 0 || key == QStringLiteral(" "))
        return false;
    nbPref->NBHeader()->selectTab(page);
    return true;
}
