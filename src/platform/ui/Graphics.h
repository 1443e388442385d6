#pragma once
// The drawing calls the program's canvases and list paint hooks use, over
// QPainter. One font family (DejaVu Sans) at pixel sizes, so text widths are
// the same on every machine.

#include <QByteArray>
#include <QColor>
#include <QLine>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QPixmap;

namespace plat {

// The program's one font family at a size in pixels (0: the default 12).
QFont ProgramFont(int pixelSize);

class Graphics {
public:
    explicit Graphics(QPainter &painter, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The painter with the current colour, pen and font applied; a pen its
    // user sets there gives way to this one at the next stroke drawn here.
    QPainter &painter();

    void setForeColor(const QColor &c);
    QColor ForeColor() const { return m_color; }
    void setPenWidth(int w);
    void setPenHeight(int h);
    // Smoothed (anti-aliased) edges of ovals and rounded rectangles; on by
    // default. Pictures drawn pixel by pixel (icons, masks) turn it off so
    // every pixel takes exactly the colour drawn or none.
    void setSmoothing(bool on) { m_smooth = on; }
    void setTextFont(const QString &family); // every family means DejaVu Sans
    void setTextSize(int pixels);            // 0 means the default 12
    int TextSize() const { return m_textSize; }
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    // The five text settings at once. The font is applied once, and not at
    // all when they are the ones in use, as when a strip styles its tabs in
    // turn and they share one style.
    void setTextStyle(const QString &family, int pixels, bool bold, bool italic, bool underline);

    void DrawLine(int x1, int y1, int x2, int y2);
    // Every line drawn as DrawLine one by one would, in order: runs of
    // slanted one-pixel lines go to the painter at once.
    void DrawLines(const std::vector<QLine> &lines);
    void DrawRect(int x, int y, int w, int h);
    void FillRect(int x, int y, int w, int h);
    // Every rectangle filled in the current colour, as FillRect one by one
    // would. An opaque colour over rectangles standing on one bottom line
    // (bars) is filled as the horizontal bands of their outline: the same
    // pixels in far fewer and wider spans where the bars overlap.
    void FillRects(const std::vector<QRect> &rects);
    void DrawOval(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void DrawRoundRect(int x, int y, int w, int h, int ovalW, int ovalH);
    void FillRoundRect(int x, int y, int w, int h, int ovalW, int ovalH);
    // A closed outline through the points, and the same shape filled.
    void DrawPolygon(const QPolygon &points);
    void FillPolygon(const QPolygon &points);
    // Text with its baseline at y; wrapWidth > 0 wraps at that width, or,
    // with condense, keeps one line and ends it with an ellipsis where it
    // would pass that width.
    void DrawString(const QString &text, int x, int y, int wrapWidth = 0, bool condense = false);
    int StringWidth(const QString &text) const;
    // The pixels a one-line text drawn with its baseline at (0, 0) can ink:
    // the bounds of its glyphs' pictures (whole pixels in the program's
    // hinted font), smoothed edges included.
    QRect StringInk(const QString &text) const;
    int TextHeight() const;
    int TextAscent() const;
    QFont font() const;
    void DrawPicture(const QImage &picture, int x, int y);
    void DrawPicture(const QImage &picture, int x, int y, int w, int h);
    void ClearRect(int x, int y, int w, int h);

    // A picture of a drawing kept between paints (see DrawKept).
    struct KeptDrawing {
        QImage picture;
        QByteArray key;
    };
    // Copies the parts of a kept picture of paint's drawing over the whole
    // Width() by Height() onto the same parts here, drawing the picture
    // afresh when the key, size or kind of device changed. Only for parts
    // paint makes opaque whatever was under them, so the copy shows exactly
    // what painting here would. False, with nothing drawn, where no copy
    // can match: a scaled or turned painter, or a device other than an image.
    bool DrawKept(KeptDrawing &kept, const QByteArray &key, const std::vector<QRect> &parts,
                  const std::function<void(Graphics &)> &paint);

    // The height of a text wrapped at wrapWidth (no wrapping when it is 0 or
    // less): its number of lines times the line height.
    int StringHeight(const QString &text, int wrapWidth) const;
    // A text turned a quarter to read upwards, centred on (x, y), in black,
    // in the given family and pixel size; the current colour and font stay.
    void DrawTurnedString(const QString &text, int x, int y, const QString &family, int pixelSize);

private:
    // Ovals too small to show a curve (at most 3 by 3, or at most 2 high)
    // fill their whole box, unsmoothed, so dots and ticks keep exact colours.
    static bool isMark(int w, int h) { return (w <= 3 && h <= 3) || h <= 2; }
    // The colour and pen size reach the painter's pen only when something is
    // stroked, and only when they differ from its pen: a chart changes colour
    // far more often than it strokes between. Text settings apply at once.
    void applyPen() const;
    void applyFont() const;
    // A one-pixel pen on a plain painter: straight lines are filled as
    // rectangles (see DrawLine).
    bool thinPen() const { return m_penWidth <= 1 && m_penHeight <= 1; }
    bool straightFilled(const QLine &l) const;
    void usePen() const
    {
        if (m_penDirty)
            applyPen();
    }
    void useFont() const
    {
        if (m_fontDirty)
            applyFont();
    }
    QPainter &m_painter;
    mutable bool m_penDirty = false, m_fontDirty = false;
    int m_width, m_height;
    QColor m_color = Qt::black;
    int m_penWidth = 1, m_penHeight = 1;
    bool m_smooth = true;
    QString m_family = QStringLiteral("DejaVu Sans");
    int m_textSize = 12;
    bool m_bold = false, m_italic = false, m_underline = false;
};

} // namespace plat
