// The main toolbar's items, dispatched by name on both tabs, and the
// toolbar search field's cancel, choice of a match and overflow entry.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MacMenu.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

void mainWindow::TBmain1_Action(QAction *item)
{
    const QString name = item ? item->objectName() : QString();
    const auto is = [&name](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("TI1")) {
        // An update row whose equity is not listed edits nothing.
        if (FindRecord(true))
            PBAction(0);
    } else if (is("TI2")) {
        globalStuff::clearReset();
    } else if (is("TI3")) {
        plat::WaitCursor();
        if (equityTP->currentIndex() == 0)
            PBAction(2);
        else
            SaveRecords();
        plat::ArrowCursor();
    } else if (is("TI4")) {
        if (FindRecord(false))
            PBAction(3);
    } else if (is("TI5")) {
        // A click that comes while a run waits for a page starts no second
        // run and leaves that run's Esc watcher alone.
        if (runActive())
            return;
        searchField->setText(QString());
        searchField->setMenu(nullptr);
        if (equityTP->currentIndex() == 0)
            DoAllFetch();
        else
            DoSomeFetch();
        aevents.reset();
    } else if (is("TI7")) {
        App::CloseActions();
        globalStuff::realClose = true;
        // The tick closes the window, once the close actions have shown.
        FetchTimer->setMode(plat::Timer::ModeSingle);
        FetchTimer->setPeriod(500);
        return;
    } else {
        return;
    }
    EnableMenuItems();
}

void mainWindow::TBmain1_Open()
{
    const bool up = Reachability::networkUp();
    checkBV->setEnabled(up);
    if (globalStuff::infoicon.size() > 1)
        cvInfoMain->Backdrop = globalStuff::infoicon[up ? 0 : 1];
    cvInfoMain->update();
}

void mainWindow::searchField_Cancel()
{
    if (searchField->Text().isEmpty())
        return;
    searchField->setText(QString());
    plat::Beep();
}

void mainWindow::searchField_MenuItemSelected(plat::MacMenu *menu, int index)
{
    if (!menu)
        return;
    const QString chosen = menu->Text(index);
    plat::Listbox *list = equityTP->currentIndex() == 0 ? equityLB : fetchLB;
    for (int row = 0; row < list->ListCount(); ++row) {
        QString text = list->Cell(row, 0);
        text.remove(QLatin1Char('*'));
        if (text.compare(chosen, Qt::CaseInsensitive) == 0) {
            list->setListIndex(row);
            break;
        }
    }
    if (equityTP->currentIndex() == 0) {
        mbuttonSet();
    } else if (fetchLB->ColumnAlignment(0) == plat::Listbox::AlignCenter) {
        SetStText(fetchLB->ListIndex());
    } else {
        Blankstcv();
    }
}

void mainWindow::searchField_OverflowMenuItemSelected()
{
    // The width is fixed at opening (minimum = maximum), so the window keeps
    // it; asking for 300 is all this entry does.
    resize(300, height());
}
