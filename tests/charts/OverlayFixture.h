#pragma once
// What the overlay tests share: solid test pictures in distinct colours,
// texts found by their ink (compared with the same text drawn alone at the
// expected place), and the network switch the drawing reads.

#include "ChartFixture.h"

#include "app/Reachability.h"

#include <QRect>
#include <cmath>
#include <cstdlib>

namespace charttest {

inline const QColor kTable(0x11, 0xAA, 0x11);
inline const QColor kInfoUp(0xAA, 0x11, 0xAA);
inline const QColor kInfoDown(0x11, 0xAA, 0xAA);
inline const QColor kNote(0xAA, 0xAA, 0x11);
inline const QColor kFlag(0xCC, 0x66, 0x00);
inline const QColor kBar(0x07, 0x00, 0xC1);

inline QImage solid(int w, int h, const QColor &c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Whether a pixel is the colour blended over white (a text's smoothed edge
// or its core), as opposed to another colour's blend.
inline bool tinted(const QColor &p, const QColor &c)
{
    if (p == QColor(Qt::white))
        return false;
    const int dr = 255 - c.red(), dg = 255 - c.green(), db = 255 - c.blue();
    const int span = std::max({dr, dg, db});
    if (span == 0)
        return false;
    const int pr = 255 - p.red(), pg = 255 - p.green(), pb = 255 - p.blue();
    const double alpha = double(std::max({pr, pg, pb})) / span;
    return std::abs(pr - alpha * dr) <= 14 && std::abs(pg - alpha * dg) <= 14 && std::abs(pb - alpha * db) <= 14
        && alpha > 0.15;
}

// The box around the pixels of a colour (or its blends) inside a region.
inline QRect inkBox(const QImage &image, const QRect &region, const QColor &c, bool blends = true)
{
    QRect box;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (blends ? tinted(p, c) : p == c)
                box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

// Pixels of exactly the colour inside a region.
inline int countColour(const QImage &image, const QRect &region, const QColor &c)
{
    int n = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

// Whether a 2 by 2 block of exactly the colour lies in the region: a dot,
// never a text's smoothed edge.
inline bool hasDot(const QImage &image, const QRect &region, const QColor &c)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x)
            if (image.pixelColor(x, y) == c && image.pixelColor(x + 1, y) == c && image.pixelColor(x, y + 1) == c
                && image.pixelColor(x + 1, y + 1) == c)
                return true;
    return false;
}

// The ink box of a text drawn alone in black at (x, baseline y), clipped to
// a region.
inline QRect textBox(const QString &text, int x, int y, int size, bool bold, const QRect &region)
{
    QImage scratch(region.right() + 40, region.bottom() + 40, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter p(&scratch);
        plat::Graphics g(p, scratch.width(), scratch.height());
        g.setTextSize(size);
        g.setBold(bold);
        g.DrawString(text, x, y);
    }
    return inkBox(scratch, region, kBlack);
}

// The width of a text with the Graphics' own measure.
inline int widthOf(const QString &text, int size, bool bold = false)
{
    return ChartTest::textWidth(text, size, bold);
}

// A chart test whose drawing sees a chosen network state (clicks and
// drawing alike) and whose pictures are solid and distinct.
struct OverlayTest : ChartTest {
    void SetUp() override
    {
        ChartTest::SetUp();
        globalStuff::pageicon = solid(14, 13, kTable);
        globalStuff::infoicon = {solid(15, 15, kInfoUp), solid(15, 15, kInfoDown)};
        globalStuff::noteicon = solid(12, 13, kNote);
        globalStuff::FlagsOn = false;
        globalStuff::setgraphlow = 0;
        setNetwork(true);
    }
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        globalStuff::FlagsOn = false;
        globalStuff::setgraphlow = 0;
        ChartTest::TearDown();
    }
    void setNetwork(bool up)
    {
        network = up;
        Reachability::setTestNetworkUp(up);
    }
    double ML() const { return r().grafMarginLeft; }
    double MT() const { return r().grafMarginTop; }
    double MR() const { return r().grafMarginRight; }
    double Hp() const { return H() - MT() - r().grafMarginBottom; }
};

} // namespace charttest
