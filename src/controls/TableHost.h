#pragma once
// What the tab strip and its container ask of the window that holds them:
// the table window implements this. The strip finds it as its own top-level
// window; in a window that does not implement it the strip reads the
// primary screen and the container refills nothing.

#include <QString>

namespace plat {
class Listbox;
}

class TableHost {
public:
    virtual ~TableHost() = default;
    // The index of the screen on which the window stands.
    virtual int TablePfocus() const = 0;
    // Refills the day list for one equity's year.
    virtual void FillBoxETP(const QString &id, const QString &year, int market) = 0;
    // The day list.
    virtual plat::Listbox *alb() = 0;
};
