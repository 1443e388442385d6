// Moving to a tab, the tab menu, and changing the order of the tabs.

#include "controls/NoteBookHeader.h"

#include <QCursor>
#include <QMenu>

int NoteBookHeader::tabMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    for (int i = 0; i < tabList.size(); ++i) {
        if (i == hdrActiveTab)
            continue;
        QAction *item = menu.addAction(tabList[i]->label);
        item->setData(i);
    }
    if (menu.isEmpty())
        return -1;
    const QAction *picked = menu.exec(globalPos);
    if (!picked)
        return -1;
    const int index = picked->data().toInt();
    // The menu is modal: the list may have changed while it was open.
    return validIndex(index) ? index : -1;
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
    if (j < 0)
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
    if (j < 0)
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
