// The quote detail box in the right half of the fetch panel: the selected
// row's title over two columns of labels and values (stInfo), on light blue
// stripes, with the logo moved left to make room.

#include "mainwindow/mainWindow.h"

#include "mainwindow/FetchButtons.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressWheel.h"

#include <algorithm>

namespace {

const QColor kLightBlue(0xD7, 0xF0, 0xF8);

// The widest label and value pair of rows first to last, plus extra.
int widest(plat::Graphics &g, const std::array<std::array<QString, 2>, 11> &lines, int first, int last, int extra)
{
    int w = 0;
    for (int r = first; r <= last; ++r)
        w = std::max(w, g.StringWidth(lines[size_t(r)][0]) + g.StringWidth(lines[size_t(r)][1]) + extra);
    return w;
}

} // namespace

void mainWindow::paintDetailBox(plat::Graphics &g, bool small)
{
    const double half = fetchLB->width() / 2.0;
    const int H = fetchBkgrnd->height();
    int d = 201;
    if (!fetchPW1->isHidden())
        d = 100;
    else if (fetchbuttons::captionLayout())
        d = small ? 95 : 111;
    paintLogo(g, plat::ToInt32(half - d));

    int W1 = widest(g, stInfo, 0, 6, 0);
    const int W2 = widest(g, stInfo, 6, 10, 14);

    const int left = plat::ToInt32(half - 2);
    const int boxW = plat::ToInt32(fetchBkgrnd->width() - half);
    g.setForeColor(kLightBlue);
    g.DrawRoundRect(left, 2, boxW, H - 5, 8, 8);
    g.setForeColor(Qt::black);
    g.DrawString(stInfo[0][0], plat::ToInt32((half - 2) + boxW / 2.0 - g.StringWidth(stInfo[0][0]) / 2.0), 12);
    // Rows 1, 3 and 5 on stripes; the last has rounded lower corners along
    // the bottom of the box.
    g.setForeColor(kLightBlue);
    g.FillRect(left, 15, boxW, 13);
    g.FillRect(left, 43, boxW, 13);
    g.FillRect(left, 71, boxW, 4);
    g.FillRoundRect(left, 71, boxW, 11, 8, 8);

    const int C = plat::ToInt32(half);
    int colX = C + 50;
    if (bogus(2, fetchLB->ListIndex())) {
        // An equity: both columns centred in the right half.
        colX = plat::ToInt32(C + (C - W1 - W2) / 2.0);
        if (W1 + W2 > (small ? 312 : 340)) {
            colX -= 1;
            W1 -= 2;
        } else {
            colX -= 6;
            W1 += 10;
        }
    }

    g.setForeColor(Qt::black);
    if (small) {
        g.setTextFont(QStringLiteral("Tahoma"));
        g.setTextSize(10);
    }
    const int valueEdge = plat::ToInt32(colX + W1 + g.StringWidth(stInfo[7][0]) + (small ? 14 : 15));
    for (int r = 1; r <= 5; ++r) {
        const int y = 14 * (r + 1) - 3;
        QString label = stInfo[size_t(r)][0];
        // The compact screen's narrower column: two labels lose their last dots.
        if (small && r == 2)
            label.chop(2);
        else if (small && r == 5)
            label.chop(1);
        g.DrawString(label, small ? colX + 9 : colX, y);
        g.DrawString(stInfo[size_t(r)][1], colX + (small ? 117 : 130), y);
        g.DrawString(stInfo[size_t(r + 5)][0], colX + W1 + (small ? 13 : 14), y);
        g.DrawString(stInfo[size_t(r + 5)][1], valueEdge, y);
    }
    g.setTextFont(QStringLiteral("System"));
}
