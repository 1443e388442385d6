// The table opener and the equity-list text of an update-list row.

#include "mainwindow/WindowOpeners.h"

#include "app/App.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShowInFront.h"
#include "store/globalStuff.h"
#include "windows/TableWindow.h"

namespace {
constexpr int kTabLimit = 100;
} // namespace

namespace globalStuff {

void DoDynTablesETP(const QString &title, const QString &equityID, const QString &year,
                    const QString &market, const QString &noteFlag)
{
    if (IsNumericTitle(title) || plat::Trim(title).isEmpty())
        return;
    TableWindow *win = TableWindow::instance();
    TabHeader *strip = win->tp->Header;
    if (int(strip->tabList.size()) >= kTabLimit) {
        plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Table Limit") + App::cr + App::cr
                     + QStringLiteral("Please remove some of the tables.  There are presently 100 opened "
                                      "tables...this would have been be the 101st."));
        return;
    }
    const QString content = plat::Trim(QString(title).remove(QLatin1Char('*')));
    const QString label = TabLabelOf(title, content);
    const QString shownYear = plat::Val(year) == 2004 ? QStringLiteral("2005") : year;
    win->ytext = shownYear;
    strip->hdrYear = shownYear;
    strip->hdrMkt = market;
    strip->hdrCountry = CountryCode(market);
    const bool hook = !noteFlag.isEmpty();
    strip->hdrNote = hook ? noteFlag : QString();
    // Selecting the new tab fills its page.
    win->tp->addHdrTab(label, equityID, content, QStringLiteral("Helvetica"), false, false, false, hook, 1,
                       QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    // Opened from another window (a chart's button, the update list), it
    // comes up in front of it.
    if (tablewinopen)
        ShowTableWindow();
}

// Sound form: with no matching row the text is emptied, so the opener the
// caller passes it to opens nothing rather than another equity's title.
void SetTableText(int row)
{
    mainWindow *w = mainWindow::instance();
    const QString id = w->fetchLB->Cell(row, FetchCell::EquityId);
    properdatatext.clear();
    for (int i = 0; i <= w->equityLB->ListCount() - 1; ++i) {
        if (w->equityLB->Cell(i, EquityCell::EquityId).compare(id, Qt::CaseInsensitive) == 0) {
            properdatatext = w->equityLB->Cell(i, EquityCell::Text);
            return;
        }
    }
}

void ShowTableWindow()
{
    if (!TableWindow::exists())
        return;
    plat::ShowInFront(TableWindow::instance());
}

} // namespace globalStuff
