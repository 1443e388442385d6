#include "platform/ui/Graphics.h"

#include "platform/text/Text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace plat {

namespace {
const QString kFamily = QStringLiteral("DejaVu Sans");
constexpr int kDefaultTextSize = 12;

// Every text of the program is drawn in one family, so widths are the same
// on every machine: the families the program names ("System", "Helvetica",
// "Tahoma", or none) all mean that one.
QString familyFor(const QString &)
{
    return kFamily;
}
} // namespace

QFont ProgramFont(int pixelSize)
{
    QFont f(kFamily);
    f.setPixelSize(pixelSize > 0 ? pixelSize : kDefaultTextSize);
    return f;
}

Graphics::Graphics(QPainter &painter, int width, int height)
    : m_painter(painter), m_width(width), m_height(height)
{
    applyPen();
    applyFont();
    // Every stroke checks the pen (see applyPen).
    m_penDirty = true;
}

QPainter &Graphics::painter()
{
    usePen();
    return m_painter;
}

void Graphics::setForeColor(const QColor &c) { m_color = c; }

void Graphics::setPenWidth(int w) { m_penWidth = std::max(1, w); }

void Graphics::setPenHeight(int h) { m_penHeight = std::max(1, h); }

void Graphics::setTextFont(const QString &family)
{
    m_family = familyFor(family);
    applyFont();
}

void Graphics::setTextSize(int pixels)
{
    m_textSize = pixels > 0 ? pixels : kDefaultTextSize;
    applyFont();
}

void Graphics::setBold(bool on) { m_bold = on; applyFont(); }
void Graphics::setItalic(bool on) { m_italic = on; applyFont(); }
void Graphics::setUnderline(bool on) { m_underline = on; applyFont(); }

void Graphics::setTextStyle(const QString &family, int pixels, bool bold, bool italic, bool underline)
{
    const QString f = familyFor(family);
    const int size = pixels > 0 ? pixels : kDefaultTextSize;
    if (f == m_family && size == m_textSize && bold == m_bold && italic == m_italic && underline == m_underline)
        return;
    m_family = f;
    m_textSize = size;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    applyFont();
}

