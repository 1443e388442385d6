// The chart, information, note and table icons, and the pressed and
// disabled looks of a fetch-strip button.

#include "mainwindow/DrawnPicture.h"
#include "mainwindow/Icons.h"

#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QPolygon>
#include <algorithm>

namespace {

// White with full alpha, because the pixels compared with it carry their alpha byte too.
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Covers the whole picture, so pixels no drawing step touched show as well.
QImage solidMask(int w, int h)
{
    return DrawnPicture::maskPicture(w, h, [&](plat::Graphics &g) { g.FillRect(0, 0, w, h); });
}

// The note's page with its lower right corner cut off along the slant from (10, 8) to (6, 12),
// where drawStaircase draws the edge.
const QPolygon &sheet()
{
    static const QPolygon p({{0, 1}, {10, 1}, {10, 8}, {6, 12}, {0, 12}});
    return p;
}

// The tip at x = 13 lies beyond the note picture, which is 12 wide, so it is cut off at the right
// edge.
const QPolygon &greenMark()
{
    static const QPolygon p({{10, 0}, {13, 3}, {10, 5}, {7, 3}, {9, 0}});
    return p;
}

// The folded corner's staircase, one-pixel segments from (10, 8) to (6, 12).
void drawStaircase(plat::Graphics &g)
{
    g.DrawLine(10, 8, 9, 8);
    g.DrawLine(9, 8, 9, 9);
    g.DrawLine(9, 9, 8, 9);
    g.DrawLine(8, 9, 8, 10);
    g.DrawLine(8, 10, 7, 10);
    g.DrawLine(7, 10, 7, 11);
    g.DrawLine(7, 11, 6, 11);
    g.DrawLine(6, 11, 6, 12);
}

// A button's rounded rectangle in black, for the looks' masks.
QImage buttonMask()
{
    return DrawnPicture::maskPicture(22, 21, [](plat::Graphics &g) { g.FillRoundRect(0, 0, 22, 21, 12, 12); });
}

// Lowers only the HSV value, so hue and saturation stay: pure red 0xFF0000 has value 1.0 and
// becomes 0.8, which is 0xCC0000. Values under 0.2 stop at 0, black. The result is opaque whatever
// alpha came in; transparency has to come from the mask.
QRgb darker(QRgb c)
{
    const QColor colour = QColor::fromRgb(c).toHsv();
    const float value = std::max(0.0f, colour.valueF() - 0.2f);
    return QColor::fromHsvF(colour.hsvHueF(), colour.hsvSaturationF(), value).rgb();
}

} // namespace

