#pragma once
// A control's rectangle kept at fixed distances from the window edges it is
// locked to, as the window grows or shrinks from its design size.

#include <QRect>

#include <algorithm>

namespace plat {

// Lock bits: left, top, right, bottom.
enum EdgeLock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// `designed` moved or stretched by the window's growth (dx, dy) from its
// design size: locked left and right it widens, right alone it moves; the
// same for top and bottom. A size never goes below 0.
inline QRect LockedRect(QRect designed, int locks, int dx, int dy)
{
    if (locks & LockRight) {
        if (locks & LockLeft)
            designed.setWidth(std::max(0, designed.width() + dx));
        else
            designed.translate(dx, 0);
    }
    if (locks & LockBottom) {
        if (locks & LockTop)
            designed.setHeight(std::max(0, designed.height() + dy));
        else
            designed.translate(0, dy);
    }
    return designed;
}

} // namespace plat