QFont Graphics::font() const
{
    QFont f(m_family);
    f.setPixelSize(m_textSize);
    f.setBold(m_bold);
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void Graphics::applyFont() const { m_painter.setFont(font()); }

// The pen is checked against the painter's at every stroke rather than
// remembered as set: whoever shares the painter may have changed or restored
// it since.
void Graphics::applyPen() const
{
    const int width = std::max(m_penWidth, m_penHeight);
    const QPen &current = m_painter.pen();
    if (current.color() == m_color && current.width() == width && current.style() == Qt::SolidLine
        && current.capStyle() == Qt::SquareCap && current.joinStyle() == Qt::MiterJoin && !current.isCosmetic()
        && current.miterLimit() == 2.0 && current.brush().style() == Qt::SolidPattern
        && m_painter.brush().style() == Qt::NoBrush)
        return;
    QPen pen(m_color);
    pen.setWidth(width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

bool Graphics::straightFilled(const QLine &l) const
{
    return (l.x1() == l.x2() || l.y1() == l.y2()) && !m_painter.testRenderHint(QPainter::Antialiasing)
           && m_painter.worldTransform().type() <= QTransform::TxTranslate;
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (thinPen()) {
        // A one-pixel pen covers exactly the pixels from one end to the
        // other, both included: a straight line is that rectangle filled,
        // which the raster engine does row by row rather than pixel by pixel.
        if (straightFilled(QLine(x1, y1, x2, y2))) {
            m_painter.fillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1,
                               m_color);
            return;
        }
        usePen();
        m_painter.drawLine(x1, y1, x2, y2);
        return;
    }
    usePen();
    // A thick pen hangs right of and below the line: its top-left corner
    // follows the points, so the line's top and left edges stay where a
    // one-pixel line would be.
    const int dx = (m_penWidth - 1) / 2, dy = (m_penHeight - 1) / 2;
    m_painter.drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

void Graphics::DrawLines(const std::vector<QLine> &lines)
{
    if (!thinPen()) {
        for (const QLine &l : lines)
            DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
        return;
    }
    // The painter strokes a set of lines one after the other, as it does
    // each alone; only the set-up per call is saved.
    for (size_t i = 0; i < lines.size();) {
        size_t end = i;
        while (end < lines.size() && !straightFilled(lines[end]))
            ++end;
        if (end > i) {
            usePen();
            m_painter.drawLines(lines.data() + i, int(end - i));
            i = end;
            continue;
        }
        DrawLine(lines[i].x1(), lines[i].y1(), lines[i].x2(), lines[i].y2());
        ++i;
    }
}

// Outlines lie inside the w by h rectangle: the right and bottom edges are
// at x + w - 1 and y + h - 1, so an outline and a fill of the same rectangle
// cover the same pixels.
void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const int pw = std::min(m_penWidth, w), ph = std::min(m_penHeight, h);
    m_painter.fillRect(x, y, w, ph, m_color);
    m_painter.fillRect(x, y + h - ph, w, ph, m_color);
    m_painter.fillRect(x, y, pw, h, m_color);
    m_painter.fillRect(x + w - pw, y, pw, h, m_color);
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        m_painter.fillRect(x, y, w, h, m_color);
}

void Graphics::FillRects(const std::vector<QRect> &rects)
{
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    int bottom = 0;
    bool oneBottom = true, any = false;
    for (const QRect &r : rects) {
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        const int b = r.y() + r.height();
        oneBottom = oneBottom && (!any || b == bottom);
        bottom = b;
        any = true;
        left = std::min(left, r.x());
        right = std::max(right, r.x() + r.width());
    }
    if (!any)
        return;
    // Whole-pixel places: the painter fills a set of rectangles exactly as
    // one by one, and overlaps only look the same drawn once when the colour
    // covers what is under it.
    const QTransform &t = m_painter.worldTransform();
    const QPainter::CompositionMode mode = m_painter.compositionMode();
    const bool wholePixels = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
                             && t.dy() == std::floor(t.dy()) && !m_painter.testRenderHint(QPainter::Antialiasing);
    constexpr int kMaxSpan = 1 << 15;
    const bool outline = oneBottom && m_color.alpha() == 255 && right - left <= kMaxSpan &&
                         (mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source) &&
                         wholePixels;
    // Kept between paints (painting happens on the GUI thread).
    static std::vector<QRect> &fills = *new std::vector<QRect>;
    fills.clear();
    if (!outline) {
        for (const QRect &r : rects)
            if (r.width() > 0 && r.height() > 0)
                fills.push_back(r);
    } else {
        // The outline's top at each column, then its bands from a stack of
        // the columns' rising heights: a band ends where a lower column
        // cuts it.
        const int span = right - left;
        std::vector<int> top(size_t(span), bottom);
        for (const QRect &r : rects) {
            if (r.width() <= 0 || r.height() <= 0)
                continue;
            for (int x = r.x() - left, end = x + r.width(); x < end; ++x)
                top[size_t(x)] = std::min(top[size_t(x)], r.y());
        }
        struct Band {
            int start;
            int height;
        };
        std::vector<Band> rising;
        for (int x = 0; x <= span; ++x) {
            const int h = x < span ? bottom - top[size_t(x)] : 0;
            int start = x;
            while (!rising.empty() && rising.back().height > h) {
                const Band b = rising.back();
                rising.pop_back();
                const int below = std::max(h, rising.empty() ? 0 : rising.back().height);
                fills.emplace_back(left + b.start, bottom - b.height, x - b.start, b.height - below);
                start = b.start;
            }
            if (h > 0 && (rising.empty() || rising.back().height < h))
                rising.push_back({start, h});
        }
    }
    if (!wholePixels) {
        for (const QRect &r : fills)
            m_painter.fillRect(r, m_color);
        return;
    }
    // One call for the lot, in the colour as a brush; the painter's pen and
    // brush are put back.
    const QPen pen = m_painter.pen();
    const QBrush brush = m_painter.brush();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_color);
    m_painter.drawRects(fills.data(), int(fills.size()));
    m_painter.setPen(pen);
    m_painter.setBrush(brush);
}

bool Graphics::DrawKept(KeptDrawing &kept, const QByteArray &key, const std::vector<QRect> &parts,
                        const std::function<void(Graphics &)> &paint)
{
    QPaintEngine *engine = m_painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    const QTransform t = m_painter.deviceTransform();
    if (!device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
        || m_painter.compositionMode() != QPainter::CompositionMode_SourceOver || m_painter.opacity() != 1.0)
        return false;
    // Drawn on an image of the device's own kind, the picture's pixels are
    // those the same drawing gives there.
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    if (kept.key != key || kept.picture.format() != format || kept.picture.size() != QSize(m_width, m_height)) {
        kept.picture = QImage(m_width, m_height, format);
        kept.picture.fill(Qt::white);
        QPainter p(&kept.picture);
        Graphics g(p, m_width, m_height);
        paint(g);
        kept.key = key;
    }
    for (const QRect &r : parts)
        m_painter.drawImage(r.topLeft(), kept.picture, r);
    return true;
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        m_painter.fillRect(x, y, w, h, Qt::white);
}

void Graphics::DrawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    if (isMark(w, h)) {
        m_painter.fillRect(x, y, w, h, m_color);
        return;
    }
    usePen();
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    const qreal pw = std::max(m_penWidth, m_penHeight);
    m_painter.drawEllipse(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw));
    m_painter.restore();
}