namespace globalStuff {

// Painted from back to front: the grey grid, the green price line over it, and the black frame
// last, so that the line's ends do not break the frame.
void initGraph()
{
    DrawnPicture pic(13, 13);
    pic.draw([](plat::Graphics &g) {
        g.ClearRect(0, 0, 13, 13);
        g.setForeColor(QColor(QRgb(0xC8C9C9)));
        for (int at = 3; at <= 9; at += 3) {
            g.DrawLine(0, at, 13, at);
            g.DrawLine(at, 0, at, 13);
        }
        g.setForeColor(QColor(QRgb(0x006002)));
        g.DrawLine(1, 12, 3, 3);
        g.DrawLine(3, 3, 6, 9);
        g.DrawLine(6, 9, 9, 2);
        g.DrawLine(9, 2, 11, 7);
        g.DrawLine(11, 7, 13, 4);
        g.setForeColor(Qt::black);
        g.DrawRect(0, 0, 13, 13);
    });
    pic.drawMask(solidMask(13, 13));
    graphicon = pic.image();
}

void initInfo()
{
    // The same oval as the disc, so the corners outside it stay transparent. Both elements share
    // this mask, as only their disc colour differs.
    const QImage mask = DrawnPicture::maskPicture(15, 15, [](plat::Graphics &g) { g.FillOval(0, 0, 15, 15); });
    infoicon.resize(2);
    for (int e = 0; e < 2; ++e) {
        DrawnPicture pic(15, 15);
        pic.draw([e](plat::Graphics &g) {
            g.ClearRect(0, 0, 15, 15);
            g.setForeColor(QColor(QRgb(e == 0 ? 0x0000FF : 0xC0BBEA)));
            g.FillOval(0, 0, 15, 15);
            // Set after the disc is filled; it thickens the outlines of the two white bars that
            // form the letter, so they come out larger than the filled rectangles alone.
            g.setPenWidth(3);
            g.setForeColor(Qt::white);
            g.DrawRect(6, 1, 3, 3);
            g.FillRect(6, 1, 3, 3);
            g.DrawRect(6, 5, 3, 9);
            g.FillRect(6, 5, 3, 9);
        });
        pic.drawMask(mask);
        infoicon[size_t(e)] = pic.image();
    }
}

// The yellow sheet goes down first, then the brown outline and text lines, and the green mark
// last, over the sheet's upper right corner. The mask below repeats the outer shapes, so a change
// to the sheet, the mark or the edge has to be made in both places.
void initNote()
{
    const QColor brown(QRgb(0x7D4F28));
    DrawnPicture pic(12, 13);
    pic.draw([&](plat::Graphics &g) {
        g.ClearRect(0, 0, 12, 13);
        g.setForeColor(QColor(QRgb(0xFFF63E)));
        g.FillPolygon(sheet());
        g.setForeColor(brown);
        g.DrawLine(0, 1, 9, 1);
        g.DrawLine(10, 4, 10, 8);
        drawStaircase(g);
        g.DrawLine(6, 12, 0, 12);
        g.DrawLine(0, 12, 0, 1);
        // These two lines close the folded corner: with the staircase they enclose the flap
        // between (10, 8), (6, 8) and (6, 12).
        g.DrawLine(10, 8, 6, 8);
        g.DrawLine(6, 8, 6, 12);
        g.DrawLine(2, 3, 5, 3);
        g.DrawLine(2, 5, 3, 5);
        g.DrawLine(4, 5, 8, 5);
        g.DrawLine(2, 7, 5, 7);
        g.DrawLine(2, 9, 4, 9);
        g.setForeColor(QColor(QRgb(0x28FD4A)));
        g.FillPolygon(greenMark());
        g.setForeColor(QColor(QRgb(0x419830)));
        g.DrawLine(9, 1, 9, 3);
        g.DrawLine(8, 2, 11, 2);
    });
    // The sheet and the mark, and the lines of the right edge, the corner
    // (all but its last step) and the bottom.
    pic.drawMask(DrawnPicture::maskPicture(12, 13, [](plat::Graphics &g) {
        // The mark needs its own fill here, since it rises above the sheet, which starts at y = 1.
        g.FillPolygon(sheet());
        g.FillPolygon(greenMark());
        g.DrawLine(10, 4, 10, 8);
        g.DrawLine(9, 8, 9, 9);
        g.DrawLine(9, 9, 8, 9);
        g.DrawLine(8, 9, 8, 10);
        g.DrawLine(8, 10, 7, 10);
        g.DrawLine(7, 10, 7, 11);
        g.DrawLine(7, 11, 6, 11);
        g.DrawLine(6, 12, 0, 12);
    }));
    noteicon = pic.image();
}

void initPage()
{
    DrawnPicture pic(14, 13);
    pic.draw([](plat::Graphics &g) {
        g.ClearRect(0, 0, 14, 13);
        g.setForeColor(QColor(QRgb(0xFFECC5)));
        g.FillRect(0, 0, 14, 13);
        // Each pair is a colour and the x where its dashes start. Dashes are 2 long, so blue runs
        // from 8 to 10 and red from 11 to 13.
        const std::pair<QRgb, int> columns[] = {{0xFF0000, 11}, {0x0000FF, 8}};
        for (const auto &[colour, left] : columns) {
            g.setForeColor(QColor(colour));
            for (int y = 2; y <= 10; y += 2)
                g.DrawLine(left, y, left + 2, y);
        }
        // Black comes after the colours so that the divider at x = 10 covers the ends of the blue
        // dashes.
        g.setForeColor(Qt::black);
        g.DrawRect(0, 0, 14, 13);
        g.DrawLine(10, 0, 10, 13);
        g.DrawLine(6, 0, 6, 13);
        for (int y = 2; y <= 10; y += 2)
            g.DrawLine(1, y, 4, y);
    });
    pic.drawMask(solidMask(14, 13));
    pageicon = pic.image();
}

// The picture is drawn unscaled from the top left corner, so whatever exceeds 22 x 21 is lost. The
// rounded shape comes from the mask alone.
QImage makePressedIcon(const QImage &picture)
{
    DrawnPicture result(22, 21);
    result.drawMask(buttonMask());
    result.draw([&](plat::Graphics &g) { g.DrawPicture(picture, 0, 0); });
    // Each pixel is read and written once, so none is darkened twice. White has to be skipped, or
    // it would turn into the grey 0xCCCCCC; a near-white such as 0xFEFEFE is darkened.
    for (int x = 0; x < 22; ++x)
        for (int y = 0; y < 21; ++y)
            if (result.pixel(x, y) != kWhite)
                result.setPixel(x, y, darker(result.pixel(x, y)));
    return result.image(true);
}

QImage makeDisabledIcon(QImage &picture)
{
    // Has to come before the drawing below, which paints the picture as this call leaves it.
    MakeWhiteTransparent(picture);
    DrawnPicture result(22, 21);
    result.draw([&](plat::Graphics &g) { g.DrawPicture(picture, 0, 0); });
    // Colours stay as drawn and only the mask changes: grey 0x909090 lets a pixel show in part,
    // white hides it. Every pixel gets one of the two, so no part of the mask keeps its initial
    // state.
    for (int x = 0; x < 22; ++x)
        for (int y = 0; y < 21; ++y)
            result.setMaskPixel(x, y, result.pixel(x, y) != kWhite ? 0x909090u : 0xFFFFFFu);
    return result.image(true);
}

} // namespace globalStuff
