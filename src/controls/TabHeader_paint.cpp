// The strip's painting: the arrow pictures, and every paint composed in an
// off-screen picture (tabs, arrows, a rounded outline) whose alpha cuts it
// to a rounded shape, drawn onto the control in one draw; hover tracking.

#include "controls/TabHeader.h"

#include "controls/TabStrip.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <cmath>

namespace {

const QColor kBlack(QRgb(0x000000));

struct ArrowOffsets {
    int right, left, y;
};

// The thresholds step with the label size, so a larger strip shifts its arrows further in from the
// left and top edges. Right and left arrows get different horizontal offsets because their
// outlines are mirrored, not moved.
ArrowOffsets arrowOffsets(int labelSize)
{
    if (labelSize <= 9)
        return {3, 2, 1};
    if (labelSize <= 13)
        return {4, 3, 2};
    if (labelSize <= 17)
        return {6, 4, 2};
    return {8, 6, 3};
}

// Rounding up keeps a small fraction of the height from collapsing to 0: 0.075 of a height of 24
// is 1.8 and gives 2.
int up(double factor, int h) { return int(std::ceil(factor * h)); }

// Seven points and the first again: the tip, the head's back and the shaft.
QPolygon arrowPoints(bool right, int h, const ArrowOffsets &o)
{
    // The head's back is shared by both directions; tip and tail swap their fractions to mirror
    // the arrow. At height 24 and label size 12 the right arrow has its tip at 14 + 4 = 18, back
    // at 8 + 4 = 12 and tail at 2 + 4 = 6, while the left one has tip 5, back 11 and tail 17.
    const int xo = right ? o.right : o.left;
    const int tip = up(right ? 0.583 : 0.083, h) + xo;
    const int back = up(0.333, h) + xo;
    const int tail = up(right ? 0.083 : 0.583, h) + xo;
    const int ys[] = {up(0.377, h), up(0.075, h), up(0.283, h), up(0.283, h), up(0.5, h), up(0.5, h), up(0.698, h)};
    const int xs[] = {tip, back, back, tail, tail, back, back};
    QPolygon points;
    for (int k = 0; k < 7; ++k)
        points << QPoint(xs[k], ys[k] + o.y);
    points << points.first();
    return points;
}

QImage whitePicture(int width, int height)
{
    // Clamped to one pixel because a QImage without width or height is null and cannot be painted
    // on.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    return picture;
}

// Draws one arrow in its square frame. The plain form is an outline only; the hilited one is
// filled first and outlined afterwards, so that the fill does not cover the black edge.
QImage arrowPicture(const QPolygon &arrow, int h, const QColor &fill, bool hilited, bool extraLine)
{
    QImage picture = whitePicture(h, h);
    QPainter painter(&picture);
    plat::Graphics g(painter, h, h);
    g.ClearRect(0, 0, h, h);
    g.setPenWidth(1);
    g.setForeColor(kBlack);
    if (!hilited) {
        g.DrawPolygon(arrow);
        g.DrawRoundRect(0, 0, h, h, 12, 12);
        return picture;
    }
    g.DrawRoundRect(0, 0, h, h, 12, 12);
    g.setForeColor(fill);
    g.FillPolygon(arrow);
    g.DrawPolygon(arrow);
    if (extraLine) {
        // A thicker lower edge of the head.
        g.setPenWidth(2);
        // Runs from just behind the tip, point 0, to the lower corner of the head's back, point 6.
        g.DrawLine(arrow.at(0).x() - 2, arrow.at(0).y(), arrow.at(6).x(), arrow.at(6).y() - 1);
    }
    return picture;
}

// A black square or rounded tile on white, the building block of the mask: shapePicture stretches
// and overlaps copies of it, and black ends up as the visible part.
QImage piece(int h, bool rounded)
{
    QImage picture = whitePicture(h, h);
    QPainter painter(&picture);
    plat::Graphics g(painter, h, h);
    g.setForeColor(kBlack);
    if (rounded)
        g.FillRoundRect(0, 0, h, h, 12, 12);
    else
        g.FillRect(0, 0, h, h);
    return picture;
}

} // namespace