void Graphics::FillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    if (isMark(w, h)) {
        m_painter.fillRect(x, y, w, h, m_color);
        return;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_color);
    m_painter.drawEllipse(QRectF(x, y, w, h));
    m_painter.restore();
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int ovalW, int ovalH)
{
    if (w <= 0 || h <= 0)
        return;
    usePen();
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    const qreal pw = std::max(m_penWidth, m_penHeight);
    m_painter.drawRoundedRect(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw), ovalW / 2.0, ovalH / 2.0);
    m_painter.restore();
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int ovalW, int ovalH)
{
    if (w <= 0 || h <= 0)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_color);
    m_painter.drawRoundedRect(QRectF(x, y, w, h), ovalW / 2.0, ovalH / 2.0);
    m_painter.restore();
}

void Graphics::DrawPolygon(const QPolygon &points)
{
    if (points.size() < 2)
        return;
    usePen();
    m_painter.save();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(points);
    m_painter.restore();
}

void Graphics::FillPolygon(const QPolygon &points)
{
    if (points.size() < 3)
        return;
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_color);
    m_painter.drawPolygon(points);
    m_painter.restore();
}

namespace {
// Breaks a text into lines no wider than width, at blanks where it can and
// inside a word only when the word alone is wider.
QStringList wrapLines(const QString &text, const QFontMetrics &fm, int width)
{
    QStringList lines;
    const QStringList paragraphs = plat::CrToLf(text).split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        QString line;
        for (const QString &word : para.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= width || line.isEmpty()) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
            while (fm.horizontalAdvance(line) > width && line.size() > 1) {
                qsizetype cut = line.size() - 1;
                while (cut > 1 && fm.horizontalAdvance(line.left(cut)) > width)
                    --cut;
                lines << line.left(cut);
                line = line.mid(cut);
            }
        }
        lines << line;
    }
    return lines;
}
} // namespace

namespace {
// What the chart labels, panels and lists draw again at every repaint: the
// same few texts in the same few fonts. A text's width and its glyphs laid
// out on one line are kept per font, so a repeated text is neither measured
// nor shaped again.
struct ShapedText {
    int width = -1;
    std::optional<QRect> ink;
    bool shaped = false;
    // Glyphs with their pen positions from the start of the baseline; none
    // kept (drawn as any text) when laid out text could differ from drawn.
    QList<QGlyphRun> runs;
    bool drawnAsRuns = false;
};

class TextCache {
public:
    // The texts of a font on a device of that resolution.
    QHash<QString, ShapedText> &of(const QFont &font, int dpi)
    {
        if (!m_watching && QCoreApplication::instance()) {
            // Glyphs hold font engines of the application's fonts: a later
            // application starts afresh. They are set aside, not freed, as
            // engines freed after the application would reach freed parts.
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [this] {
                m_retired.push_back(std::move(m_fonts));
                m_fonts.clear();
                m_watching = false;
            });
            m_watching = true;
        }
        for (Font &f : m_fonts)
            if (f.dpi == dpi && f.font == font) {
                if (f.texts.size() > kMaxTexts)
                    f.texts.clear();
                return f.texts;
            }
        if (m_fonts.size() >= kMaxFonts)
            m_fonts.clear();
        m_fonts.push_back({font, dpi, {}});
        return m_fonts.back().texts;
    }

private:
    static constexpr int kMaxFonts = 32, kMaxTexts = 4096;
    struct Font {
        QFont font;
        int dpi;
        QHash<QString, ShapedText> texts;
    };
    std::vector<Font> m_fonts;
    std::vector<std::vector<Font>> m_retired;
    bool m_watching = false;
};

// Kept to the end of the process (painting happens on the GUI thread).
TextCache &textCache()
{
    static TextCache &cache = *new TextCache;
    return cache;
}

// Left-to-right text of one line with no tabs, controls or direction marks:
// laid out on its own, it takes the glyphs and places a painter's text does.
bool plainLine(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = u >= 0x20 && u < 0x0590 && !(u >= 0x7F && u < 0xA0);
        const bool currency = u >= 0x20A0 && u < 0x20D0;
        if (!latin && !currency)
            return false;
    }
    return true;
}

