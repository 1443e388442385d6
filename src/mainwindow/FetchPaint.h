#pragma once
// The update list's painting is spread over two files: the entry and the
// text column (mainWindow_fetchPaint.cpp), the status marks, header rows and
// icons (FetchPaint.cpp). This is what they share.

#include <QString>

class QImage;
namespace plat {
class Graphics;
class Listbox;
}

namespace fetchpaint {

// One cell being painted.
struct Cell {
    plat::Graphics &g;
    plat::Listbox &lb;
    int row = 0;
    int column = 0;
    QString text;          // cell 0 of the row
    int w0 = 0;            // width of column 0
    int flag = 0;          // element of the flag pictures: 1 on the selected row
    bool runShown = false; // a fetch run's rows are on show
};

// Header rows in every column: the red underline in column 0, and no check
// box. The list draws their text.
bool paintHeader(Cell &c);
// The status mark that ends column 0 of a row during a fetch run (a line
// under a section row instead). closeall: the run is still active.
bool paintMark(Cell &c, bool closeall);
// Column 1 of a row that is no header: the icons of a fetched equity row.
bool paintIcons(Cell &c);
// Column 1 of the row shows no check box from now on.
void plainCheckCell(plat::Listbox &lb, int row);

} // namespace fetchpaint
