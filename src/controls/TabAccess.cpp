#include "controls/TabAccess.h"

#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "controls/TabHeader.h"
#include "platform/ui/AccessParts.h"

#include <algorithm>

namespace tabaccess {

namespace {

// Room kept free at a horizontal tab's ends for its hook (left) and its
// close box (right), so a press in the middle selects.
constexpr int kHookRoom = 16;
constexpr int kCloseRoom = 14;

bool shown(const TabHeader *strip, int i) { return std::max(0, strip->hdrLeftTab) <= i && i <= strip->hdrRightTab; }
bool shown(const NoteBookHeader *strip, int i) { return strip->hdrTopTab <= i && i <= strip->hdrBottomTab; }

// A tab out of view, chosen as the tab menu chooses one: the strip selects
// it and scrolls to it.
void chooseHidden(TabHeader *strip, int index)
{
    if (index < int(strip->tabList.size()))
        strip->moveToTab(index, strip->tabList.at(size_t(index))->label);
}

// The notebook skips its first layout after the pointer has passed over its
// tabs, and with it the scroll the tab menu's choice makes; the scroll is
// made again then, so the chosen tab comes into view all the same.
void chooseHidden(NoteBookHeader *strip, int index)
{
    if (!strip->validIndex(index))
        return;
    strip->moveToTab(index, strip->tabList[index]->label);
    if (strip->validIndex(index) && strip->hdrActiveTab == index && !shown(strip, index))
        strip->recalcFocus(strip->tabList[index]->label, index);
}

} // namespace

void expose(TabHeader *strip)
{
    plat::setAccessParts(strip, [strip] {
        std::vector<plat::AccessPart> parts;
        int left = strip->arrowTabs() ? strip->arrowWidth() : 0;
        const int count = int(strip->tabList.size());
        for (int i = 0; i < count; ++i) {
            const Tab &tab = *strip->tabList.at(size_t(i));
            plat::AccessPart part{tab.label, QRect(), true, i == strip->hdrActiveTab ? 1 : 0};
            if (shown(strip, i)) {
                const int inner = std::max(1, tab.labelMinWidth - kHookRoom - kCloseRoom);
                part.rect = QRect(left + kHookRoom, 0, inner, strip->height());
                left += tab.labelMinWidth;
            } else {
                part.press = [strip, i] { chooseHidden(strip, i); };
            }
            parts.push_back(part);
        }
        if (strip->arrowTabs() && count > 0) {
            parts.push_back({QStringLiteral("Scroll tabs left"), strip->arrowRect(false), strip->hdrLeftTab > 0});
            parts.push_back(
                {QStringLiteral("Scroll tabs right"), strip->arrowRect(true), strip->hdrRightTab < count - 1});
        }
        return parts;
    }, true);
}

void expose(NoteBookHeader *strip)
{
    plat::setAccessParts(strip, [strip] {
        std::vector<plat::AccessPart> parts;
        // The tabs stand from y 20 down, each overlapping the one above by
        // a pixel; presses reach them right of the spiral (or left of the
        // strip's edge without it), and the close box is at the right.
        const int left = strip->hdrSpiral ? 34 : 0;
        const int right = strip->hdrSpiral ? strip->width() - kCloseRoom
                                           : std::min(strip->hdrMinimumWidth, strip->width() - kCloseRoom);
        int top = 20;
        for (int i = 0; i < int(strip->tabList.size()); ++i) {
            const NoteTab &tab = *strip->tabList[i];
            plat::AccessPart part{tab.label, QRect(), true, i == strip->hdrActiveTab ? 1 : 0};
            if (shown(strip, i)) {
                part.rect = QRect(left, top + 1, std::max(1, right - left), std::max(1, tab.labelHeight - 2));
                top += tab.labelHeight - 1;
            } else {
                part.press = [strip, i] { chooseHidden(strip, i); };
            }
            parts.push_back(part);
        }
        if (strip->arrowTabs && !strip->tabList.isEmpty()) {
            parts.push_back({QStringLiteral("Scroll tabs up"), strip->arrowRect(false), strip->hdrTopTab > 0});
            parts.push_back(
                {QStringLiteral("Scroll tabs down"), strip->arrowRect(true), strip->hdrBottomTab < strip->lastIndex()});
        }
        return parts;
    }, true);
}

} // namespace tabaccess
