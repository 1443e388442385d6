// Tab switching: the tab panel stays on the tab whose work runs (a fetch, a
// quick quote, a bulk removal), and a change of tab prepares the tab now
// shown: help tags, status line, the timed fetch, the update list's manual
// mode, the search field and the toolbar.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>

std::optional<int> mainWindow::pinnedTab() const
{
    if (!fetchPW1->isHidden())
        return 1;
    if (!fetchPW0->isHidden() || globalStuff::bulkRemove)
        return 0;
    return std::nullopt;
}

bool mainWindow::equityTP_MouseDown(int, int)
{
    const std::optional<int> tab = pinnedTab();
    if (!tab)
        return false;
    equityTP->setCurrentIndex(*tab);
    return true;
}

void mainWindow::equityTP_Open()
{
    globalStuff::makeHelp();
}

void mainWindow::equityTP_Change()
{
    // A change that happens while a fetch, a save or a bulk removal runs
    // (their waits let events through) prepares nothing.
    const bool idle = fetchPW1->isHidden() && fetchPW0->isHidden() && !savedailyfetch
        && !globalStuff::bulkRemove;
    if (idle) {
        globalStuff::makeHelp();
        if (equityTP->currentIndex() == 0) {
            plat::WaitCursor();
            update();
            // Leaving the update tab stops the fetch timer only: timed
            // fetching and its next moment stay, so coming back resumes.
            if (globalStuff::autofetch)
                DemandSleep();
            dt->hide();
            exchngText->hide();
            if (equityLB->ListIndex() >= 0)
                equityLB->setFocus();
            else
                ed[0]->setFocus();
            searchField->setText(QString());
            searchField->setMenu(nullptr);
            plat::ArrowCursor();
        } else {
            if (globalStuff::autofetch)
                globalStuff::ResetTimer();
            else if (!SaveOn() && globalStuff::countRecords.empty())
                fetchSetup();
            exchngText->show();
            dt->show();
            const bool manual = fetchLB->ColumnAlignment(FetchCell::Text) == plat::Listbox::AlignLeft;
            if (manual) {
                globalStuff::countRecords.clear();
                fetchLB->setListIndex(-1);
            }
            if (fetchPW1->isHidden() && manual) {
                globalStuff::setupFetch = false;
                globalStuff::localstream = false;
                searchField->setText(QString());
                searchField->setMenu(nullptr);
                TBmain1->TI3->setEnabled(false);
                SetManualFetch();
            }
        }
        mbuttonSet();
    }
    EnableMenuItems();
}
