/*
 * Copies label settings onto a tab and holds the pictures that strips reuse between paints. Both
 * caches compare the caller's list of integers with the last one and call make() only on a
 * mismatch, so a value that make() reads but the key leaves out would keep a stale picture on
 * screen. A new mask is also scanned once for its longest opaque run, which later cuts skip.
 */
#include "controls/TabStrip.h"

#include "platform/ui/Graphics.h"

#include <QPainter>
#include <tuple>
#include <utility>

namespace {

bool opaqueColumn(const QImage &mask, int x)
{
    for (int y = 0; y < mask.height(); ++y)
        if (qAlpha(mask.pixel(x, y)) != 255)
            return false;
    return true;
}

// The longest run of columns in which every pixel of the mask is opaque:
// [from, to), empty when there is none.
std::pair<int, int> opaqueColumns(const QImage &mask)
{
    std::pair<int, int> best{0, 0};
    int start = -1;
    // Runs one step past the last column so that a run touching the right edge is closed too: with
    // width 10 and columns 3 to 9 opaque, x = 10 records {3, 10}.
    for (int x = 0; x <= mask.width(); ++x) {
        if (x < mask.width() && opaqueColumn(mask, x)) {
            if (start < 0)
                start = x;
            continue;
        }
        if (start >= 0 && x - start > best.second - best.first)
            best = {start, x};
        start = -1;
    }
    return best;
}

} // namespace

namespace TabStrip {

void applyLabelStyle(TabLabel &tab, const LabelStyle &style)
{
    tab.labelFont = style.font;
    tab.labelBold = style.bold;
    tab.labelItalics = style.italic;
    tab.labelUnderline = style.underline;
    tab.labelSize = style.size;
    tab.labelClose = style.close;
    tab.labelSelectedBackgroundColor = style.selectedColor;
    tab.labelCnty = style.country;
    tab.labelMkt = style.market;
}

void ShapeMask::cut(QImage &picture, const std::vector<int> &key, const std::function<QImage()> &make)
{
    // The null test forces the first make even for an empty key, which would equal the initial
    // m_key.
    if (m_mask.isNull() || key != m_key) {
        m_mask = make();
        m_key = key;
        std::tie(m_opaqueFrom, m_opaqueTo) = opaqueColumns(m_mask);
    }
    if (m_opaqueFrom >= m_opaqueTo) {
        cutToShape(picture, m_mask);
        return;
    }
    // What an opaque mask covers stays as it is: only the columns either
    // side of the run are cut.
    QPainter painter(&picture);
    // With a mask 100 wide and a run of [6, 94), only columns 0 to 5 and 94 to 99 are blended.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const int h = m_mask.height(), w = m_mask.width();
    painter.drawImage(QPoint(0, 0), m_mask, QRect(0, 0, m_opaqueFrom, h));
    painter.drawImage(QPoint(m_opaqueTo, 0), m_mask, QRect(m_opaqueTo, 0, w - m_opaqueTo, h));
}

void Overlay::draw(QPainter &painter, QPoint at, const std::vector<int> &key, QSize size,
                   const std::function<void(plat::Graphics &)> &make)
{
    if (size.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_picture.isNull() || key != m_key || size != m_size || m_picture.devicePixelRatioF() != ratio) {
        m_picture = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so make() draws in logical units: a size of 20 x 10 at
        // ratio 2 gives 40 x 20 pixels, yet make() still works in 20 x 10.
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter onPicture(&m_picture);
        plat::Graphics g(onPicture, size.width(), size.height());
        make(g);
        m_key = key;
        m_size = size;
    }
    painter.drawImage(at, m_picture);
}

void cutToShape(QImage &picture, const QImage &mask)
{
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
}

} // namespace TabStrip
