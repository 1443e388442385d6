// Stand-ins for the flags and icons drawn in code at start-up: simple
// pictures of the sizes the update list and the charts lay out around
// (flags 12 x 11, the maple leaf 11 x 12). Element 1 of each flag is the same
// flag in other colours, for the selected row.

#include "mainwindow/SupportRoutines.h"

#include "store/globalStuff.h"

#include <QPainter>

namespace {

struct Palette {
    QColor red, white, blue;
};
const Palette kNormal{QColor(200, 30, 40), QColor(Qt::white), QColor(30, 50, 140)};
const Palette kSelected{QColor(255, 170, 170), QColor(255, 255, 210), QColor(150, 190, 255)};

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage mapleLeaf(const Palette &c)
{
    QImage img = blank(11, 12);
    QPainter p(&img);
    p.fillRect(0, 0, 11, 12, c.white);
    p.fillRect(0, 0, 3, 12, c.red);
    p.fillRect(8, 0, 3, 12, c.red);
    p.fillRect(4, 3, 3, 6, c.red); // the leaf
    p.fillRect(5, 9, 1, 2, c.red);
    return img;
}

QImage starsStripes(const Palette &c)
{
    QImage img = blank(12, 11);
    QPainter p(&img);
    for (int y = 0; y < 11; ++y)
        p.fillRect(0, y, 12, 1, y % 2 == 0 ? c.red : c.white);
    p.fillRect(0, 0, 6, 6, c.blue);
    return img;
}

QImage ausFlag(const Palette &c)
{
    QImage img = blank(12, 11);
    QPainter p(&img);
    p.fillRect(0, 0, 12, 11, c.blue);
    p.fillRect(0, 2, 6, 1, c.red);
    p.fillRect(2, 0, 1, 5, c.red);
    p.fillRect(8, 3, 1, 1, c.white);
    p.fillRect(9, 7, 1, 1, c.white);
    p.fillRect(3, 8, 1, 1, c.white);
    return img;
}

QImage britFlag(const Palette &c)
{
    QImage img = blank(12, 11);
    QPainter p(&img);
    p.fillRect(0, 0, 12, 11, c.blue);
    p.setPen(c.white);
    p.drawLine(0, 0, 11, 10);
    p.drawLine(11, 0, 0, 10);
    p.fillRect(0, 4, 12, 3, c.white);
    p.fillRect(4, 0, 4, 11, c.white);
    p.fillRect(0, 5, 12, 1, c.red);
    p.fillRect(5, 0, 2, 11, c.red);
    return img;
}

QImage noteIcon()
{
    QImage img = blank(12, 13);
    QPainter p(&img);
    p.fillRect(0, 0, 12, 13, QColor(255, 236, 120));
    p.setPen(QColor(150, 120, 30));
    p.drawRect(0, 0, 11, 12);
    for (int y = 3; y <= 9; y += 3)
        p.drawLine(2, y, 9, y);
    return img;
}

// The table icon: a page with ruled cells; transparent round it.
QImage pageIcon()
{
    QImage img = blank(14, 13);
    QPainter p(&img);
    p.fillRect(1, 0, 12, 13, Qt::white);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(1, 0, 11, 12);
    p.setPen(QColor(120, 150, 200));
    for (int y = 3; y <= 9; y += 3)
        p.drawLine(2, y, 11, y);
    p.drawLine(6, 1, 6, 11);
    return img;
}

QImage infoIcon(const QColor &disc)
{
    QImage img = blank(15, 15);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(0, 0, 15, 15);
    p.fillRect(7, 3, 2, 2, Qt::white); // the letter mark
    p.fillRect(7, 6, 2, 6, Qt::white);
    return img;
}

// The chart icon: a rising line over an axis; transparent round it.
QImage graphIcon()
{
    QImage img = blank(13, 13);
    QPainter p(&img);
    p.setPen(QColor(60, 60, 60));
    p.drawLine(0, 12, 12, 12);
    p.drawLine(0, 0, 0, 12);
    p.setPen(QColor(0, 140, 60));
    p.drawLine(1, 10, 4, 6);
    p.drawLine(4, 6, 7, 8);
    p.drawLine(7, 8, 12, 1);
    return img;
}

} // namespace

namespace globalStuff {

// Replaced by the drawn country flags of the window-openers and icons.
void initAllFlags()
{
    const Palette *palettes[2] = {&kNormal, &kSelected};
    for (int i = 0; i < 2; ++i) {
        mapleleaf[size_t(i)] = mapleLeaf(*palettes[i]);
        starsstripes[size_t(i)] = starsStripes(*palettes[i]);
        ausflag[size_t(i)] = ausFlag(*palettes[i]);
        britflag[size_t(i)] = britFlag(*palettes[i]);
    }
}

// Replaced by the drawn note, table, information and chart icons of the
// window-openers and icons.
void initIcons()
{
    noteicon = noteIcon();
    pageicon = pageIcon();
    infoicon = {infoIcon(QColor(0x00, 0x00, 0xFF)), infoIcon(QColor(0xC0, 0xBB, 0xEA))};
    graphicon = graphIcon();
}

} // namespace globalStuff