// Decorations, scaled or turned drawing and outline-sized glyphs take the
// painter's own text path.
bool drawableAsRuns(const QPainter &p)
{
    const QFont &f = p.font();
    return !f.underline() && !f.strikeOut() && !f.overline() && p.layoutDirection() != Qt::RightToLeft
           && p.worldTransform().type() <= QTransform::TxTranslate
           && p.deviceTransform().type() <= QTransform::TxTranslate && p.pen().style() != Qt::NoPen
           && f.pixelSize() > 0 && f.pixelSize() < 64;
}

// The text's glyphs laid out on one line, placed from its baseline's start.
QList<QGlyphRun> layOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    QList<QGlyphRun> runs = layout.glyphRuns();
    const QPointF origin(line.x(), line.y() + line.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &at : positions)
            at -= origin;
        run.setPositions(positions);
    }
    return runs;
}

ShapedText &shaped(const QPainter &p, const QString &text)
{
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    return textCache().of(p.font(), dpi)[text];
}
} // namespace

void Graphics::DrawString(const QString &text, int x, int y, int wrapWidth, bool condense)
{
    usePen();
    useFont();
    if (wrapWidth <= 0) {
        if (text.isEmpty())
            return;
        if (drawableAsRuns(m_painter)) {
            ShapedText &s = shaped(m_painter, text);
            if (!s.shaped) {
                s.drawnAsRuns = plainLine(text);
                if (s.drawnAsRuns)
                    s.runs = layOut(text, m_painter.font());
                s.shaped = true;
            }
            if (s.drawnAsRuns) {
                for (const QGlyphRun &run : std::as_const(s.runs))
                    m_painter.drawGlyphRun(QPointF(x, y), run);
                return;
            }
        }
        m_painter.drawText(x, y, text);
        return;
    }
    const QFontMetrics fm = m_painter.fontMetrics();
    if (condense) {
        m_painter.drawText(x, y, fm.elidedText(text, Qt::ElideRight, wrapWidth));
        return;
    }
    int lineY = y;
    for (const QString &line : wrapLines(text, fm, wrapWidth)) {
        m_painter.drawText(x, lineY, line);
        lineY += fm.height();
    }
}

int Graphics::StringWidth(const QString &text) const
{
    useFont();
    // One font on one kind of device always gives a text the same width.
    ShapedText &s = shaped(m_painter, text);
    if (s.width < 0)
        s.width = m_painter.fontMetrics().horizontalAdvance(text);
    return s.width;
}

QRect Graphics::StringInk(const QString &text) const
{
    useFont();
    ShapedText &s = shaped(m_painter, text);
    if (!s.ink)
        s.ink = m_painter.fontMetrics().boundingRect(text);
    return *s.ink;
}

int Graphics::TextHeight() const
{
    useFont();
    return m_painter.fontMetrics().height();
}

int Graphics::TextAscent() const
{
    useFont();
    return m_painter.fontMetrics().ascent();
}

void Graphics::DrawPicture(const QImage &picture, int x, int y)
{
    m_painter.drawImage(x, y, picture);
}

void Graphics::DrawPicture(const QImage &picture, int x, int y, int w, int h)
{
    m_painter.drawImage(QRect(x, y, w, h), picture);
}

int Graphics::StringHeight(const QString &text, int wrapWidth) const
{
    useFont();
    const QFontMetrics fm = m_painter.fontMetrics();
    const int width = wrapWidth > 0 ? wrapWidth : std::numeric_limits<int>::max();
    return int(wrapLines(text, fm, width).size()) * fm.height();
}

void Graphics::DrawTurnedString(const QString &text, int x, int y, const QString &family, int pixelSize)
{
    QFont f = font();
    f.setFamily((family.isEmpty() || family.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
                    ? kFamily : family);
    f.setPixelSize(pixelSize > 0 ? pixelSize : kDefaultTextSize);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    const QFontMetrics fm(f);
    m_painter.save();
    m_painter.setFont(f);
    m_painter.setPen(Qt::black);
    m_painter.translate(x, y);
    m_painter.rotate(-90);
    // Centred on the anchor: half the width back along the reading
    // direction, the baseline half the text's height below the middle.
    m_painter.drawText(-fm.horizontalAdvance(text) / 2, (fm.ascent() - fm.descent()) / 2, text);
    m_painter.restore();
}

} // namespace plat
