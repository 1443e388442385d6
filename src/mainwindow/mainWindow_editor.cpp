// The equity editor's controls: typing keeps the toolbar current, the fields
// hand the keyboard to the equity list, the market and sector boxes are
// filled once, the symbol check runs only with a network, and the company
// search icon is set up.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/Icons.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/markets.h"

#include <QComboBox>

namespace {

constexpr int kMarkets = 8;
// Every sector name ends " Sector"; the box lists the names without it.
constexpr int kSectorEnding = 7;

void fillMarkets(QComboBox &box)
{
    globalStuff::LoadMarkets();
    for (int market = 0; market < kMarkets; ++market)
        box.addItem(globalStuff::marketCode[1][market]);
    box.setCurrentIndex(0);
}

void fillSectors(QComboBox &box)
{
    box.clear();
    // The database is open from start-up on; without one the box lists the
    // sectors already known.
    if (globalStuff::mDb)
        globalStuff::getIndustries();
    box.addItem(QStringLiteral("None Associated"));
    const globalStuff::OrderedDict &sectors = globalStuff::IndustryDict;
    // The last entry is "z", the equities without a sector.
    for (int i = 0; i < sectors.Count() - 1; ++i) {
        const QString name = sectors.ValueAt(i);
        box.addItem(name.left(name.size() - kSectorEnding));
    }
    box.setCurrentIndex(0);
}

} // namespace

void mainWindow::ed_TextChange(int)
{
    mbuttonSet();
}

bool mainWindow::ed_KeyDown(int, int key)
{
    const int code = plat::KeyChar(key).unicode();
    const bool none = equityLB->ListIndex() < 0;
    // Down and page down enter the list only when it has no selection;
    // home always does. The field still gets the key.
    if (((code == 31 || code == 12) && none) || code == 1) {
        if (equityLB->ListCount() > 0)
            equityLB->setListIndex(0);
        equityLB->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void mainWindow::cvInfoMain_Open()
{
    globalStuff::initInfo();
    cvInfoMain->Backdrop = globalStuff::infoicon[0];
    cvInfoMain->update();
    cvInfoMain->setToolTip(globalStuff::setTagsOn == 1
                               ? QStringLiteral("Launches the browser and searches the Globe & Mail for company "
                                                "names beginning with the string typed. (SHIFT+cmd+I)")
                               : QString());
}

void mainWindow::checkBV_Action()
{
    if (Reachability::networkUp())
        PBAction(5);
}

void mainWindow::editCB_Open(int index)
{
    if (index == 0)
        fillMarkets(*editCB[0]);
    else if (index == 2)
        fillSectors(*editCB[2]);
}
