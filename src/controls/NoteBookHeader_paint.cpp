// The strip's painting: the shown tabs are drawn into an off-screen picture,
// cut to their rounded outlines, put on the control beside the binding, then
// the scroll arrows and the band that joins the active tab to the page.

#include "controls/NoteBookHeader.h"

#include "controls/TabStrip.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>

namespace {

// The first label's baseline below the strip's top for a label size.
int firstBaseline(int s)
{
    // Smaller labels get a larger extra drop. Size 10 gives 10 + 13 + 13 = 36, which is 16 below
    // the first tab's top at 20.
    const int k = s <= 8 ? 14 : s <= 10 ? 13 : s <= 13 ? 11 : s <= 17 ? 8 : 6;
    return plat::ToInt32(s + 1.3 * s + k);
}

QImage newPicture(int w, int h)
{
    // At least one pixel each way, since QPainter cannot work on a null image. The transparent
    // ground makes whatever is painted later stand out as the shape.
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Both outlines repeat their first point to close the arrow, and the offset shifts them inside the
// 27-pixel picture. With a = 3 and b = 1 the tip of the down arrow moves from (11, 16) to (14,
// 17).
QPolygon arrowPolygon(bool down, int a, int b)
{
    const QList<QPoint> points = down
        ? QList<QPoint>{{11, 16}, {3, 9}, {8, 9}, {8, 3}, {14, 3}, {14, 9}, {19, 9}, {11, 16}}
        : QList<QPoint>{{11, 3}, {3, 9}, {8, 9}, {8, 16}, {14, 16}, {14, 9}, {19, 9}, {11, 3}};
    QPolygon polygon;
    for (const QPoint &pt : points)
        polygon << pt + QPoint(a, b);
    return polygon;
}

QImage arrowPicture(bool down, bool hilited, const QColor &colour, int a, int b)
{
    QImage picture(27, 27, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    plat::Graphics g(painter, 27, 27);
    const QPolygon polygon = arrowPolygon(down, a, b);
    g.setForeColor(Qt::black);
    if (!hilited) {
        g.DrawPolygon(polygon);
        g.DrawRoundRect(0, 0, 27, 27, 12, 12);
    } else {
        // The frame is drawn before the colour changes, so it stays black while the arrow and its
        // edge take the given colour.
        g.DrawRoundRect(0, 0, 27, 27, 12, 12);
        g.setForeColor(colour);
        g.FillPolygon(polygon);
        g.DrawPolygon(polygon);
        if (down) {
            g.setPenWidth(2);
            g.DrawLine(11 + a, 15 + b, 17 + a, 10 + b);
        }
    }
    // The painter must let go of the picture before it is handed back and cut to shape.
    painter.end();
    return picture;
}

} // namespace

// Label size and arrow colour are fixed into the four pictures here, so a change of either shows
// only after this runs again.
void NoteBookHeader::initArrows()
{
    const int s = hdrLabelSize;
    const int a = s <= 9 ? 3 : s <= 13 ? 2 : s <= 17 ? 6 : 8;
    const int b = s <= 9 ? 1 : s <= 13 ? 4 : s <= 17 ? 2 : 3;
    rightArrow = arrowPicture(true, false, hdrArrowColor, a, b);
    rightHilitedArrow = arrowPicture(true, true, hdrArrowColor, a, b);
    leftArrow = arrowPicture(false, false, hdrArrowColor, a, b);
    leftHilitedArrow = arrowPicture(false, true, hdrArrowColor, a, b);

    // One mask serves all four pictures, as they share the 27-pixel size and the corner radius.
    // Its painter lives in an inner block so that the mask is complete before it is used.
    QImage mask = newPicture(27, 27);
    {
        QPainter painter(&mask);
        plat::Graphics g(painter, 27, 27);
        g.setForeColor(Qt::black);
        g.FillRoundRect(0, 0, 27, 27, 12, 12);
    }
    for (QImage *picture : {&rightArrow, &rightHilitedArrow, &leftArrow, &leftHilitedArrow})
        TabStrip::cutToShape(*picture, mask);
}

void NoteBookHeader::paintEvent(QPaintEvent *)
{
    if (tabList.isEmpty()) {
        // Making the placeholder tab selects it, which fills the host's
        // page: never inside a paint.
        QTimer::singleShot(0, this, [this] {
            // Asked again because a tab may have been added before the timer fires. With the strip
            // as the timer's context, Qt drops the call if the strip is destroyed first.
            if (tabList.isEmpty())
                empty();
        });
        return;
    }
    QPainter painter(this);
    plat::Graphics g(painter, width(), height());
    drawTabArea(g);
}

// Draws the run from top to bottom, each tab over the last row of the one before. It also records
// the active tab's edges, which drawPageJoin reads later in the same paint.
void NoteBookHeader::drawTabs(plat::Graphics &g)
{
    int y = 20, baseline = firstBaseline(hdrLabelSize);
    m_activeDrawn = false;
    for (int i = hdrTopTab; i <= hdrBottomTab && validIndex(i); ++i) {
        NoteTab &t = *tabList[i];
        t.labelMinWidth = hdrMinimumWidth;
        if (i == hdrActiveTab) {
            t.labelActiveTop = y;
            t.labelActiveBottom = y + t.labelHeight;
            m_activeDrawn = true;
        } else {
            t.labelActiveTop = t.labelActiveBottom = 0;
        }
        t.draw(g, y, baseline);
        // Top and baseline advance by the same amount, so every label keeps its place in its tab.
        // With a height of 23 the tops are 20, 42 and 64, the baselines 36, 58 and 80.
        y += t.labelHeight - 1;
        baseline += t.labelHeight - 1;
    }
}

// Collects the tab heights to be outlined by adding them up until they exceed the area. Three tabs
// of 23 make an area of 87: the sums 23, 45 and 67 fit, 89 does not, so there are three rows. The
// top tab must be a valid index.
std::vector<int> NoteBookHeader::outlineRows() const
{
    std::vector<int> rows;
    int k = hdrTopTab;
    int bottom = tabList[k]->labelHeight;
    while (bottom <= tabAreaHeight) {
        rows.push_back(tabList[k]->labelHeight);
        if (k == lastIndex())
            break;
        ++k;
        bottom += tabList[k]->labelHeight - 1;
    }
    return rows;
}

QImage NoteBookHeader::outlineStrip(const std::vector<int> &rows) const
{
    QImage strip = newPicture(width(), tabAreaHeight);
    QPainter painter(&strip);
    int y = 20;
    for (const int h : rows) {
        QImage shape = newPicture(width(), h);
        {
            QPainter sp(&shape);
            plat::Graphics g(sp, width(), h);
            g.setForeColor(Qt::black);
            g.FillRoundRect(0, 0, width(), h, 12, 12);
        }
        // The shape is as wide as the strip but the target is 35 narrower, so it is squeezed
        // sideways to fit; the rows overlap as the drawn tabs do.
        painter.drawImage(QRect(hdrSpiral ? 9 : 0, y, width() - 35, h), shape);
        y += h - 1;
    }
    return strip;
}

void NoteBookHeader::drawTabArea(plat::Graphics &g)
{
    const double s = hdrLabelSize;
    // Without room for a one-line tab below the first 20 pixels nothing is drawn; at size 10 that
    // takes 43. The index test also protects outlineRows, which reads the top tab unchecked.
    if (hdrAvailableSpace() < s + 1.3 * s + 20 || !validIndex(hdrTopTab))
        return;
    resetDrawBuffer(width(), tabAreaHeight);
    {
        QPainter painter(&offScreenBuffer);
        plat::Graphics bufferGraphics(painter, offScreenBuffer.width(), offScreenBuffer.height());
        drawTabs(bufferGraphics);
    }
    // The outline follows the strip's width and the shown tabs' heights.
    const std::vector<int> rows = outlineRows();
    // The key must hold everything outlineStrip depends on; anything new that it reads belongs
    // here too.
    std::vector<int> key = {width(), tabAreaHeight, hdrSpiral};
    key.insert(key.end(), rows.begin(), rows.end());
    m_shape.cut(offScreenBuffer, key, [&] { return outlineStrip(rows); });
    g.DrawPicture(offScreenBuffer, hdrSpiral ? 26 : 0, 0);
    if (arrowTabs)
        drawArrows(g);
    // The join needs the edges this paint recorded; an active tab outside
    // the shown run has none.
    if (m_activeDrawn && validIndex(hdrActiveTab))
        drawPageJoin(g);
}

// Places the arrows where arrowClicked expects them: its test for the down arrow uses the same
// distance of 43 from the bottom, so both must change together.
QRect NoteBookHeader::arrowRect(bool down) const
{
    // Without the spiral the arrows stand at the right of the tabs' picture,
    // which each paint makes as wide as the strip.
    const int x = hdrSpiral ? 0 : std::max(1, width()) - arrowWidth() - 1;
    return QRect(QPoint(x, down ? hdrpanelHeight - 43 : 0), (down ? rightArrow : leftArrow).size());
}

void NoteBookHeader::drawArrows(plat::Graphics &g)
{
    // An arrow is highlighted while tabs are hidden on its side, the same condition under which
    // arrowClicked scrolls.
    const QImage &up = hdrTopTab > 0 ? leftHilitedArrow : leftArrow;
    const QImage &down = hdrBottomTab < lastIndex() ? rightHilitedArrow : rightArrow;
    g.DrawPicture(up, arrowRect(false).x(), arrowRect(false).y());
    g.DrawPicture(down, arrowRect(true).x(), arrowRect(true).y());
}

void NoteBookHeader::drawPageJoin(plat::Graphics &g)
{
    const NoteTab &a = *tabList[hdrActiveTab];
    const int top = a.labelActiveTop, bottom = a.labelActiveBottom;
    g.setForeColor(a.labelSelectedBackgroundColor);
    const int left = hdrSpiral ? 29 : hdrMinimumWidth - 6;
    // The band leaves the tab's first and last rows free for the black lines. For edges 42 and 65
    // it fills rows 43 to 63, and the lines lie on 42 and 64.
    g.FillRect(left, top + 1, 11, bottom - top - 2);
    g.setForeColor(Qt::black);
    g.setPenWidth(1);
    const int x1 = hdrSpiral ? 28 : hdrMinimumWidth - 7, x2 = hdrSpiral ? 41 : hdrMinimumWidth + 5;
    g.DrawLine(x1, top, x2, top);
    g.DrawLine(x1, bottom - 1, x2, bottom - 1);
}
