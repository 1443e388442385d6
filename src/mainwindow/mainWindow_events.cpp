// Every handled event of the window's controls goes to the window method
// named after the control and the event; the bindings never change.

#include "mainwindow/mainWindow.h"

#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Canvas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

// Signals are connected and the controls' callable members are assigned. A second run would
// replace the assigned handlers but double the connections, so each signal would be handled twice;
// run it once per window.
void mainWindow::bindEvents()
{
    connect(equityTP, &QTabWidget::currentChanged, this, [this] {
        showTabRows();
        equityTP_Change();
    });

    fetchLB->KeyDown = [this](int key, Qt::KeyboardModifiers mods) { return fetchLB_KeyDown(key, mods); };
    fetchLB->MouseDown = [this](int x, int y) { return fetchLB_MouseDown(x, y); };

    // The index is captured by value, since the loop variable is gone when the signal fires.
    // textChanged also reports setText calls, such as the rewrite in checkSymbol.
    for (int i = 0; i < int(ed.size()); ++i)
        connect(ed[i], &QLineEdit::textChanged, this, [this, i] { ed_TextChange(i); });
    connect(checkBV, &QToolButton::clicked, this, &mainWindow::checkBV_Action);

    equityLB->CellTextPaint = [this](plat::Graphics &g, int row, int column, int x, int y) {
        return equityLB_CellTextPaint(g, row, column, x, y);
    };
    equityLB->CellAccessName = [this](int row, int column) { return equityLB_CellAccessName(row, column); };
    // The handler answers true for every column, which keeps a heading click from re-sorting the
    // grouped rows.
    equityLB->HeaderPressed = [this](int column) { return equityLB_HeaderPressed(column); };
    equityLB->KeyDown = [this](int key, Qt::KeyboardModifiers mods) { return equityLB_KeyDown(key, mods); };
    // True swallows the press: the handler answers so for the heading and for the space below the
    // last row.
    equityLB->MouseDown = [this](int x, int y) { return equityLB_MouseDown(x, y); };
    // x must arrive unchanged, because the handler picks the icon by it: 25 in the icon column
    // lies between 21 and 36 and asks for quick information.
    equityLB->CellClick = [this](int row, int column, int x, int y) {
        return equityLB_CellClick(row, column, x, y);
    };
    connect(equityLB, &plat::Listbox::Change, this, &mainWindow::equityLB_Change);

    cv1->Paint = [this](plat::Graphics &g) { cv1_Paint(g); };
    cv1->MouseDown = [this](int x, int y) { return cv1_MouseDown(x, y); };
    // pressFetchButton repaints through this handler at once, while m_pressedFetchButton still
    // names the held button.
    fetchBkgrnd->Paint = [this](plat::Graphics &g) { fetchBkgrnd_Paint(g); };
    fetchBkgrnd->MouseDown = [this](int x, int y) { return fetchBkgrnd_MouseDown(x, y); };
    fetchBkgrnd->MouseMove = [this](int x, int y) { fetchBkgrnd_MouseMove(x, y); };
    fetchBkgrnd->AccessParts = [this] { return fetchBkgrnd_AccessParts(); };
    cv1->AccessParts = [this] { return cv1_AccessParts(); };

    connect(TBmain1, &TBmain::Action, this, &mainWindow::TBmain1_Action);
    connect(searchField, &SearchFieldToolbarItem::Cancel, this, &mainWindow::searchField_Cancel);
    connect(searchField, &SearchFieldToolbarItem::MenuItemSelected, this, &mainWindow::searchField_MenuItemSelected);
    connect(searchField, &SearchFieldToolbarItem::OverflowMenuItemSelected, this,
            &mainWindow::searchField_OverflowMenuItemSelected);
    connect(FetchTimer, &plat::Timer::Action, this, &mainWindow::FetchTimer_Action);
    // The item's text is the command: removalMark compares it exactly, so "Archive Only" gives "^"
    // and an unknown text gives no mark. Rename items in both places.
    connect(CM1, &QMenu::triggered, this, [this](QAction *item) { CM1_Action(item->text()); });
    connect(internetTimer, &plat::Timer::Action, this, &mainWindow::internetTimer_Action);
}

void mainWindow::openControls()
{
    equityTP_Open();
    // Loads the info pictures through initInfo before showing the first; searchCompany later
    // compares the icon with that same picture.
    cvInfoMain_Open();
    // Sectors (2) are filled before markets (0); editCB_Open does nothing for 1.
    for (int i : {2, 0, 1})
        editCB_Open(i);
    equityLB_Open();
    cv1_Open();
    TBmain1_Open();
}