// The four pictures have the strip's height, the label size and the arrow colour baked in, so this
// must run again after a change to one of them, as setLabelSize, setLabelStyle and
// setSelectedColor do. A repaint alone would keep showing the old arrows.
void TabHeader::initArrows()
{
    const int h = height();
    const ArrowOffsets o = arrowOffsets(hdrLabelSize);
    const QPolygon right = arrowPoints(true, h, o), left = arrowPoints(false, h, o);
    rightArrow = arrowPicture(right, h, m_hdrArrowColor, false, false);
    rightHilitedArrow = arrowPicture(right, h, m_hdrArrowColor, true, true);
    leftArrow = arrowPicture(left, h, m_hdrArrowColor, false, false);
    leftHilitedArrow = arrowPicture(left, h, m_hdrArrowColor, true, false);
}

void TabHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    plat::Graphics g(painter, width(), height());
    drawTabArea(g);
}

void TabHeader::drawTabArea(plat::Graphics &g)
{
    if (tabList.empty()) {
        // Emptying closes the window: never from inside a paint.
        if (!m_emptyPending) {
            // The flag keeps repeated paints from queueing several calls. The list is tested again
            // when the timer fires, since a tab may have been added meanwhile, and passing this as
            // context drops the call if the strip is destroyed first.
            m_emptyPending = true;
            QTimer::singleShot(0, this, [this] {
                m_emptyPending = false;
                if (tabList.empty())
                    empty();
            });
        }
        return;
    }
    const int h = height(), aw = arrowWidth(), t = m_tabAreaWidth;
    if ((m_arrowTabs && t <= 2 * aw) || (!m_arrowTabs && t == 0))
        return;
    // With arrows the buffer is wider than the tab area by one arrow width at each end; tabs,
    // arrows and mask use that same layout.
    resetDrawBuffer(m_arrowTabs ? t + 2 * aw : t, h);
    const int w = offScreenBuffer.width();
    {
        // The painter lives in its own block so that it has finished with the buffer before the
        // mask is applied to it. Inside, order matters: arrows go over the tabs, and the outline
        // goes over both.
        QPainter painter(&offScreenBuffer);
        plat::Graphics b(painter, w, h);
        b.ClearRect(0, 0, w, h);
        drawTabs(b);
        if (m_arrowTabs)
            drawArrows(b);
        // Only the outline's size is kept with its picture: the drawing
        // reads nothing else.
        const QRect outline = m_arrowTabs ? QRect(aw, 0, w - 2 * aw - 3, h) : QRect(0, 0, w, h);
        m_outline.draw(painter, outline.topLeft(), {}, outline.size(), [](plat::Graphics &o) {
            o.setForeColor(kBlack);
            o.setPenWidth(1);
            o.DrawRoundRect(0, 0, o.Width(), o.Height(), 12, 12);
        });
    }
    // The mask: black pieces show the strip, white leaves it transparent.
    m_shape.cut(offScreenBuffer, {w, h, m_arrowTabs, t, aw, hdrLabelSize}, [&] {
        // Inverting turns black, 0, into 255 and white into 0; reading the same bytes as alpha
        // then makes black pieces opaque and white ones transparent.
        QImage mask = shapePicture(w, h).convertToFormat(QImage::Format_Grayscale8);
        mask.invertPixels();
        mask.reinterpretAsFormat(QImage::Format_Alpha8);
        return mask;
    });
    g.DrawPicture(offScreenBuffer, 0, 0);
}

