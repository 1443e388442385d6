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

} // namespace

void expose(TabHeader *strip)
{
    plat::setAccessParts(strip, [strip] {
        std::vector<plat::AccessPart> parts;
        int left = strip->arrowTabs() ? strip->arrowWidth() : 0;
        const int count = int(strip->tabList.size());
        for (int i = std::max(0, strip->hdrLeftTab); i <= strip->hdrRightTab && i < count; ++i) {
            const Tab &tab = *strip->tabList.at(size_t(i));
            const int inner = std::max(1, tab.labelMinWidth - kHookRoom - kCloseRoom);
            parts.push_back({tab.label, QRect(left + kHookRoom, 0, inner, strip->height()), true,
                             i == strip->hdrActiveTab ? 1 : 0});
            left += tab.labelMinWidth;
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
        for (int i = strip->hdrTopTab; i <= strip->hdrBottomTab && strip->validIndex(i); ++i) {
            const int height = strip->tabList[i]->labelHeight;
            const QRect band(left, top + 1, std::max(1, right - left), std::max(1, height - 2));
            parts.push_back({strip->tabList[i]->label, band, true, i == strip->hdrActiveTab ? 1 : 0});
            top += height - 1;
        }
        return parts;
    }, true);
}

} // namespace tabaccess
