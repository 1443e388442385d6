#include "platform/ui/Graphics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <QRect>
#include <functional>
#include <vector>

namespace {

// Draws on a white 120 by 80 image and hands the image back.
QImage draw(const std::function<void(plat::Graphics &)> &paint)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::Graphics g(painter, image.width(), image.height());
    paint(g);
    painter.end();
    return image;
}

bool isWhite(const QImage &image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); }

// The rows of the image in which some pixel is dark.
std::pair<int, int> inkRows(const QImage &image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

int rightmostInk(const QImage &image)
{
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                right = std::max(right, x);
    return right;
}

TEST(Graphics, RectanglesCoverExactlyTheirPixels)
{
    const QImage image = draw([](plat::Graphics &g) {
        g.setForeColor(Qt::red);
        g.FillRect(10, 10, 20, 20);
        g.setForeColor(Qt::blue);
        g.DrawRect(40, 10, 10, 10);
        g.setPenWidth(3);
        g.setPenHeight(3);
        g.DrawRect(60, 10, 20, 20);
        g.setForeColor(Qt::red);
        g.FillRect(90, 10, 20, 20);
        g.ClearRect(95, 15, 5, 5);
    });
    // Filled: both corners inside, the pixel past the far corner outside.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(29, 29), QColor(Qt::red));
    EXPECT_TRUE(isWhite(image, 30, 30));
    // Outlined with a 1-pixel pen: the far edge is at x + w - 1.
    EXPECT_EQ(image.pixelColor(40, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(49, 19), QColor(Qt::blue));
    EXPECT_TRUE(isWhite(image, 50, 20));
    EXPECT_TRUE(isWhite(image, 45, 15));
    // A 3-pixel pen draws inside the rectangle.
    EXPECT_EQ(image.pixelColor(62, 20), QColor(Qt::blue));
    EXPECT_TRUE(isWhite(image, 63, 20));
    EXPECT_EQ(image.pixelColor(77, 20), QColor(Qt::blue));
    EXPECT_TRUE(isWhite(image, 80, 20));
    // ClearRect empties a part of a fill.
    EXPECT_TRUE(isWhite(image, 97, 17));
    EXPECT_EQ(image.pixelColor(94, 17), QColor(Qt::red));
}

TEST(Graphics, LinesAndOvals)
{
    const QImage image = draw([](plat::Graphics &g) {
        g.setForeColor(Qt::black);
        g.DrawLine(5, 50, 40, 50);
        g.setForeColor(Qt::green);
        g.FillOval(50, 40, 30, 30);
        g.setForeColor(Qt::blue);
        g.DrawOval(85, 40, 30, 30);
    });
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::black));
    EXPECT_TRUE(isWhite(image, 20, 51));
    // A filled oval is filled at its centre and leaves its corners empty.
    EXPECT_EQ(image.pixelColor(65, 55), QColor(Qt::green));
    EXPECT_TRUE(isWhite(image, 51, 41));
    // An outlined oval is empty inside.
    EXPECT_TRUE(isWhite(image, 100, 55));
    EXPECT_GT(image.pixelColor(100, 40).blue(), 200);
    EXPECT_LT(image.pixelColor(100, 40).red(), 200);
}

