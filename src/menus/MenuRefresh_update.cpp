// The refresh on the update tab: the selection items, the row the update
// list has selected, the fetch and save items, the timed auto-fetch items
// with their reset, and the locks while a fetch runs or the network is down.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "menus/TBmain.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QProgressBar>

namespace menurefresh {

namespace {

QImage infoIcon()
{
    return globalStuff::infoicon.empty() ? QImage() : globalStuff::infoicon[0];
}

// The selected row: usable for the graph, information, note and table
// items when it is the one selected row, an equity and no error.
void selectedRow(mainWindow *w, bool save)
{
    using namespace globalStuff;
    const plat::Listbox *list = w->fetchLB;
    const int row = list->ListIndex();
    const QString text = row >= 0 ? list->Cell(row, 0) : QString();
    const bool usable = list->SelCount() == 1 && !w->bogus(1, row)
        && !text.contains(QStringLiteral("Error encountered while"));
    const QString name = usable ? rowName(text, QStringLiteral("...")) : QStringLiteral("Select an Equity");
    setEnabled(menus::mkgrph(), usable);
    setText(menus::mkgrph(), name);
    setEnabled(menus::fetchauto(1), usable);
    setEnabled(menus::infoM(), usable && netconnected);
    setText(menus::infoM(), usable && netconnected ? name : QStringLiteral("Select an Equity"));
    setIcon(menus::infoM(), infoIcon());
    setEnabled(menus::noteM(1), usable);
    setEnabled(menus::tableM(0), usable);
    setEnabled(menus::erec(0), save);
    setVisible(menus::store(0), true);
    for (int i = 2; i <= 3; ++i)
        setEnabled(menus::erec(i), !w->bogus(1, row) && list->SelCount() != 0);
}

// The first half: the equity tab's status text, the selection items and
// the items of the selected row.
void firstHalf(mainWindow *w, bool save)
{
    using namespace globalStuff;
    using menus::erec, menus::store;
    w->dt1->setText(QString());
    w->dt1->setVisible(false);
    setVisible(menus::multiM(), false);
    for (int i = 0; i <= 5; ++i) {
        if (!FlagsOn && i > 1) {
            setVisible(menus::fetchauto(i), false);
        } else {
            setVisible(menus::fetchauto(i), true);
            setEnabled(menus::fetchauto(i), true);
        }
    }
    for (int i = 0; i <= 8; ++i) {
        if (i > 0)
            setEnabled(erec(i), false);
        if (i < 6)
            setEnabled(menus::indM(i), false);
    }
    setEnabled(menus::indM(6), !w->bogus(2, w->fetchLB->ListIndex()));
    setText(store(0), QStringLiteral("Fetch Selected Equities"));
    setText(erec(0), QStringLiteral("Save Selected Fetched Records"));
    if (w->fetchLB->ListCount() > 0)
        selectedRow(w, save);
    else
        setEnabled(store(0), false);
    for (int i : {1, 2, 5})
        setVisible(store(i), false);
    for (int i : {3, 4, 6})
        setVisible(store(i), true);
    setEnabled(menus::archM(0), true);
}

// The timed auto-fetch items. Whether an unusable schedule ends is the main
// window's one decision (endUnusableAutofetch), taken first; the items
// follow what it left.
void autofetchItems(mainWindow *w)
{
    using namespace globalStuff;
    using menus::store;
    w->endUnusableAutofetch();
    if (w->fetchLB->ListCount() > 0 && !countRecords.empty()) {
        setText(store(3), autofetch ? QStringLiteral("Stop Timed Autofetch") : QStringLiteral("Begin Timed Autofetch"));
        setEnabled(store(0), true);
        setEnabled(store(3), true);
        return;
    }
    setEnabled(store(0), false);
    if (!w->fetchPW1->isHidden())
        return;
    setEnabled(store(3), false);
    if (!onSleep)
        setText(store(3), QStringLiteral("Begin Timed Autofetch"));
}

// The second half: archive window, save and export, auto-fetch, the locks.
void secondHalf(mainWindow *w, bool save)
{
    using namespace globalStuff;
    using menus::erec, menus::fetchauto, menus::store;
    if (focuswindow == menus::front::Archive) {
        for (QAction *item : {menus::sHolidays(), menus::sMarket(), menus::sInternet(), menus::sTimeperiod(),
                              menus::sHistory(), menus::xmlSet()})
            setEnabled(item, false);
        for (int i = 1; i <= 13; ++i)
            setEnabled(menus::archM(i), true);
    } else {
        for (int i = 1; i <= 13; ++i)
            setEnabled(menus::archM(i), false);
    }
    setEnabled(store(4), save);
    setEnabled(store(6), save);
    autofetchItems(w);
    if (!w->fetchPW1->isHidden()) {
        for (QAction *item : {store(0), store(3), store(4), store(6)})
            setEnabled(item, false);
        for (int i = 0; i <= 5; ++i)
            setEnabled(fetchauto(i), false);
        for (QAction *item : {erec(0), erec(8), menus::archM(0), menus::indicesMenu(), menus::currencyMenu()})
            setEnabled(item, false);
    }
    // Never enabled again here: the routines that end the work do it.
    if (!w->pbA->isHidden())
        for (QAction *tool : {w->TBmain1->TI2, w->TBmain1->TI5, w->TBmain1->TI7})
            tool->setEnabled(false);
    if (!netconnected)
        for (QAction *item : {store(0), store(3), store(4), menus::indicesMenu(), menus::currencyMenu()})
            setEnabled(item, false);
}

} // namespace

void updateTab(mainWindow *w)
{
    // Whether a fetched row can be saved, read once: nothing the rules do
    // changes the list.
    const bool save = w->SaveOn();
    firstHalf(w, save);
    secondHalf(w, save);
}

} // namespace menurefresh
