// The strip's tab operations: adding, inserting, removing, moving through
// the tab menu, swapping, reordering and relabelling tabs, and opening the
// selected tab's note.

#include "controls/TabHeader.h"

#include "controls/TabMenu.h"
#include "mainwindow/WindowOpeners.h"
#include "store/globalStuff.h"

#include <QPointer>
#include <algorithm>

namespace {
const QColor kActiveDefault(QRgb(0xFFF72A));
const QColor kInactiveDefault(QRgb(0x000000));
} // namespace

TabHeader::TabRef TabHeader::makeTab(const QString &label, const QVariant &id, const QVariant &content)
{
    return std::make_shared<Tab>(label, id, content);
}

void TabHeader::styleNewTab(const QString &font, bool bold, bool italic, bool underline, bool hook,
    int hookChoice, const QColor &activeColor, const QColor &inactiveColor)
{
    setLabelStyle(font, bold, italic, underline, hook, hookChoice);
    // The new tab's own colours are the default pair.
    if (activeColor != kActiveDefault || inactiveColor != kInactiveDefault)
        setLabelColor(activeColor, inactiveColor);
}

int TabHeader::indexOf(const TabRef &tab) const
{
    const auto found = std::find(tabList.begin(), tabList.end(), tab);
    return found == tabList.end() ? -1 : int(found - tabList.begin());
}

void TabHeader::add(const QString &label, const QVariant &id, const QVariant &content, const QString &font,
    bool bold, bool italic, bool underline, bool hook, int hookChoice, const QColor &activeColor,
    const QColor &inactiveColor)
{
    tabList.push_back(makeTab(label, id, content));
    hdrActiveTab = lastIndex();
    styleNewTab(font, bold, italic, underline, hook, hookChoice, activeColor, inactiveColor);
    recalcFocus(label, hdrActiveTab);
    // Normally the new tab is now shown rightmost; a label too wide for the
    // strip leaves the range as it was, and its rightmost tab is selected.
    selectTab(hdrRightTab, true);
}

void TabHeader::insert(const QString &label, const QVariant &id, const QVariant &content,
    const QString &font, bool bold, bool italic, bool underline, bool hook, int hookChoice,
    const QColor &activeColor, const QColor &inactiveColor)
{
    int p = std::max(hdrActiveTab + 1, 0);
    if (lastIndex() < p) {
        tabList.push_back(makeTab(label, id, content));
        p = lastIndex();
    } else {
        tabList.insert(tabList.begin() + p, makeTab(label, id, content));
    }
    hdrActiveTab = p;
    styleNewTab(font, bold, italic, underline, hook, hookChoice, activeColor, inactiveColor);
    recalcFocus(label, p);
    selectTab(p, true);
}

void TabHeader::remove(int index)
{
    if (index != -1 && !validIndex(index))
        return;
    const int n = lastIndex();
    int a = hdrActiveTab;
    if (index != -1 && index != a) {
        if (index < a)
            --a; // the selected tab's index once the tab left of it is gone
        hdrActiveTab = index;
    }
    if (!validIndex(hdrActiveTab))
        return;
    tabList.at(hdrActiveTab)->deactivate();
    tabList.erase(tabList.begin() + hdrActiveTab);
    if (tabList.empty()) {
        empty();
        return;
    }
    if (hdrRightTab == n && m_arrowTabs) {
        // The former last tab was shown rightmost: keep the new last one so.
        recalcFocus(tabList.at(hdrRightTab - 1)->label, hdrRightTab - 1);
        // A label too wide leaves the range untouched, past the new end.
        if (hdrRightTab > lastIndex()) {
            hdrRightTab = lastIndex();
            hdrLeftTab = std::min(hdrLeftTab, hdrRightTab);
            resizeMe(false, false);
        }
        hdrActiveTab = hdrRightTab;
    } else {
        resizeMe(true, false);
        if (hdrRightTab < hdrActiveTab)
            hdrActiveTab = hdrRightTab;
    }
    if (index == -1 || index > hdrRightTab)
        selectTab(hdrActiveTab, true);
    else
        selectTab(a, true);
}

void TabHeader::moveToTab(int index, const QString &label)
{
    if (!validIndex(index))
        return;
    if (m_arrowTabs) {
        const bool shown = std::any_of(hdrDisplayList.begin(), hdrDisplayList.end(), [&](const TabRef &tab) {
            return tab->label.compare(label, Qt::CaseInsensitive) == 0 && tab->labelIndex == index;
        });
        if (!shown || !hdrLabelDuplicate)
            recalcFocus(tabList.at(index)->label, index);
    }
    selectTab(index, true);
}

TabHeader::TabRef TabHeader::chooseFromTabMenu()
{
    // The menu runs its own event loop: the strip may be gone, the chosen
    // tab removed, the indexes shifted; the tab itself is what is chosen.
    return TabMenu::chooseTab(tabList, hdrActiveTab, this);
}

void TabHeader::moveToTabHdr(int)
{
    if (const TabRef chosen = chooseFromTabMenu())
        moveToTab(indexOf(chosen), chosen->label);
}

std::vector<TabHeader::TabRef> TabHeader::reverseTabs() const
{
    return std::vector<TabRef>(tabList.rbegin(), tabList.rend());
}

void TabHeader::swapTabs(int index)
{
    const TabRef chosen = chooseFromTabMenu();
    if (!chosen || !validIndex(index))
        return;
    std::swap(tabList.at(index), tabList.at(indexOf(chosen)));
    resizeMe(true, false);
    selectTab(index, true);
}

void TabHeader::insertSelected(int position)
{
    const TabRef chosen = chooseFromTabMenu();
    if (!chosen || !validIndex(position))
        return;
    int k = indexOf(chosen);
    const int p0 = position + 1;
    // For a moment the list holds the chosen tab twice: at its new place
    // and at its old one.
    if (position == lastIndex())
        tabList.push_back(chosen);
    else
        tabList.insert(tabList.begin() + p0, chosen);
    int p = p0;
    hdrActiveTab = p;
    setLabelStyle(chosen->labelFont, chosen->labelBold, chosen->labelItalics, chosen->labelUnderline,
        chosen->labelHook, chosen->labelHookChoice);
    setLabelColor(chosen->labelActiveColor, chosen->labelInactiveColor);
    if (p < k)
        ++k;
    const QString kept = tabList.at(k)->label;
    tabList.erase(tabList.begin() + k);
    if (k < hdrActiveTab)
        --p;
    recalcFocus(kept, p);
    selectTab(p, true);
}

void TabHeader::editTabLabel(const QString &label, int index)
{
    if (!validIndex(index))
        return;
    tabList.at(index)->label = label;
    recalcFocus(label, index);
}

void TabHeader::activateNote()
{
    if (!validIndex(hdrActiveTab))
        return;
    const Tab &tab = *tabList.at(hdrActiveTab);
    if (tab.labelHookChoice != 1)
        return;
    const QString id = tab.labelID.toString();
    const QString note = globalStuff::GetDynNote(id);
    if (globalStuff::DoDynNotesNBHook)
        globalStuff::DoDynNotesNBHook(tab.labelContent.toString(), id, tab.labelMkt, note);
}
