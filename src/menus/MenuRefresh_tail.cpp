// The refresh's rules on both tabs: the note and table items by the window
// in front, copy and paste in the NotePad, the Settings menu's check marks
// from the stored settings, the archive XML items and the table height
// switch.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/text/Text.h"
#include "platform/ui/TextArea.h"
#include "store/globalStuff.h"
#include "windows/NotePadWin.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace menurefresh {

namespace {

void copyAndPaste()
{
    using namespace globalStuff;
    if (!notewinopen || focuswindow != menus::front::NotePad)
        return;
    bool selected = false;
    if (NotePadWin::exists() && NotePadWin::instance()->nbEditField)
        selected = !NotePadWin::instance()->nbEditField->textCursor().selectedText().trimmed().isEmpty();
    setEnabled(menus::noteM(5), selected);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    setEnabled(menus::noteM(6), clip && clip->hasText());
}

// For i = 0 to 22: the item's own mark off, then its group's chosen item
// marked, computed afresh each pass. A stored value outside its range marks
// an item of another group, or none; later passes may take that mark away.
void settingsMarks()
{
    using namespace globalStuff;
    const bool exclude = holidays.left(1) == QStringLiteral("0");
    for (int i = 0; i <= 22; ++i) {
        setChecked(menus::setM(i), false);
        int chosen = -1;
        if (i <= 1) {
            setChecked(menus::setM(0), exclude);
            setChecked(menus::setM(1), !exclude);
            continue;
        }
        if (i <= 4)
            chosen = int(plat::Val(svInt)) + 2;
        else if (i <= 8)
            chosen = settimeperiod + 4;
        else if (i <= 14)
            chosen = retrvdays / 5 + 8;
        else
            chosen = int(plat::Val(holidays.mid(2, 1))) + 15;
        if (QAction *item = menus::setM(chosen))
            menus::setChecked(item, true);
    }
}

} // namespace

void sharedTail(mainWindow *)
{
    using namespace globalStuff;
    setText(menus::noteM(1), notewinopen ? QStringLiteral("Show the Notepad") : QStringLiteral("Open a Record's Note"));
    setText(menus::tableM(0),
            tablewinopen ? QStringLiteral("Show the Table Window") : QStringLiteral("Open a Record's Table"));
    for (int i = 1; i <= 7; ++i) {
        if (i <= 4)
            setEnabled(menus::tableM(i), focuswindow == menus::front::Table && tablewinopen);
        if (i >= 2)
            setEnabled(menus::noteM(i), focuswindow == menus::front::NotePad && notewinopen);
    }
    copyAndPaste();
    settingsMarks();
    const bool asking = saveload == QStringLiteral("1");
    setText(menus::archM(1), asking ? QStringLiteral("Make XML File As...") : QStringLiteral("Make the default XML File"));
    setText(menus::archM(2),
            asking ? QStringLiteral("Import XML File From...") : QStringLiteral("Import the default XML File"));
    setChecked(menus::xmlSet(), asking);
    setChecked(menus::sscrn(), setsynchtable);
}

} // namespace menurefresh
