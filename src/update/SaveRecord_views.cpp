// The update path's views of an edited equity: its note tab and table tab
// take the new caption and figures, its chart windows their new titles and
// statistics, and their Graphs items the new caption.

#include "update/SaveRecord.h"

#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "menus/GraphsMenu.h"
#include "platform/text/Text.h"
#include "platform/ui/WindowList.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAction>
#include <cmath>

namespace globalStuff::saverecord {

namespace {

const QString kGap = QStringLiteral(".....");
const QString kDollars = QStringLiteral("$#,###,###.00");

bool sameId(const QVariant &labelID, const QString &id)
{
    return labelID.toString().compare(id, Qt::CaseInsensitive) == 0;
}

// The text a note or table tab keeps for its page: caption, high, low,
// target (its size), dividend (as currency on a note, as a percent on a
// table) and rating.
QString tabContent(const Editor &e, bool noteTab)
{
    auto money = [](const QString &amount) { return plat::Format(plat::Val(amount), kDollars); };
    const QString dividend = noteTab ? money(CheckEquity[2]) + kGap
                                     : plat::Format(plat::Val(CheckEquity[2]), QStringLiteral("##.00"))
            + QStringLiteral("%") + kGap;
    return baseCaption(e) + QStringLiteral(" ") + kGap + money(CheckEquity[0]) + kGap + money(CheckEquity[1]) + kGap
        + plat::Format(std::fabs(plat::Val(e.target)), kDollars) + kGap + dividend + e.rating;
}

void retitleNoteTab(const QString &id, const Editor &e)
{
    if (!notewinopen || !NotePadWin::exists())
        return;
    NoteBookHeader &strip = *NotePadWin::instance()->nb->NBHeader();
    for (int i = 0; i < strip.tabList.size(); ++i) {
        NoteTab &tab = *strip.tabList[i];
        if (!sameId(tab.labelID, id))
            continue;
        tab.labelContent = tabContent(e, true);
        tab.label = e.symbol;
        tab.labelCnty = e.market;
        strip.recalcFocus(tab.label, strip.hdrActiveTab);
        if (i == strip.hdrActiveTab)
            tab.activate();
        return;
    }
}

void retitleTableTab(const QString &id, const Editor &e)
{
    if (!tablewinopen || !TableWindow::exists())
        return;
    TabHeader &strip = *TableWindow::instance()->tp->Header;
    for (int i = 0; i < int(strip.tabList.size()); ++i) {
        Tab &tab = *strip.tabList[size_t(i)];
        if (!sameId(tab.labelID, id))
            continue;
        tab.labelContent = tabContent(e, false);
        tab.label = e.symbol;
        tab.labelCnty = e.market;
        strip.recalcWidth(true, false);
        if (i == strip.hdrActiveTab)
            tab.activate();
        return;
    }
}

// One chart of the equity: its title and Graphs item from the new caption,
// keeping a duplicate number and, for a held equity, the cost.
void retitleChart(GraphWindow &chart, int k, const Editor &e)
{
    const QString cap = graphCap.value(k);
    const QString base = baseCaption(e);
    const int star = plat::InStrB(2, cap, QStringLiteral("*"));
    QString title = star > 0 ? base + plat::Mid(cap, star - 1) : base;
    QString menuCaption = base;
    if (cap.startsWith(QLatin1Char('*')) && plat::Val(e.cost) != 0) {
        menuCaption = QStringLiteral("*") + title;
        title = QStringLiteral("*") + title + QStringLiteral(" - ") + plat::Format(plat::Val(e.cost), kDollars);
    }
    chart.setWindowTitle(title);
    statinfo = QStringList{FormatCurrency(CheckEquity[0], e.market, -1), FormatCurrency(CheckEquity[1], e.market, -1),
                           FormatCurrency(e.target, e.market, -1), FormatCurrency(e.dividend, e.market, -1), e.rating};
    chart.repaint();
    GraphsMenu &menu = GraphsMenu::instance();
    for (int index : activeindex) {
        QAction *item = menu.item(index);
        if (item && item->text() == cap + QStringLiteral(" Graph")) {
            item->setText(menuCaption + QStringLiteral(" Graph"));
            break;
        }
    }
    graphCap[k] = menuCaption;
}

void retitleCharts(const QString &id, const Editor &e)
{
    for (int i = plat::WindowCount() - 1; i >= 0; --i) {
        auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i));
        if (!chart)
            continue;
        for (size_t k = 0; k < graphWdow.size(); ++k)
            if (graphWdow[k] == chart->handle() && graphHandle.value(int(k)).compare(id, Qt::CaseInsensitive) == 0) {
                retitleChart(*chart, int(k), e);
                break;
            }
    }
}

} // namespace

void retitleViews(const QString &id, const Editor &e)
{
    retitleNoteTab(id, e);
    retitleTableTab(id, e);
    retitleCharts(id, e);
}

} // namespace globalStuff::saverecord
