#pragma once
// What a preferences tab asks of the window that shows its page: the
// preferences window implements this. A tab with a hot key finds it as the
// window named "PrefWindow"; a window that does not implement it lays out
// nothing.

#include <QtGlobal>

class PrefPageHost {
public:
    virtual ~PrefPageHost() = default;
    // Lays out the page of a tab's hot-key code (a Mac virtual key code).
    virtual void activatePage(quint32 keyCode) = 0;
};
