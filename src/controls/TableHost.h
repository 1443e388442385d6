#pragma once
// What the tab strip, its container and its tabs ask of the window that
// holds them: the table window implements this. The strip finds it as its
// own top-level window; in a window that does not implement it the strip
// reads the primary screen and the container refills nothing. A table tab's
// page switch reaches the table window through shownTable().

#include <QImage>
#include <QString>

namespace plat {
class Listbox;
}

class TableHost {
public:
    virtual ~TableHost();
    // The index of the screen on which the window stands.
    virtual int hostScreen() const = 0;
    // Refills the day list for one equity's year.
    virtual void FillBoxETP(const QString &id, const QString &year, int market) = 0;
    // The day list.
    virtual plat::Listbox *alb() = 0;
    // The page's summary text and flag (a null picture empties the flag).
    virtual void setContentText(const QString &) {}
    virtual void setFlagBackdrop(const QImage &) {}

    // The table window whose page the table tabs fill, while one exists.
    static TableHost *shownTable() { return s_table; }

protected:
    // The table window registers itself while it exists.
    static void setShownTable(TableHost *table) { s_table = table; }

private:
    static inline TableHost *s_table = nullptr;
};
