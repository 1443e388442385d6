// The Records menu's item array "erec": save, the manual cost and volume
// entry, edit, remove, an equity's four-year history, the symbol check, the
// company search, the quick quote, adding an equity to the update list and
// Clear - Reset.

#include "app/App.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/FetchPlaceholder.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "menus/MultipleSelection.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "update/History.h"
#include "windows/Editwindow.h"
#include "windows/calendar.h"

#include <QTabWidget>
#include <vector>

namespace {

// The selected row of the equity list when it is an equity's row (not a
// sector heading); -1 otherwise.
int selectedEquity(const mainWindow *w)
{
    const int row = w->equityLB->ListIndex();
    if (row < 0 || equityrows::isHeader(w->equityLB->Cell(row, EquityCell::Text)))
        return -1;
    return row;
}

// The market's flag: Canada for 0 and 1, the United States for 2 to 5,
// Australia for 6, Britain for 7; nullptr for any other market.
const std::vector<QImage> *flagOf(int market)
{
    if (market < 2)
        return &globalStuff::mapleleaf;
    if (market < 6)
        return &globalStuff::starsstripes;
    if (market == 6)
        return &globalStuff::ausflag;
    if (market == 7)
        return &globalStuff::britflag;
    return nullptr;
}

void saveRecord(mainWindow *w)
{
    if (w->equityTP->currentIndex() == 0)
        w->PBAction(2);
    else
        w->SaveCheckedRows();
}

void editByHand(mainWindow *w)
{
    const int row = selectedEquity(w);
    if (row < 0)
        return;
    Editwindow *e = Editwindow::instance();
    e->move(w->geometry().left() + 50, w->geometry().top() + 50);
    e->stET[2]->setText(QStringLiteral("Editing Cost and Volume for...."));
    const QString text = w->equityLB->Cell(row, EquityCell::Text);
    const int filler = text.indexOf(QStringLiteral("....."));
    e->stET[0]->setText((filler < 0 ? text : text.left(filler)).trimmed().remove(QLatin1Char('*')));
    if (globalStuff::FlagsOn) {
        const auto *flag = flagOf(int(plat::Val(w->equityLB->Cell(row, EquityCell::Market))));
        if (flag && !flag->empty())
            e->cvInfoEdit->setBackdrop(flag->front());
    }
    e->cal->SetFocus();
    e->ShowModal();
}

void fetchHistory(mainWindow *w)
{
    const int row = selectedEquity(w);
    if (row < 0 || !w->fetchPW0->isHidden())
        return;
    globalStuff::setQuickFetch(true);
    const plat::Listbox &list = *w->equityLB;
    globalStuff::MakeHistory(multisel::symbolOf(list.Cell(row, EquityCell::Text)),
                             int(plat::Val(list.Cell(row, EquityCell::Market))),
                             list.Cell(row, EquityCell::EquityId), false);
    w->equityLB->setListIndex(-1);
    globalStuff::setQuickFetch(false);
}

} // namespace

bool App::_erec_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    switch (index) {
    case 0:
        saveRecord(w);
        break;
    case 1:
        editByHand(w);
        break;
    case 2:
        if (w->FindRecord(true))
            w->PBAction(0);
        break;
    case 3:
        // Without the matching equity row the edit panel would act on
        // whatever the equity list had selected before.
        if (w->FindRecord(false))
            w->PBAction(3);
        break;
    case 4:
        fetchHistory(w);
        break;
    case 5:
        w->PBAction(5);
        break;
    case 6:
        w->PBAction(8);
        break;
    case 7:
        w->PBAction(7);
        break;
    case 8:
        if (const int row = selectedEquity(w); row >= 0)
            FetchPlaceholder::Add(row);
        break;
    case 9:
        globalStuff::clearReset();
        break;
    default:
        break;
    }
    return true;
}
