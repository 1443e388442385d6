// The four country flags, element 0 for ordinary rows and element 1 (the
// brighter colours) for selected rows and the fetch strip's buttons.

#include "mainwindow/DrawnPicture.h"
#include "mainwindow/Icons.h"

#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QPolygon>

namespace {

const QColor kDarkRed(QRgb(0x8A0000)), kRed(QRgb(0xFF0000));
const QColor kBlue(QRgb(0x0000FF)), kDeepBlue(QRgb(0x1E00BC));
const QColor kWhite(QRgb(0xFFFFFF));

// The two elements of a flag, drawn by the same steps in their own
// colours, each given the one mask picture.
void drawPair(std::vector<QImage> &global, int w, int h, const std::function<void(plat::Graphics &, int)> &steps,
    const QImage &mask)
{
    global.resize(2);
    for (int e = 0; e < 2; ++e) {
        DrawnPicture pic(w, h);
        pic.draw([&](plat::Graphics &g) { steps(g, e); });
        pic.drawMask(mask);
        global[size_t(e)] = pic.image();
    }
}

const QPolygon &leafOutline()
{
    static const QPolygon leaf({{5, 0}, {6, 1}, {7, 1}, {7, 3}, {11, 3}, {11, 5}, {10, 6}, {7, 7}, {7, 9},
        {4, 9}, {3, 9}, {3, 7}, {0, 6}, {0, 3}, {3, 3}, {3, 5}, {3, 1}, {4, 2}});
    return leaf;
}

// The leaf's lines and polygon, in the colour set: they are the mask too.
void leafShape(plat::Graphics &g)
{
    g.DrawLine(5, 9, 5, 12);
    g.DrawLine(9, 5, 11, 5);
    g.DrawLine(1, 6, 11, 6);
    g.DrawLine(1, 7, 9, 7);
    g.DrawLine(2, 8, 8, 8);
    g.FillPolygon(leafOutline());
    g.DrawPolygon(leafOutline());
}

QImage solidMask(int w, int h)
{
    return DrawnPicture::maskPicture(w, h, [&](plat::Graphics &g) { g.FillRect(0, 0, w, h); });
}

} // namespace

namespace globalStuff {

void initAllFlags()
{
    initCanFlag();
    initUSFlag();
    initAusFlag();
    initBritFlag();
}

void initCanFlag()
{
    const QImage mask = DrawnPicture::maskPicture(11, 12, leafShape);
    drawPair(mapleleaf, 11, 12, [](plat::Graphics &g, int e) {
        g.setForeColor(e == 0 ? kDarkRed : kRed);
        leafShape(g);
        g.setForeColor(QColor(QRgb(0xAF111B)));
        g.FillOval(3, 1, 5, 4);
        g.FillOval(4, 3, 7, 4);
    }, mask);
}

void initUSFlag()
{
    drawPair(starsstripes, 12, 11, [](plat::Graphics &g, int e) {
        g.setForeColor(e == 0 ? kDarkRed : kRed);
        g.DrawRect(0, 0, 12, 11);
        g.DrawLine(5, 2, 12, 2);
        for (int y = 4; y <= 10; y += 2)
            g.DrawLine(0, y, 12, y);
        g.setForeColor(kWhite);
        g.DrawOval(2, 2, 2, 2);
        g.DrawOval(4, 2, 2, 2);
        g.DrawOval(2, 4, 2, 2);
        g.DrawOval(4, 4, 2, 2);
        g.setForeColor(kBlue);
        g.DrawLine(1, 1, 1, 5);
        g.DrawLine(1, 1, 5, 1);
        g.DrawLine(2, 3, 5, 3);
        g.DrawLine(2, 5, 5, 5);
        g.DrawLine(3, 1, 3, 5);
        g.DrawLine(5, 1, 5, 5);
    }, solidMask(12, 11));
}

void initAusFlag()
{
    drawPair(ausflag, 12, 11, [](plat::Graphics &g, int e) {
        g.setForeColor(e == 0 ? kBlue : kDeepBlue);
        g.FillRect(0, 0, 12, 11);
        g.setForeColor(kWhite);
        g.DrawOval(2, 8, 2, 2);
        g.DrawOval(8, 2, 2, 2);
        g.DrawOval(8, 8, 2, 2);
        g.FillRect(1, 1, 5, 5);
        g.setForeColor(kRed);
        g.DrawLine(1, 1, 5, 5);
        g.DrawLine(5, 1, 1, 5);
    }, solidMask(12, 11));
}

// Drawn at 12 x 12 and squeezed into 12 x 11, so the crosses keep their
// proportions; the 11 x 11 mask leaves the last column as the mask began.
void initBritFlag()
{
    const QImage mask = solidMask(11, 11);
    britflag.resize(2);
    for (int e = 0; e < 2; ++e) {
        const QColor field = e == 0 ? kBlue : kDeepBlue;
        const QColor cross = e == 0 ? kDarkRed : kRed;
        DrawnPicture work(12, 12);
        work.draw([&](plat::Graphics &g) {
            g.setForeColor(field);
            g.FillRect(0, 0, 12, 12);
            g.setPenWidth(4);
            g.setForeColor(kWhite);
            g.DrawLine(4, 0, 4, 11);
            g.DrawLine(-1, 5, 12, 5);
            g.DrawLine(-1, 0, 10, 11);
            g.DrawLine(10, 0, -1, 11);
            g.setPenWidth(1);
            g.setForeColor(cross);
            g.DrawLine(5, 0, 5, 11);
            g.DrawLine(0, 6, 11, 6);
            g.DrawLine(0, 0, 12, 12);
            g.DrawLine(11, 0, 0, 12);
            g.setForeColor(field);
            g.FillOval(10, 3, 1, 1);
        });
        const QImage worked = work.image();
        DrawnPicture pic(12, 11);
        pic.draw([&](plat::Graphics &g) { g.DrawPicture(worked, 0, 0, 12, 11); });
        pic.drawMask(mask);
        britflag[size_t(e)] = pic.image();
    }
}

} // namespace globalStuff
