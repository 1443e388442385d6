/*
 * Keeps the chart entries of the Graphs menu in step with the indexes in globalStuff, with no item
 * list of its own: lookups go by name and index into the shared menu bar. The index newItem
 * returns is what item and closeItem take. Refresh empties activeindex after a batch close, takes
 * out the one item named by Removemenu, then lets updateHeading show or hide the fixed entries by
 * what is left in activeindex. Chart calls ignore indexes below 2, so they cannot remove the
 * heading or the separator.
 */
#include "menus/GraphsMenu.h"

#include "app/App.h"
#include "menus/MenuBar1.h"
#include "menus/MenuItems.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {
const QString kArray = QStringLiteral("AddThis");
// Items 0 and 1 are the heading and the separator.
constexpr int kFirstChartItem = 2;
} // namespace

GraphsMenu &GraphsMenu::instance()
{
    static GraphsMenu menu;
    return menu;
}

QMenu *GraphsMenu::menu() const
{
    QAction *title = menus::graphsMenu();
    return title ? title->menu() : nullptr;
}

QAction *GraphsMenu::grClose() const { return menus::grClose(); }

int GraphsMenu::newItem() { return MenuBar1::instance().addArrayItem(kArray); }

QAction *GraphsMenu::item(int index) const
{
    return index < kFirstChartItem ? nullptr : menus::AddThis(index);
}

void GraphsMenu::closeItem(int index)
{
    if (index >= kFirstChartItem)
        MenuBar1::instance().removeItem(kArray, index);
}

QStringList GraphsMenu::itemTexts() const
{
    std::vector<std::pair<int, QString>> items;
    for (const MenuBar1::Item &item : MenuBar1::instance().items())
        if (item.index >= kFirstChartItem && item.name.compare(kArray, Qt::CaseInsensitive) == 0)
            items.emplace_back(item.index, item.action->text());
    // Pairs compare by index first, so the texts follow the numbering and not the storage order.
    std::sort(items.begin(), items.end());
    QStringList texts;
    for (const auto &[index, text] : items)
        texts << text;
    return texts;
}

bool GraphsMenu::headingShown() const
{
    QAction *heading = menus::AddThis(0);
    return heading && heading->isVisible();
}

void GraphsMenu::Refresh()
{
    using namespace globalStuff;
    GraphsMenu &m = instance();
    if (isthistrue) {
        while (!activeindex.empty()) {
            m.closeItem(activeindex.back());
            activeindex.pop_back();
        }
    }
    // A closing chart window's item goes whatever window is in front, so no
    // item is left that brings nothing forward and counts toward the limit.
    // After a batch close has taken it, the pending index finds no item and
    // is cleared all the same.
    if (Removemenu != 0) {
        m.closeItem(Removemenu);
        App::dotrue = false;
        // Has to run before Removemenu is zeroed, since that is the value searched for, and before
        // updateHeading reads the list.
        activeindex.erase(std::remove(activeindex.begin(), activeindex.end(), Removemenu), activeindex.end());
        Removemenu = 0;
    }
    m.updateHeading();
}

void GraphsMenu::updateHeading()
{
    const bool shown = !globalStuff::activeindex.empty();
    for (QAction *a : {menus::grClose(), menus::AddThis(0), menus::AddThis(1)})
        if (a)
            a->setVisible(shown);
}

void GraphsMenu::reset()
{
    // The indexes are gathered first because closeItem erases from the vector this loop walks.
    std::vector<int> charts;
    for (const MenuBar1::Item &item : MenuBar1::instance().items())
        if (item.index >= kFirstChartItem && item.name.compare(kArray, Qt::CaseInsensitive) == 0)
            charts.push_back(item.index);
    for (int index : charts)
        closeItem(index);
    // With items 0 and 1 left, the next new item gets index 2 again.
    MenuBar1::instance().restartIndexes(kArray);
    for (QAction *a : {menus::grClose(), menus::AddThis(0), menus::AddThis(1)})
        a->setVisible(false);
}
