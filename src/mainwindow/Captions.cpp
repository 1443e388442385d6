// The toolbar captions switch and the help tags of the main, wait and
// archive toolbars, the search field and two main-window canvases.

#include "mainwindow/SupportRoutines.h"

#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "store/globalStuff.h"
#include "windows/ArchiveWindow.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The wait window is found among the windows rather than through its
// accessor: its own opening, inside its construction, asks for its tags.
TBRemove *openWaitBar()
{
    // While the flag is off the search is skipped, and callers take the null as nothing to tag or
    // caption.
    if (!globalStuff::waitwindowopen)
        return nullptr;
    // A wait window whose TBRemove1 is still null is passed over, so the caller gets either a
    // usable toolbar or null.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *wait = qobject_cast<Waitwindow *>(t); wait && wait->TBRemove1)
            return wait->TBRemove1;
    return nullptr;
}

// Gives the archive toolbar only while the archive window is the one recorded in focuswindow.
// exists() is tested before instance(), so instance() is not called for a window that is not
// there.
TBArchive *trackedArchiveBar()
{
    return globalStuff::focuswindow == menus::front::Archive && ArchiveWindow::exists()
        ? ArchiveWindow::instance()->TBArchive1 : nullptr;
}

// Writes the texts in order, or empties them all when off.
void setTags(const std::vector<std::pair<QAction *, const char *>> &items, bool on)
{
    // The texts are ignored when on is false, so a caller can pass the same list to set the tags
    // and to clear them.
    for (const auto &[item, tag] : items)
        TBmain::setHelpTag(item, on ? QString::fromUtf8(tag) : QString());
}

void tagWaitBar(bool on)
{
    if (TBRemove *bar = openWaitBar())
        setTags({{bar->TR1, "Removes the selected equity from the active database"},
                 {bar->TR2, "Removes the selected equity from the active database and copies it to the Archive "
                            "database"},
                 {bar->TR3, "Archives the selected equity to the Archive database"},
                 {bar->TR4, "Closes the Archive Window <esc>"}},
                on);
}

void tagArchiveBar(bool on)
{
    if (TBArchive *bar = trackedArchiveBar())
        setTags({{bar->TA1, "Removes the selected equity from the Archive database"},
                 {bar->TA2, "Removes the selected equity from the Archive database and restores it to the Active "
                            "database"},
                 {bar->TA3, "Restores the selected equity to the Active database"},
                 {bar->TA4, "Makes an XML file of the selected archived equities"},
                 {bar->TA5, "Closes the Archive Window <esc>"},
                 {bar->TA6, "Loads an XML file from other source"},
                 {bar->TA7, "Creates a mirror of the Active database for export"}},
                on);
}

// The wording follows the tab that shows at the time of the call. Nothing here reacts to a later
// tab change, so makeHelp has to run again for the tags to match the new tab.
void tagMainWindow(mainWindow *w, bool on)
{
    TBmain *bar = w->TBmain1;
    // Switching off takes this branch whichever tab shows: both lists name the same five items,
    // TI1 to TI5, and setTags empties them without reading the texts.
    if (!on || w->equityTP->currentIndex() == 0) {
        setTags({{bar->TI1, "Edits the selected (highlighted) equity (cmd+E)"},
                 {bar->TI2, "Clears all fields and resets equity listbox (cmd+C)"},
                 {bar->TI3, "Saves a new or an edited equity listbox record (cmd+S)"},
                 {bar->TI4, "Removes the selected (highlighted) equity from the database (cmd+R)"},
                 {bar->TI5, "Fetches all the Equites (cmd+F)"}},
                on);
    } else {
        // TI1 and TI4 are listed with empty texts on purpose: leaving them out would keep the edit
        // and remove tags set earlier for tab 0.
        setTags({{bar->TI1, ""},
                 {bar->TI2, "Clears all fields and resets listbox (cmd+C)"},
                 {bar->TI3, "Saves all selected (checked) equities (cmd+S)"},
                 {bar->TI4, ""},
                 {bar->TI5, "Fetches all selected (checked) equities (cmd+F)"}},
                on);
    }
    TBmain::setHelpTag(bar->TI7, on ? QStringLiteral("Closes Brackwell (cmd+Q)") : QString());
    w->cvInfoMain->setToolTip(on ? QStringLiteral("Launches the browser and searches the Globe & Mail or Yahoo for "
                                                  "company names beginning with the string typed. (SHIFT+cmd+I)")
                                 : QString());
    w->cv1->setToolTip(on ? QStringLiteral("Pressing the Globe icon will fetch the highlighted equity (cmd+K)")
                          : QString());
    w->searchField->setHelpTag(on ? QStringLiteral("Search the equity list for string.") : QString());
}

} // namespace

namespace globalStuff {

// Flips the captions between shown and hidden, with the menu item's own text as the state. The
// item names what the next call will do, so "Hide Icon Captions" means that they show now.
// Changing that wording in the menu without changing it here would break the switch, because any
// other text is taken as a request to show.
void ShowCaptions()
{
    mainWindow *w = mainWindow::instance();
    const bool hide = menus::sCaption()->text().compare(QStringLiteral("Hide Icon Captions"), Qt::CaseInsensitive) == 0;
    // hide was read before this line, since the new text would give the opposite answer.
    menus::sCaption()->setText(hide ? QStringLiteral("Show Icon Captions") : QStringLiteral("Hide Icon Captions"));
    w->TBmain1->showCaptions(!hide);
    w->searchField->setCaption(hide ? QString() : QStringLiteral("Search"));
    // Stores the new state as "0" for hidden or "1" for shown. It has to precede the wait
    // toolbar's part below, which reads captionSet rather than hide.
    captionSet = hide ? QStringLiteral("0") : QStringLiteral("1");
    w->fetchBkgrnd->update();
    if (TBRemove *bar = openWaitBar()) {
        const bool off = captionSet.compare(QStringLiteral("0"), Qt::CaseInsensitive) == 0;
        TBmain::setCaption(bar->TR1, off ? QString() : QStringLiteral("Remove"));
        // The ampersand is doubled because Qt takes a single one in an action's text as the mark
        // of a shortcut letter.
        TBmain::setCaption(bar->TR2, off ? QString() : QStringLiteral("Remove && Archive"));
        TBmain::setCaption(bar->TR3, off ? QString() : QStringLiteral("Archive Only"));
        TBmain::setCaption(bar->TR4, off ? QString() : QStringLiteral("Close"));
    }
}

// Sets or clears the tags on whichever of the three toolbars can be found at this moment. A window
// opened afterwards gets its tags only from another call.
void makeHelp()
{
    // Only the value 1 turns the tags on; with any other value the same calls run and empty them,
    // so tags set earlier do not linger.
    const bool on = setTagsOn == 1;
    if (mainWindow::exists())
        tagMainWindow(mainWindow::instance(), on);
    tagWaitBar(on);
    tagArchiveBar(on);
}

} // namespace globalStuff