// Straight one-pixel lines cover the same pixels the pen would, however
// they run (both ends included, a line of no length one pixel), also
// through a shifted painter and beside slanted lines.
TEST(Graphics, StraightLinesCoverThePixelsOfThePen)
{
    const QColor ink(0x07, 0x00, 0xC1);
    const struct {
        int x1, y1, x2, y2;
    } lines[] = {{5, 5, 60, 5},   {60, 9, 5, 9},    {7, 12, 7, 70},  {9, 70, 9, 12}, {20, 20, 20, 20},
                 {-10, 30, 200, 30}, {30, -5, 30, 100}, {40, 40, 90, 75}, {90, 40, 40, 75}};
    for (const bool shifted : {false, true}) {
        SCOPED_TRACE(shifted ? "shifted" : "plain");
        const QImage ours = draw([&](plat::Graphics &g) {
            if (shifted)
                g.painter().translate(3, -2);
            g.setForeColor(ink);
            for (const auto &l : lines)
                g.DrawLine(l.x1, l.y1, l.x2, l.y2);
        });
        QImage pen(ours.size(), QImage::Format_RGB32);
        pen.fill(Qt::white);
        QPainter p(&pen);
        if (shifted)
            p.translate(3, -2);
        QPen one(ink, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(one);
        for (const auto &l : lines)
            p.drawLine(l.x1, l.y1, l.x2, l.y2);
        p.end();
        EXPECT_EQ(ours, pen);
    }
}

// Colour, pen size and text settings apply to whatever is drawn after
// them, however many changes come between, and a change made on the
// painter itself lasts only until the next drawing call.
TEST(Graphics, SettingsApplyToTheNextDrawing)
{
    const QImage image = draw([](plat::Graphics &g) {
        g.setForeColor(Qt::green);
        g.setTextSize(30);
        g.setForeColor(Qt::red);
        g.DrawLine(5, 5, 20, 20);
        g.setForeColor(Qt::blue);
        g.setPenWidth(3);
        g.setPenWidth(1);
        g.DrawString(QStringLiteral("W"), 30, 40);
        g.painter().setPen(Qt::green);
        g.DrawLine(60, 5, 75, 20);
        g.setPenWidth(3);
        g.DrawLine(60, 30, 75, 45);
    });
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::red));
    // The 30-pixel text is blue and about 20 pixels high.
    int blue = 0, top = 80, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 30; x < 60; ++x)
            if (image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 80) {
                ++blue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(blue, 20);
    EXPECT_GE(bottom - top, 18);
    EXPECT_EQ(image.pixelColor(67, 12), QColor(Qt::blue)) << "the Graphics' colour again";
    // A 3-pixel pen: the pixel beside the line's own is inked too.
    EXPECT_EQ(image.pixelColor(68, 38), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(69, 38), QColor(Qt::blue));
}

TEST(Graphics, StringSitsOnItsBaseline)
{
    int ascent = 0;
    const QImage image = draw([&ascent](plat::Graphics &g) {
        g.setTextSize(20);
        ascent = g.TextAscent();
        g.DrawString(QStringLiteral("HEH"), 10, 40);
    });
    const auto [top, bottom] = inkRows(image);
    // Capitals have no descender: the ink ends on the row just above y and
    // rises no higher than the ascent.
    EXPECT_EQ(bottom, 39);
    EXPECT_GE(top, 40 - ascent);
    EXPECT_LT(top, 30);
}

