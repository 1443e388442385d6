#pragma once
// The parts of the multiple-selection commands (App::_mrsM_Action): the
// guard that keeps a second command out while one walks the rows or waits
// on a download, the row tests, the common ending and the longer commands.

#include <QString>

class mainWindow;
namespace plat {
class Listbox;
}

namespace multisel {

// True while a command walks the equity list's rows or waits on a download.
bool busy();
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// A row that stands for an equity: its text does not end with "...".
bool isEquityRow(const plat::Listbox &list, int row);
bool anyHighlighted(const plat::Listbox &list);
// The common ending: "history.csv" deleted from the data folder; true.
bool finish();
// The "Missing Information" box of a command that needs highlighted rows.
void nothingHighlighted();

// Item 8: the highlighted equities onto the update list, checked.
void addToFetchList(mainWindow &w);
// Items 3 (remove), 4 (archive and remove), 5 (archive only).
bool bulkRemoval(int index);
// Item 6: the four-year history of every highlighted equity.
bool historyRun();
// The symbol at the start of an equity-list text (after a leading "*").
QString symbolOf(const QString &text);

} // namespace multisel
