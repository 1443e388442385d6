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

// The runs of rows in column x of picture that hold anything (alpha not 0),
// as [from, to) pairs; opaque pixels and partly transparent ones make runs
// of their own.
struct RowRun {
    int from, to;
    bool opaque;
    bool operator==(const RowRun &) const = default;
};

std::vector<RowRun> usedRows(const QImage &picture, int x)
{
    std::vector<RowRun> runs;
    for (int y = 0; y < picture.height(); ++y) {
        const int alpha = qAlpha(reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x]);
        if (alpha == 0)
            continue;
        const bool opaque = alpha == 255;
        if (!runs.empty() && runs.back().to == y && runs.back().opaque == opaque)
            ++runs.back().to;
        else
            runs.push_back({y, y + 1, opaque});
    }
    return runs;
}

// Parts that together cover everything the picture holds: the longest run
// of columns that hold the same rows, in at most two runs (the long edges
// of an outline), gives one part per run of rows, and the columns either
// side of it are a part each.
std::vector<QRect> usedParts(const QImage &picture)
{
    const int w = picture.width(), h = picture.height();
    int bestFrom = 0, bestTo = 0;
    std::vector<RowRun> bestRows, rows;
    for (int x = 0, start = 0; x <= w; ++x) {
        std::vector<RowRun> column;
        if (x < w)
            column = usedRows(picture, x);
        if (x < w && x > start && column == rows)
            continue;
        if (rows.size() <= 2 && x - start > bestTo - bestFrom) {
            bestFrom = start;
            bestTo = x;
            bestRows = rows;
        }
        start = x;
        rows = std::move(column);
    }
    std::vector<QRect> parts;
    if (bestFrom > 0)
        parts.push_back(QRect(0, 0, bestFrom, h));
    for (const RowRun &run : bestRows)
        parts.push_back(QRect(bestFrom, run.from, bestTo - bestFrom, run.to - run.from));
    if (bestTo < w)
        parts.push_back(QRect(bestTo, 0, w - bestTo, h));
    return parts;
}

// Whether every pixel of the part is either opaque or fully transparent.
bool opaque(const QImage &picture, const QRect &part)
{
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            if (alpha != 0 && alpha != 255)
                return false;
        }
    return true;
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
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const int h = m_mask.height(), w = m_mask.width();
    painter.drawImage(QPoint(0, 0), m_mask, QRect(0, 0, m_opaqueFrom, h));
    painter.drawImage(QPoint(m_opaqueTo, 0), m_mask, QRect(m_opaqueTo, 0, w - m_opaqueTo, h));
}

void Overlay::draw(QPainter &painter, const std::vector<int> &key, QSize size,
                   const std::function<void(plat::Graphics &)> &make)
{
    // The picture is made at one pixel per point: a finer device gets the
    // drawing itself.
    if (painter.device() && painter.device()->devicePixelRatioF() != 1.0) {
        plat::Graphics g(painter, size.width(), size.height());
        make(g);
        return;
    }
    if (m_picture.isNull() || key != m_key || m_picture.size() != size) {
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        {
            QPainter onPicture(&m_picture);
            plat::Graphics g(onPicture, size.width(), size.height());
            make(g);
        }
        m_key = key;
        m_parts.clear();
        for (const QRect &rect : usedParts(m_picture))
            m_parts.push_back({rect, opaque(m_picture, rect)});
    }
    for (const Part &part : m_parts) {
        if (part.opaque) {
            // Opaque pixels replace what is under them: the copy is exact.
            painter.drawImage(part.rect.topLeft(), m_picture, part.rect);
            continue;
        }
        // Partly transparent pixels (smoothed edges) are drawn again in
        // place, clipped to their part, so they blend as drawn.
        painter.save();
        painter.setClipRect(part.rect, Qt::IntersectClip);
        plat::Graphics g(painter, size.width(), size.height());
        make(g);
        painter.restore();
    }
}

void cutToShape(QImage &picture, const QImage &mask)
{
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
}

} // namespace TabStrip