TEST(Graphics, FontIsDejaVuSansAtPixelSizes)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    plat::Graphics g(painter, 10, 10);
    EXPECT_EQ(QFontInfo(g.font()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(g.TextSize(), 12);
    const int width12 = g.StringWidth(QStringLiteral("Portfolio 1234"));

    // "System", "" and size 0 all mean the default font.
    for (const QString &family : {QStringLiteral("System"), QString()}) {
        g.setTextFont(family);
        g.setTextSize(0);
        EXPECT_EQ(g.TextSize(), 12);
        EXPECT_EQ(QFontInfo(g.font()).family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(g.StringWidth(QStringLiteral("Portfolio 1234")), width12);
    }
    // The width is what the font's metrics say, and grows with size and bold.
    QFont reference(QStringLiteral("DejaVu Sans"));
    reference.setPixelSize(12);
    reference.setKerning(false);
    EXPECT_EQ(width12, QFontMetrics(reference, &image).horizontalAdvance(QStringLiteral("Portfolio 1234")));
    g.setTextSize(24);
    EXPECT_GT(g.StringWidth(QStringLiteral("Portfolio 1234")), width12 * 3 / 2);
    EXPECT_GT(g.TextHeight(), g.TextAscent());
    g.setTextSize(12);
    g.setBold(true);
    EXPECT_GT(g.StringWidth(QStringLiteral("Portfolio 1234")), width12);
    g.setBold(false);
    EXPECT_EQ(g.StringWidth(QStringLiteral("Portfolio 1234")), width12);
}

TEST(Graphics, WrappedAndCondensedStrings)
{
    int lineHeight = 0;
    const QImage wrapped = draw([&lineHeight](plat::Graphics &g) {
        lineHeight = g.TextHeight();
        // Each word fits the width, two do not: three lines.
        const int wordWidth = g.StringWidth(QStringLiteral("Alpha"));
        g.DrawString(QStringLiteral("Alpha Alpha Alpha"), 5, 15, wordWidth + 2);
    });
    const auto [top, bottom] = inkRows(wrapped);
    EXPECT_LT(top, 15);
    EXPECT_GE(bottom, 15 + 2 * lineHeight - 10);
    EXPECT_LT(bottom, 15 + 3 * lineHeight);

    const QImage condensed = draw([](plat::Graphics &g) {
        g.DrawString(QStringLiteral("A long company name that does not fit"), 5, 20, 60, true);
    });
    const auto [ctop, cbottom] = inkRows(condensed);
    EXPECT_LE(rightmostInk(condensed), 5 + 60);
    EXPECT_GT(rightmostInk(condensed), 40);
    EXPECT_LE(cbottom, 20 + 4); // one line only
    EXPECT_GE(ctop, 5);
}

TEST(Graphics, PicturesAtTheirOwnSizeOrScaled)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QImage image = draw([&picture](plat::Graphics &g) {
        g.DrawPicture(picture, 5, 5);
        g.DrawPicture(picture, 20, 20, 8, 8);
    });
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::green));
    EXPECT_TRUE(isWhite(image, 9, 9));
    EXPECT_EQ(image.pixelColor(27, 27), QColor(Qt::green));
    EXPECT_TRUE(isWhite(image, 28, 28));
}

} // namespace

TEST(Graphics, PolygonOutlineAndFill)
{
    const QPolygon triangle({QPoint(10, 10), QPoint(50, 10), QPoint(10, 50)});
    const QImage outline = draw([&](plat::Graphics &g) { g.DrawPolygon(triangle); });
    EXPECT_FALSE(isWhite(outline, 30, 10)); // top edge
    EXPECT_FALSE(isWhite(outline, 30, 30)); // the closing edge back to the start
    EXPECT_TRUE(isWhite(outline, 20, 20));  // inside stays empty

    const QImage filled = draw([&](plat::Graphics &g) {
        g.setForeColor(Qt::red);
        g.FillPolygon(triangle);
    });
    EXPECT_EQ(filled.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_TRUE(isWhite(filled, 45, 45));
}

TEST(Graphics, SmallOvalsAreMarksWithExactColours)
{
    const QColor red(0xFF, 0x00, 0x00);
    const QImage image = draw([&](plat::Graphics &g) {
        g.setForeColor(red);
        g.FillOval(10, 10, 3, 3);
        g.DrawOval(20, 10, 5, 2);
        g.FillOval(30, 10, 4, 2);
        g.FillOval(40, 10, 10, 10); // a real oval: smoothed, corners empty
    });
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 13; ++x)
            EXPECT_EQ(image.pixelColor(x, y), red) << x << "," << y;
    for (int x = 20; x < 25; ++x)
        EXPECT_EQ(image.pixelColor(x, 11), red) << x;
    EXPECT_EQ(image.pixelColor(33, 10), red);
    EXPECT_TRUE(isWhite(image, 34, 10));
    EXPECT_TRUE(isWhite(image, 22, 12));
    EXPECT_TRUE(isWhite(image, 40, 10));
}