// Builds the mask from overlapping tiles. Besides its parameters it reads the arrow mode, tab area
// width, arrow width and label size, which the caller also lists for m_shape.cut.
QImage TabHeader::shapePicture(int width, int h) const
{
    const int aw = arrowWidth(), t = m_tabAreaWidth;
    const QImage rounded = piece(h, true), square = piece(h, false);
    QImage shape = whitePicture(width, h);
    QPainter painter(&shape);
    plat::Graphics s(painter, width, h);
    s.DrawPicture(rounded, 0, 0, h, h);
    if (m_arrowTabs) {
        if (t <= h) {
            s.DrawPicture(rounded, h, 0, t - 5, h);
        } else {
            // Two narrow caps round the ends of the tab area and the square piece fills the gap,
            // overlapping both. With t = 300 and aw = 24 the caps cover 25 to 37 and 308 to 320,
            // the square 33 to 312.
            s.DrawPicture(rounded, aw + 1, 0, 12, h);
            s.DrawPicture(rounded, t + aw - 16, 0, 12, h);
        }
        s.DrawPicture(square, aw + 9, 0, t - 21, h);
        s.DrawPicture(rounded, t + aw - 4, 0, h, h);
    } else {
        if (t <= h)
            s.DrawPicture(rounded, 0, 0, t, h);
        else
            s.DrawPicture(rounded, t - h, 0, h, h);
        // Starts inside the left rounded tile and stops inside the right one, leaving the corners
        // to them. For h = 24, t = 300 and label size 12 it runs from 7 to 288.
        s.DrawPicture(square, plat::ToInt32(h / 2.0 - 5), 0, t - (hdrLabelSize < 9 ? 17 : 19), h);
    }
    return shape;
}

// The size test repeats the one-pixel minimum of whitePicture, so a zero width still matches the
// buffer made for it.
void TabHeader::resetDrawBuffer(int width, int height)
{
    // A picture of the same size is whitened again rather than made anew.
    if (offScreenBuffer.size() == QSize(std::max(width, 1), std::max(height, 1))
        && offScreenBuffer.format() == QImage::Format_ARGB32_Premultiplied)
        offScreenBuffer.fill(Qt::white);
    else
        offScreenBuffer = whitePicture(width, height);
}

void TabHeader::drawTabs(plat::Graphics &g)
{
    int x = m_arrowTabs ? arrowWidth() : 0;
    const int h = height();
    const int baseline = plat::ToInt32(h - h / 3.0);
    // The index check stops the loop if the shown range reaches past the end of the list.
    for (int i = hdrLeftTab; i <= hdrRightTab && validIndex(i); ++i) {
        Tab &tab = *tabList.at(i);
        tab.draw(g, x, baseline, i != hdrRightTab, i == hdrLeftTab, i == hdrRightTab);
        // Hit tests in clickedTab and changeIcon advance by this same width; a different step here
        // would separate the drawn tabs from where they react.
        x += tab.labelMinWidth;
    }
}

QRect TabHeader::arrowRect(bool right) const
{
    if (right)
        return QRect(QPoint(width() - arrowWidth() - 2, 0), rightArrow.size());
    return QRect(QPoint(0, 0), leftArrow.size());
}

void TabHeader::drawArrows(plat::Graphics &g)
{
    const QPoint left = arrowRect(false).topLeft(), right = arrowRect(true).topLeft();
    // The plain arrow means that end is already shown, the same condition under which arrowClicked
    // swallows the click without scrolling.
    g.DrawPicture(hdrLeftTab == 0 ? leftArrow : leftHilitedArrow, left.x(), left.y());
    g.DrawPicture(hdrRightTab == lastIndex() ? rightArrow : rightHilitedArrow, right.x(), right.y());
}

// Walks the shown tabs from the left, clearing hover marks on the way, and stops at the first icon
// under the pointer.
void TabHeader::changeIcon(int x, int y)
{
    int left = x0();
    for (int i = hdrLeftTab; i <= hdrRightTab && validIndex(i); ++i) {
        Tab &tab = *tabList.at(i);
        tab.labelCloseHilite = false;
        tab.labelHookHilite = false;
        const int right = left + tab.labelMinWidth;
        // For a tab ending at 124 the close zone is 109 to 119, or 109 to 117 when it is the
        // rightmost shown.
        const int closeEnd = (i == hdrRightTab) ? right - 7 : right - 5;
        if (right - 15 <= x && x <= closeEnd && iconBand(y)) {
            tab.labelCloseHilite = true;
            update();
            return;
        }
        const int h = (i == hdrLeftTab) ? left + 5 : left + 4;
        if (h <= x && x <= h + 11 && iconBand(y) && i == hdrActiveTab) {
            tab.labelHookHilite = true;
            update();
            return;
        }
        left = right;
    }
    // Nothing was hit, but marks cleared above must still vanish from the screen.
    update();
}
