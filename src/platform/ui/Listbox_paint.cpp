// Painting of the list: the heading, then every visible cell, each through
// the owner's background and text hooks and, where they leave it, the
// default look.

#include "platform/ui/Listbox.h"

#include "platform/text/Text.h"
#include "platform/ui/Fitting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

namespace plat {

namespace {
const QColor kHighlight(56, 117, 215);
const QColor kHighlightText(Qt::white);
const QColor kHeadingTop(248, 248, 248);
const QColor kHeadingBottom(222, 222, 222);
const QColor kHeadingLine(170, 170, 170);
const QColor kBoxFrame(110, 110, 110);

QString oneLine(const QString &text) { return Listbox::ShownText(text); }
} // namespace

// Cells are one line high: line breaks show as blanks.
QString Listbox::ShownText(const QString &text)
{
    QString s = text;
    // The pair goes first, so that it leaves one blank and not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(kCR, QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

void Listbox::paintEvent(QPaintEvent *)
{
    // paintHeading() reads m_columnPixels and m_columnLefts directly, so the layout must be
    // current before it runs.
    ensureLayout();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_hasHeading)
        paintHeading(p);
    // One slot more than fits wholly, so a partly visible last row is drawn.
    const int slotCount = (height() - headingHeight() + m_rowHeight - 1) / m_rowHeight;
    // With 110 pixels left and rows of 20, that is (110 + 19) / 20 = 6 slots, one more than the 5
    // that VisibleRowCount() gives. Slots below the last row are painted too, so that the owner's
    // hooks can fill them.
    for (int slot = 0; slot < slotCount; ++slot) {
        const int row = m_scroll + slot;
        for (int column = 0; column < m_columnCount; ++column) {
            const QRect cell = cellRect(slot, column);
            if (cell.width() > 0)
                paintCell(p, row, column, cell);
        }
    }
}

void Listbox::paintHeading(QPainter &p)
{
    const QRect band(0, 0, width(), kHeadingHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, kHeadingTop);
    shade.setColorAt(1, kHeadingBottom);
    p.fillRect(band, shade);
    p.setPen(kHeadingLine);
    p.drawLine(0, kHeadingHeight - 1, width() - 1, kHeadingHeight - 1);
    Graphics g(p, width(), kHeadingHeight);
    const int size = std::min(m_textSize, kHeadingHeight - 4);
    for (int column = 0; column < m_columnCount; ++column) {
        const int w = m_columnPixels[size_t(column)];
        if (w <= 0)
            continue;
        const int left = m_columnLefts[size_t(column)];
        p.save();
        p.setClipRect(left, 0, w, kHeadingHeight);
        g.setForeColor(kHeadingLine);
        if (column > 0)
            g.DrawLine(left, 2, left, kHeadingHeight - 3);
        g.setForeColor(Qt::black);
        // A title wider than its column is drawn at the largest smaller
        // size at which it shows whole, with the inset on either side.
        const QString title = oneLine(m_headings[column]);
        // The full size is set again for each column, so that the font handed to FittingTextSize()
        // does not depend on the title before.
        g.setTextSize(size);
        g.setTextSize(FittingTextSize(g.font(), size, QStringList{title}, w - 2 * kTextInset));
        const int baseline = (kHeadingHeight + g.TextAscent()) / 2 - 1;
        g.DrawString(title, left + kTextInset, baseline);
        p.restore();
    }
}

// Paints in layers: background, disclosure triangle, check box, text. A row at or past ListCount()
// still gets both hooks, but no default text, as there is no Row to read.
void Listbox::paintCell(QPainter &p, int row, int column, const QRect &cell)
{
    p.save();
    p.setClipRect(cell);
    p.translate(cell.topLeft());
    {
        Graphics g(p, cell.width(), cell.height());
        if (!(CellBackgroundPaint && CellBackgroundPaint(g, row, column)))
            paintDefaultBackground(g, row);
    }
    p.restore();

    const bool exists = row < ListCount();
    QRect textArea = cell;
    if (exists && column == 0 && m_hierarchical) {
        paintDisclosure(p, row, cell);
        // One indent more than the depth, as the triangle takes the slot before the text: at depth
        // 1 it stands in the second slot and the text begins at 2 * kIndent. pressRow() works out
        // the same edge, so the two must change together.
        textArea.setLeft(cell.left() + (m_rows[size_t(row)].depth + 1) * kIndent);
    }
    if (exists && HasCheckBox(row, column)) {
        p.save();
        p.setClipRect(cell);
        // paintCheckBox() sets render hints, pen and brush without saving them, which is why the
        // painter is saved around it.
        paintCheckBox(p, checkBoxRect(textArea), CellCheck(row, column));
        p.restore();
        textArea.setLeft(textArea.left() + kCheckBoxArea);
    }
    if (textArea.width() <= 0)
        return;

    p.save();
    p.setClipRect(textArea);
    p.translate(textArea.topLeft());
    Graphics g(p, textArea.width(), textArea.height());
    g.setTextSize(m_textSize);
    const bool selected = exists && m_rows[size_t(row)].selected;
    g.setForeColor(selected ? kHighlightText : QColor(Qt::black));
    if (exists)
        g.setBold(CellBold(row, column));
    const int x = kTextInset;
    // The ascent is centred in the height, then raised by a pixel: with a height of 20 and an
    // ascent of 12 the baseline lies at 15.
    const int y = (textArea.height() + g.TextAscent()) / 2 - 1;
    // The text hook's coordinates start at the text area, past indent and check box, while the
    // background hook's start at the cell.
    if (!(CellTextPaint && CellTextPaint(g, row, column, x, y)) && exists)
        paintDefaultText(g, row, column, x, y);
    p.restore();
}

void Listbox::paintDefaultBackground(Graphics &g, int row)
{
    // Rows below the last one stay white.
    if (row < ListCount() && m_rows[size_t(row)].selected) {
        g.setForeColor(kHighlight);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
}

void Listbox::paintDefaultText(Graphics &g, int row, int column, int x, int y)
{
    const QString text = oneLine(m_rows[size_t(row)].cells[column]);
    if (text.isEmpty())
        return;
    const int w = g.StringWidth(text);
    switch (m_alignments[size_t(column)]) {
    case AlignCenter:
        // Text wider than the cell would start at a negative x, (100 - 120) / 2 = -10 for
        // instance; the lower limit keeps its beginning in view and lets the end be clipped.
        x = std::max(kTextInset, (g.Width() - w) / 2);
        break;
    case AlignRight:
        x = std::max(kTextInset, g.Width() - kTextInset - w);
        break;
    default:
        break;
    }
    // Text too wide for the cell is clipped to it, not shortened.
    g.DrawString(text, x, y);
}

void Listbox::paintCheckBox(QPainter &p, const QRect &box, bool checked)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, Qt::white);
    p.setPen(kBoxFrame);
    p.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // it is made smaller to keep the frame inside the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (!checked)
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath tick;
    // QRect's right() and bottom() are one less than left plus width and top plus height: in a
    // 12-pixel box at 0, 0 the tick runs from (2.5, 6) by (5.04, 8.5) to (9, 2.5).
    tick.moveTo(box.left() + 2.5, box.top() + box.height() / 2.0);
    tick.lineTo(box.left() + box.width() * 0.42, box.bottom() - 2.5);
    tick.lineTo(box.right() - 2, box.top() + 2.5);
    p.drawPath(tick);
}

void Listbox::paintDisclosure(QPainter &p, int row, const QRect &cell)
{
    const Row &r = m_rows[size_t(row)];
    if (!r.folder)
        return;
    p.save();
    p.setClipRect(cell);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(r.selected ? kHighlightText : QColor(90, 90, 90));
    // The middle of the indent slot for the row's depth, the same slot in which pressRow() takes a
    // press as folding or unfolding.
    const QPointF c(cell.left() + r.depth * kIndent + kIndent / 2.0, cell.top() + cell.height() / 2.0);
    QPolygonF triangle;
    if (r.expanded)
        triangle << c + QPointF(-4, -2) << c + QPointF(4, -2) << c + QPointF(0, 3);
    else
        triangle << c + QPointF(-2, -4) << c + QPointF(3, 0) << c + QPointF(-2, 4);
    p.drawPolygon(triangle);
    p.restore();
}

} // namespace plat