TEST(Graphics, StringHeightCountsWrappedLines)
{
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::Graphics g(painter, 10, 10);
    g.setTextSize(12);
    const int line = g.TextHeight();
    EXPECT_EQ(g.StringHeight(QStringLiteral("123.45"), 0), line);
    EXPECT_EQ(g.StringHeight(QStringLiteral("123.45"), 500), line);
    int word = 0;
    for (const char *w : {"alpha", "beta", "gamma"})
        word = std::max(word, g.StringWidth(QString::fromLatin1(w)));
    EXPECT_EQ(g.StringHeight(QStringLiteral("alpha beta gamma"), word + 2), 3 * line);
}

TEST(Graphics, TurnedTextReadsUpwardsCentredOnItsAnchor)
{
    const QImage image = draw([](plat::Graphics &g) {
        g.setForeColor(Qt::red);
        g.DrawTurnedString(QStringLiteral("Vol(00)"), 60, 40, QStringLiteral("system"), 12);
        g.DrawLine(0, 0, 0, 0); // the colour stays the caller's
    });
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    // Taller than wide, around the anchor, in black and grey only.
    int top = 999, bottom = -1, left = 999, right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white))
                continue;
            EXPECT_EQ(c.red(), c.blue()) << x << "," << y;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_GT(bottom - top, 2 * (right - left));
    EXPECT_NEAR((top + bottom) / 2.0, 40, 3);
    EXPECT_NEAR((left + right) / 2.0, 60, 3);
    // Reading upwards: in "....W" the dots come first, at the bottom, and
    // the tall letter last, at the top.
    const QImage dots = draw([](plat::Graphics &g) {
        g.DrawTurnedString(QStringLiteral("....W"), 60, 40, QStringLiteral("system"), 14);
    });
    const auto inkAcross = [&](int y) {
        int l = 999, r = -1;
        for (int x = 0; x < dots.width(); ++x)
            if (dots.pixelColor(x, y).lightness() < 160)
                l = std::min(l, x), r = std::max(r, x);
        return r < 0 ? 0 : r - l + 1;
    };
    int wide = 0, narrow = 0;
    for (int y = 0; y < 40; ++y)
        wide = std::max(wide, inkAcross(y));
    for (int y = 41; y < dots.height(); ++y)
        narrow = std::max(narrow, inkAcross(y));
    EXPECT_GT(wide, narrow + 4);
}

// Filling a set of rectangles at once paints exactly what filling them one
// by one does: bars on one bottom line (touching, overlapping, with gaps and
// empty ones), rectangles on different bottoms, a see-through colour whose
// overlaps darken, a shifted painter (by whole and half pixels), a clip and
// smoothed edges.
TEST(Graphics, RectanglesFilledAtOnceMatchOneByOne)
{
    std::vector<QRect> bars;
    for (int i = 0; i < 40; ++i)
        bars.emplace_back(2 + i * 2 + (i > 20 ? 5 : 0), 70 - (i * 37) % 60, 3, (i * 37) % 60);
    bars.emplace_back(30, 40, 0, 30);
    bars.emplace_back(31, 80, 3, -10);
    const std::vector<QRect> mixed = {{5, 5, 30, 20}, {20, 15, 30, 20}, {60, 10, 4, 60}, {62, 50, 30, 5}};
    struct Case {
        const char *name;
        std::vector<QRect> rects;
        QColor colour;
        QPointF shift;
        bool clip;
        bool smooth = false;
    };
    const Case cases[] = {
        {"bars", bars, QColor(0x07, 0x00, 0xC1), {}, false},
        {"bars shifted and clipped", bars, QColor(0x07, 0x00, 0xC1), {7, -3}, true},
        {"see-through bars", bars, QColor(200, 0, 0, 100), {}, false},
        {"different bottoms", mixed, Qt::darkGreen, {}, false},
        {"see-through, different bottoms, shifted", mixed, QColor(0, 0, 200, 90), {2, 5}, false},
        {"half-pixel shift", mixed, Qt::darkGreen, {2.5, 0.5}, false},
        {"smoothed", bars, QColor(0x07, 0x00, 0xC1), {}, false, true},
        {"none", {}, Qt::black, {}, false},
    };
    for (const Case &c : cases) {
        const auto paint = [&c](bool atOnce) {
            return draw([&](plat::Graphics &g) {
                g.painter().translate(c.shift);
                g.painter().setRenderHint(QPainter::Antialiasing, c.smooth);
                if (c.clip)
                    g.painter().setClipRect(10, 20, 50, 40);
                g.setForeColor(c.colour);
                if (atOnce)
                    g.FillRects(c.rects);
                else
                    for (const QRect &r : c.rects)
                        g.FillRect(r.x(), r.y(), r.width(), r.height());
            });
        };
        EXPECT_EQ(paint(true), paint(false)) << c.name;
    }
}

