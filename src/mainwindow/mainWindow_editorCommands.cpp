// The editor's commands that hand its equity on: remove the selected equity
// (3), check the typed symbol (5), quick-quote the selected equity (7) and
// search the web for the typed company name (8).

#include "mainwindow/mainWindow.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/cvInfo.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Tells a header by the ending of its text, case-sensitive, so "Energy Sector..." matches; both
// callers rule out a negative row before asking.
bool isSectorHeader(const plat::Listbox &list, int row)
{
    return list.Cell(row, EquityCell::Text).endsWith(QStringLiteral("Sector..."));
}

} // namespace

// RemoveEquity takes no argument: the equity's id travels in the shared EditRecID, so that is set
// first. Both refusals return earlier and leave the previous id in place.
void mainWindow::removeSelected()
{
    const int row = equityLB->ListIndex();
    if (row < 0) {
        editorMessage(QStringLiteral("Missing Information:"), QStringLiteral("Please select (highlight) an equity to remove."));
        return;
    }
    if (isSectorHeader(*equityLB, row)) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("You must select (highlight) an equity to remove, you have selected an Industry "
                                     "Sector and this is not a valid selection to remove."));
        return;
    }
    // The bare id goes in, without the "*" or "^" mark that CM1_Action may append.
    globalStuff::EditRecID = equityLB->Cell(row, EquityCell::EquityId);
    RemoveEquity();
    if (equityTP->currentIndex() == 1)
        fetchBkgrnd->update();
}

void mainWindow::checkSymbol()
{
    // Comes before the empty test, so even a refused check drops the selection.
    equityLB->setListIndex(-1);
    if (plat::Trim(ed[0]->text()).isEmpty()) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("Please enter some equity symbol in the 'Symbol' entry field before checking. (ie: "
                                     "clicking the '?' push button, pressing the 'cmd' and '/' keys or using the menu)."));
        return;
    }
    // Trim takes the outer spaces and remove the inner ones: " ab c " becomes "ABC". The field is
    // rewritten before SetFetch, and a changed text also fires ed_TextChange.
    ed[0]->setText(plat::Trim(ed[0]->text()).toUpper().remove(QLatin1Char(' ')));
    SetFetch(6, false);
}

void mainWindow::quickFetchSelected()
{
    const int row = equityLB->ListIndex();
    // The row test comes first, so no cell is read for row -1.
    if (row >= 0 && !isSectorHeader(*equityLB, row)) {
        SetFetch(5, false);
        return;
    }
    // Only tab 0 explains the refusal; on another tab a missing or header selection ends silently.
    if (equityTP->currentIndex() == 0)
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("Please select (highlight) an equity (not an Industry Sector) to fetch."));
}

void mainWindow::searchCompany()
{
    // The icon shows its network-down picture: no search is offered.
    if (globalStuff::infoicon.empty() || cvInfoMain->Backdrop != globalStuff::infoicon[0])
        return;
    if (plat::Trim(ed[1]->text()).isEmpty()) {
        editorMessage(QStringLiteral("Missing Information:"),
                      QStringLiteral("Please enter a company name (or partial name) in the 'Company Name' entry field "
                                     "before searching for the string at the Globe & Mail. (ie: clicking the 'i' push "
                                     "button, pressing the 'shift-cmd' and 'i' keys or using the menu)."));
        return;
    }
    // Unlike the symbol, the name keeps its case and inner spaces: " Big Oil " becomes "Big Oil".
    ed[1]->setText(plat::Trim(ed[1]->text()));
    SetFetch(7, true);
}
