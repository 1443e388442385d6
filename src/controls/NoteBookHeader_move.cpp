// Moving to a tab, the tab menu, and changing the order of the tabs.

#include "controls/NoteBookHeader.h"

#include "controls/TabMenu.h"

#include <QCursor>

int NoteBookHeader::tabMenu(const QPoint &globalPos)
{
    // The menu runs its own event loop: the strip may be gone or its list
    // changed when it returns; the chosen tab is found by itself.
    const TabPtr chosen = TabMenu::chooseTab(tabList, hdrActiveTab, this, globalPos);
    return chosen ? int(tabList.indexOf(chosen)) : -1;
}

void NoteBookHeader::moveToTab(int index, const QString &label)
{
    if (!validIndex(index))
        return;
    if (arrowTabs) {
        bool shown = false;
        for (const TabPtr &t : hdrDisplayList)
            if (t->label.compare(label, Qt::CaseInsensitive) == 0 && t->labelIndex == index) {
                shown = true;
                break;
            }
        if (!shown || !hdrLabelDuplicate)
            recalcFocus(tabList[index]->label, index);
    }
    selectTab(index);
}

void NoteBookHeader::moveToTabHdr(const QPoint &globalPos)
{
    const int j = tabMenu(globalPos);
    if (j >= 0)
        moveToTab(j, tabList[j]->label);
}

QList<NoteBookHeader::TabPtr> NoteBookHeader::reverseTabs() const
{
    QList<TabPtr> reversed;
    for (int i = lastIndex(); i >= 0; --i)
        reversed.append(tabList[i]);
    return reversed;
}

void NoteBookHeader::swapTabs(int index)
{
    if (!validIndex(index))
        return;
    const int j = tabMenu(QCursor::pos());
    if (j < 0 || !validIndex(index))
        return;
    tabList.swapItemsAt(index, j);
    resizeMe(true, false);
    selectTab(index);
}

void NoteBookHeader::insertSelected(int index)
{
    if (!validIndex(index))
        return;
    int j = tabMenu(QCursor::pos());
    if (j < 0 || !validIndex(index))
        return;
    int k = index + 1;
    const TabPtr picked = tabList[j];
    tabList.insert(k, picked); // for a moment the list holds it twice
    hdrActiveTab = k;
    if (k < j)
        ++j;
    const QString label = tabList[j]->label;
    tabList.removeAt(j);
    if (j < k)
        --k;
    if (hdrActiveTab > lastIndex())
        hdrActiveTab = lastIndex();
    recalcFocus(label, k);
    selectTab(k);
}