// Widths follow every change of the text settings, back and forth, and are
// those the painter's font measures.
TEST(Graphics, StringWidthsFollowTheFont)
{
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::Graphics g(painter, 10, 10);
    const QString text = QStringLiteral("Mar 2024");
    struct Setting {
        int size;
        bool bold;
    };
    for (int round = 0; round < 2; ++round)
        for (const Setting s : {Setting{12, false}, Setting{20, false}, Setting{20, true}, Setting{12, true}}) {
            g.setTextSize(s.size);
            g.setBold(s.bold);
            const int width = g.StringWidth(text);
            EXPECT_EQ(width, g.painter().fontMetrics().horizontalAdvance(text)) << s.size << s.bold;
        }
}

// Texts are drawn from glyphs kept per font once shaped: drawn again, and
// after other fonts in between, they take exactly the pixels the painter's
// own text drawing gives, in every size and style, in see-through colours,
// on a shifted or turned painter, and for texts laid out as written
// (tabs, line breaks, right-to-left letters).
TEST(Graphics, KeptTextsDrawAsThePainterDoes)
{
    const QStringList texts = {QStringLiteral("Jan"),           QStringLiteral("52-Wk High: $1,234.50"),
                               QStringLiteral("fi ffl WAVA Tj"), QStringLiteral("Ütß é ñ €"),
                               QStringLiteral(" lead  trail "),  QStringLiteral("a\tb"),
                               QStringLiteral("x\ny"),           QStringLiteral("שלום abc")};
    struct Style {
        int size;
        bool bold, italic, underline;
        QColor colour;
    };
    const Style styles[] = {{0, false, false, false, Qt::black},
                            {9, true, false, false, QColor(0x07, 0x00, 0xC1)},
                            {11, false, true, false, QColor(200, 0, 0, 120)},
                            {16, true, true, true, Qt::darkGreen},
                            {7, false, false, false, Qt::black}};
    struct Placing {
        const char *name;
        QTransform transform;
    };
    const Placing placings[] = {{"plain", {}}, {"shifted", QTransform::fromTranslate(3, -2)},
                                {"turned", QTransform().rotate(4)}};
    for (const Placing &placing : placings) {
        const auto paint = [&](bool own, int round) {
            QImage image(520, 520, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setTransform(placing.transform);
            plat::Graphics g(painter, image.width(), image.height());
            int y = 14;
            for (int pass = 0; pass <= round; ++pass)
                for (const Style &s : styles) {
                    g.setTextStyle(QStringLiteral("Tahoma"), s.size, s.bold, s.italic, s.underline);
                    g.setForeColor(s.colour);
                    for (const QString &text : texts) {
                        if (own) {
                            painter.setFont(g.font());
                            painter.setPen(s.colour);
                            painter.drawText(5 + pass, y, text);
                        } else {
                            g.DrawString(text, 5 + pass, y);
                        }
                        y += 12;
                    }
                }
            return image;
        };
        // The second round draws every text again from what the first kept.
        EXPECT_EQ(paint(false, 1), paint(true, 1)) << placing.name;
    }
}

// Lines drawn as a set paint exactly what drawing them one by one does:
// slanted and straight ones mixed, a see-through colour where they cross,
// a thick pen, a shifted painter and smoothed edges.
TEST(Graphics, LinesDrawnAtOnceMatchOneByOne)
{
    std::vector<QLine> lines;
    for (int i = 0; i < 30; ++i)
        lines.emplace_back(3 * i, 40 + (i * 29) % 30, 3 * (i + 1), 40 + ((i + 1) * 29) % 30);
    lines.emplace_back(10, 5, 10, 70);
    lines.emplace_back(5, 20, 110, 20);
    lines.emplace_back(110, 75, 2, 2);
    lines.emplace_back(50, 50, 50, 50);
    struct Case {
        const char *name;
        QColor colour;
        int pen;
        QPoint shift;
        bool smooth;
    };
    const Case cases[] = {
        {"thin", QColor(0x07, 0x00, 0xC1), 1, {}, false},
        {"see-through", QColor(200, 0, 0, 100), 1, {}, false},
        {"thick", Qt::darkGreen, 3, {}, false},
        {"shifted", Qt::black, 1, {4, -3}, false},
        {"smoothed", QColor(0, 0, 200, 160), 1, {}, true},
    };
    for (const Case &c : cases) {
        const auto paint = [&c, &lines](bool atOnce) {
            return draw([&](plat::Graphics &g) {
                g.painter().translate(c.shift);
                g.painter().setRenderHint(QPainter::Antialiasing, c.smooth);
                g.setForeColor(c.colour);
                g.setPenWidth(c.pen);
                if (atOnce)
                    g.DrawLines(lines);
                else
                    for (const QLine &l : lines)
                        g.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
            });
        };
        EXPECT_EQ(paint(true), paint(false)) << c.name;
    }
}

// A kept picture copied over the parts a drawing makes opaque shows what
// the drawing itself does there, on images of either kind and on a shifted
// painter; a changed key draws the picture afresh; a scaled painter or a
// device other than an image takes no copy.
TEST(Graphics, KeptDrawingsCopyWhatDrawingGives)
{
    const auto boxes = [](int shift) {
        return [shift](plat::Graphics &g) {
            g.setForeColor(Qt::white);
            g.FillRoundRect(0, 0, 120, 80, 8, 8);
            g.setForeColor(Qt::black);
            g.DrawRoundRect(0, 0, 120, 80, 8, 8);
            for (int i = 0; i < 3; ++i) {
                g.setForeColor(QColor(0xFF, 0xFF, 0xEE));
                g.FillRoundRect(10 + shift + 35 * i, 20, 30, 19, 8, 8);
                g.setForeColor(Qt::black);
                g.DrawRoundRect(10 + shift + 35 * i, 20, 30, 19, 8, 8);
            }
        };
    };
    // The outer box makes all but its rounded corners opaque.
    const std::vector<QRect> inside = {{6, 0, 108, 6}, {0, 6, 120, 68}, {6, 74, 108, 6}};
    plat::Graphics::KeptDrawing kept;
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (int shift : {0, 4})
            for (QPoint offset : {QPoint(), QPoint(3, 2)}) {
                const auto paint = [&](bool copy) {
                    QImage image(130, 90, format);
                    image.fill(QColor(0xC0, 0x60, 0x20));
                    QPainter painter(&image);
                    painter.translate(offset);
                    plat::Graphics g(painter, 120, 80);
                    if (copy) {
                        boxes(0)(g); // the corners, as the caller draws them
                        EXPECT_TRUE(g.DrawKept(kept, QByteArray::number(shift), inside, boxes(shift)));
                    } else {
                        boxes(shift)(g);
                    }
                    painter.end();
                    return image;
                };
                EXPECT_EQ(paint(true), paint(false)) << format << ' ' << shift << ' ' << offset.x();
                EXPECT_EQ(kept.picture.format(), format);
            }
    QImage image(130, 90, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(2, 2);
    plat::Graphics scaled(painter, 120, 80);
    EXPECT_FALSE(scaled.DrawKept(kept, "0", inside, boxes(0)));
}
