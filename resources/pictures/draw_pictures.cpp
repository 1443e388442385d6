// Draws the program's pictures into PNG files in the current folder. The
// artwork is ours, made from simple shapes; run it again after a change, in
// this folder:
//   g++ -std=c++20 -fPIC draw_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw
//   QT_QPA_PLATFORM=offscreen ./draw
// The large pictures the start reads are then stored again by
// scripts/unfilter-png (python3), two folders up from here; a build may name
// another path (UNFILTER_PNG).
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <cstdio>
#include <cstdlib>
#include <functional>

#ifndef UNFILTER_PNG
// The path is taken from the folder the program runs in, not from where this source lies. A build
// that sets its own value must define it with the quotes, since it is used as a string literal.
#define UNFILTER_PNG "../../scripts/unfilter-png"
#endif

namespace {

// Sizes are in pixels, not points, so the text fills the same part of a picture whatever
// resolution the platform reports.
QFont font(int px, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Every picture passes through here: a canvas is filled with the background, draw paints on it
// with antialiasing on, and the result goes to name.png in the current folder. The drawing is done
// in 32-bit colour with alpha even when another stored format is asked for.
void save(const QString &name, int w, int h, const std::function<void(QPainter &)> &draw,
          QColor background = Qt::transparent, QImage::Format stored = QImage::Format_ARGB32)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter has to let go of the image before its pixels are converted and written.
    p.end();
    img.convertToFormat(stored).save(name + QStringLiteral(".png"));
}

// A picture the start reads and waits for, written once more with its rows
// unfiltered at the fastest deflate level: the same pixels, read several
// times faster. Ends the drawing when that fails, so no slow copy is left
// in its place unnoticed.
void storeForSpeed(const QString &name)
{
    // The PNG must already have been written by save(), because the script gets the same file as
    // input and output and replaces it in place.
    const QString script = QStringLiteral(UNFILTER_PNG);
    const QString file = name + QStringLiteral(".png");
    QProcess unfilter;
    // What the script prints goes straight to this program's own output, so its error text shows
    // beside the message below.
    unfilter.setProcessChannelMode(QProcess::ForwardedChannels);
    unfilter.start(script, {file, file});
    // Without a time limit, the wait returns false when the script could not be started at all.
    // The other two tests catch a script that crashed and one that ended with a status other than
    // 0.
    if (!unfilter.waitForFinished(-1) || unfilter.exitStatus() != QProcess::NormalExit
        || unfilter.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s did not run to its end (%s)\n", qPrintable(file),
                     qPrintable(script), qPrintable(unfilter.errorString()));
        // Files written before this point stay. If splashpage.png fails here, the toolbar icons
        // are already on disk, while the logos and later pictures are not drawn in this run.
        std::exit(1);
    }
}

// A mask: black where the picture shows, white where it is transparent,
// kept as greys (a quarter of the bytes to read at every start).
void saveMask(const QString &name, int w, int h, const std::function<void(QPainter &)> &shape)
{
    // The shape sets just the geometry; pen and brush are ready when it runs. The white background
    // is needed because the grey format has no alpha to tell outside from inside. Antialiased
    // edges become greys in between.
    save(name, w, h, [&](QPainter &p) {
        // An outline would push the black beyond the shape by half the pen's width.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        shape(p);
    }, Qt::white, QImage::Format_Grayscale8);
}

void disc(QPainter &p) { p.drawEllipse(QRectF(2, 2, 28, 28)); }
// Drawn with the painter's current pen and brush, so the same outline serves as the coloured tile
// in tileBase and as the black area of a mask. On a 32-pixel canvas it leaves a margin of 2 pixels
// on each side.
void roundTile(QPainter &p) { p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6); }

// Leaves its pen and gradient brush set on the painter. An icon that draws more on top must set
// its own pen, and its own brush where a shape should not take the tile's gradient.
void tileBase(QPainter &p, QColor c)
{
    // The gradient runs down the canvas from a lighter to a darker shade of c. For the grey 150 of
    // the remove icon it goes from 150 x 1.5 = 225 to 150 / 1.2 = 125.
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(120));
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(g);
    roundTile(p);
}

void button(const QString &name, int w, int h, QColor c, const QString &label)
{
    save(name, w, h, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, h);
        // For the pale colours used here this gives white: lighter() takes what exceeds full
        // brightness off the saturation. With (200, 215, 235), 235 x 1.6 = 376 is 121 over 255,
        // more than the saturation of about 38, so no colour is left at the top.
        g.setColorAt(0, c.lighter(160));
        g.setColorAt(1, c);
        p.setPen(QPen(c.darker(150), 1));
        p.setBrush(g);
        // The half-pixel inset puts the 1-pixel outline on whole pixels. At a width of 60 the
        // line's centre runs from 0.5 to 59.5 and its ink covers 0 to 60, so nothing is cut off at
        // the edge.
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        p.setPen(Qt::black);
        p.setFont(font(11, true));
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, label);
    });
}

void globe(QPainter &p, int s, QColor sea)
{
    // The light spot sits up and left of the middle: for s = 16 its centre is at 5.6, 5.6, and the
    // plain sea colour is reached 11.2 pixels away.
    QRadialGradient g(s * 0.35, s * 0.35, s * 0.7);
    g.setColorAt(0, sea.lighter(170));
    g.setColorAt(1, sea);
    p.setPen(QPen(sea.darker(160), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    // Half-transparent white lets the shaded sea show through the meridian and the equator.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.3, 0.5, s * 0.4, s - 1));
    p.drawLine(QPointF(0.5, s / 2.0), QPointF(s - 0.5, s / 2.0));
}

// Draws two axes along the left and bottom of r and a price line placed by fractions of its size.
// Pen widths are fixed, so the strokes look heavier in a small r.
void chartArt(QPainter &p, QRectF r)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    QPainterPath line;
    // Heights are taken up from the bottom because y grows downwards. In the splash's rectangle
    // (40, 90, 190 x 90) the bottom is 180, so the line starts at 42, 162 and its peak, at 0.75
    // and 0.8, lies at 182.5, 108.
    line.moveTo(r.left() + 2, r.bottom() - r.height() * 0.2);
    line.lineTo(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.5);
    line.lineTo(r.left() + r.width() * 0.5, r.bottom() - r.height() * 0.35);
    line.lineTo(r.left() + r.width() * 0.75, r.bottom() - r.height() * 0.8);
    line.lineTo(r.right() - 2, r.bottom() - r.height() * 0.65);
    p.setPen(QPen(QColor(20, 120, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills the open path with the current brush. The callers leave the brush of
    // their background set, so that fill blends in; another brush would show as a coloured area
    // under the line.
    p.drawPath(line);
}

// The brushed-metal background: a tile of 200 x 160 lines, repeated from
// the top left over the calendar's 188 x 176 (its rows from 160 on start
// the tile again).
void metal(const QString &name, int w, int h)
{
    constexpr int tileW = 200, tileH = 160;
    QImage tile(tileW, tileH, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    {
        // The inner block ends this painter before the tile is drawn into the picture below.
        QPainter p(&tile);
        p.setRenderHint(QPainter::Antialiasing);
        for (int y = 0; y < tileH; ++y) {
            // Greys run from 189 to 211. Steps of 7 modulo 23 scatter them, so neighbouring lines
            // differ: rows 0 to 4 get 189, 196, 203, 210 and 194. The pattern repeats after 23
            // rows.
            const int v = 200 + ((y * 7) % 23) - 11;
            p.setPen(QColor(v, v, v + 4));
            p.drawLine(0, y, tileW, y);
        }
    }
    save(name, w, h, [&](QPainter &p) {
        // Copies the tile's pixels with their alpha as they are, instead of blending them with the
        // canvas.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // At 188 x 176 this draws two tiles, at y 0 and y 160. The painter cuts off the last 12
        // columns of both and all but 16 rows of the second.
        for (int y = 0; y < h; y += tileH)
            for (int x = 0; x < w; x += tileW)
                p.drawImage(x, y, tile);
    });
}

void drawAll()
{
    // Toolbar icons and their masks.
    save(QStringLiteral("close"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(200, 40, 40));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 10, 22, 22);
        p.drawLine(22, 10, 10, 22);
    });
    saveMask(QStringLiteral("toolMask"), 32, 32, roundTile);
    save(QStringLiteral("save"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(40, 90, 190));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(9, 6, 14, 9);
        p.setBrush(QColor(30, 50, 110));
        p.drawRect(11, 19, 10, 8);
    });
    saveMask(QStringLiteral("savemask"), 32, 32, roundTile);
    save(QStringLiteral("clear"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(230, 180, 60));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9, 9, 14, 14));
        p.drawLine(11, 21, 21, 11);
    });
    saveMask(QStringLiteral("clearmask"), 32, 32, roundTile);
    save(QStringLiteral("edit"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(90, 160, 90));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 22, 22, 10);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        // A short dark stroke carries the white diagonal on to the lower left, as the pencil's
        // tip.
        p.drawLine(8, 24, 10, 22);
    });
    saveMask(QStringLiteral("editmask"), 32, 32, roundTile);
    save(QStringLiteral("remove"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(150, 150, 150));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 16, 23, 16);
    });
    saveMask(QStringLiteral("removemask"), 32, 32, disc);
    save(QStringLiteral("Asave"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(150, 110, 60));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 16, 17, 16);
        // The tile's brush is still set and its gradient is fixed to the canvas, not to the shape.
        // The box is therefore filled with the shades already behind it and looks like a bare
        // outline.
        p.drawRect(18, 10, 6, 12);
    });
    save(QStringLiteral("ARsave"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(120, 90, 170));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(10, 10, 12, 12);
        p.drawLine(10, 14, 22, 14);
    });
    save(QStringLiteral("fetch"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(30, 140, 170));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(16, 8, 16, 23);
        p.drawLine(10, 17, 16, 23);
        p.drawLine(22, 17, 16, 23);
    });
    saveMask(QStringLiteral("fetchmask"), 32, 32, roundTile);
    save(QStringLiteral("mirror"), 32, 32, [](QPainter &p) {
        tileBase(p, QColor(100, 100, 160));
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(8, 9, 7, 14);
        p.drawRect(17, 9, 7, 14);
    });
    saveMask(QStringLiteral("mirrormask"), 32, 32, roundTile);
    auto xmlIcon = [](bool in) {
        // The choice is captured by value, because the outer call has returned by the time the
        // picture is painted.
        return [in](QPainter &p) {
            tileBase(p, in ? QColor(60, 150, 110) : QColor(170, 90, 60));
            p.setPen(Qt::white);
            p.setFont(font(10, true));
            p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("XML"));
        };
    };
    save(QStringLiteral("xmlch"), 32, 32, xmlIcon(false));
    save(QStringLiteral("xmlchin"), 32, 32, xmlIcon(true));
    saveMask(QStringLiteral("xmlchinmask"), 32, 32, roundTile);
    save(QStringLiteral("flag"), 20, 14, [](QPainter &p) {
        p.fillRect(0, 0, 20, 14, QColor(210, 30, 40));
        // Painted after the red, which covers the whole canvas, so the white band replaces its top
        // 4 rows.
        p.fillRect(0, 0, 20, 4, Qt::white);
    });
    saveMask(QStringLiteral("flagmask"), 20, 14, [](QPainter &p) { p.drawRect(0, 0, 20, 14); });

    // The splash artwork and its outline.
    auto splashShape = [](QPainter &p) { p.drawRoundedRect(QRectF(0, 0, 542, 293), 28, 28); };
    save(QStringLiteral("splashpage"), 542, 293, [&](QPainter &p) {
        QLinearGradient g(0, 0, 0, 293);
        g.setColorAt(0, QColor(235, 242, 250));
        g.setColorAt(1, QColor(190, 210, 235));
        p.setPen(QPen(QColor(60, 90, 140), 2));
        p.setBrush(g);
        // Inset by 1 for a pen 2 wide: the outline's outer edge falls on 0 and 542, the same
        // extent as the mask's shape.
        p.drawRoundedRect(QRectF(1, 1, 540, 291), 28, 28);
        p.setPen(QColor(20, 50, 110));
        p.setFont(font(40, true, true));
        p.drawText(QRect(30, 18, 400, 60), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Brackwell"));
        chartArt(p, QRectF(40, 90, 190, 90));
    }, Qt::transparent);
    saveMask(QStringLiteral("splashpagemask"), 542, 293, splashShape);
    // Both files have to be saved before these two calls, which rewrite them in place.
    storeForSpeed(QStringLiteral("splashpage"));
    storeForSpeed(QStringLiteral("splashpagemask"));

    // Credit logos: our own drawings.
    // The about box's "Powered by" label covers this logo's right part
    // from x 49: the drawing keeps to the left of it.
    save(QStringLiteral("valentina_logo"), 81, 54, [](QPainter &p) {
        p.setPen(QPen(QColor(0, 58, 140), 2));
        p.setBrush(QColor(200, 220, 245));
        // The body ends at x 44, or 45 with half the pen, and so stays clear of the label at 49.
        p.drawRect(QRectF(4, 12, 40, 30));
        p.drawEllipse(QRectF(4, 6, 40, 12));
        // Angles are in sixteenths of a degree, counterclockwise from the right. Starting at 180
        // degrees for another 180 gives the lower half, the front rim of a drum whose top is the
        // ellipse above.
        p.drawArc(QRectF(4, 36, 40, 12), 180 * 16, 180 * 16);
    });
    save(QStringLiteral("mbs"), 70, 68, [](QPainter &p) {
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(10, 10, 50, 48), 8, 8);
        p.setFont(font(20, true));
        p.drawText(QRect(10, 10, 50, 48), Qt::AlignCenter, QStringLiteral("+"));
    });
    save(QStringLiteral("helplogic"), 165, 31, [](QPainter &p) {
        p.setPen(QColor(0, 58, 140));
        p.setFont(font(14, true, true));
        p.drawText(QRect(0, 0, 165, 31), Qt::AlignCenter, QStringLiteral("? help"));
    });
    save(QStringLiteral("graphB"), 68, 68, [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1, 1, 66, 66), 10, 10);
        chartArt(p, QRectF(10, 10, 48, 46));
    });

    // Globes, question marks and menu icons.
    save(QStringLiteral("Globesm"), 16, 16, [](QPainter &p) { globe(p, 16, QColor(40, 110, 200)); });
    save(QStringLiteral("GlobesmF"), 16, 16, [](QPainter &p) { globe(p, 16, QColor(150, 150, 150)); });
    save(QStringLiteral("GlobesmMnu"), 16, 16, [](QPainter &p) { globe(p, 16, QColor(40, 110, 200)); });
    auto questionArt = [](int s) {
        return [s](QPainter &p) {
            p.setPen(QPen(QColor(0, 58, 140), 1));
            p.setBrush(QColor(220, 232, 250));
            p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
            // Whole-number arithmetic gives a letter of 18 pixels for the 24-pixel icon and 12 for
            // the 16-pixel one.
            p.setFont(font(s * 3 / 4, true));
            p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
        };
    };
    save(QStringLiteral("question"), 24, 24, questionArt(24));
    save(QStringLiteral("questionMenu"), 16, 16, questionArt(16));

    // Button faces of the notes and table windows, Esc buttons.
    button(QStringLiteral("nbdateall"), 60, 22, QColor(200, 215, 235), QStringLiteral("Date"));
    button(QStringLiteral("nbsaveall"), 60, 22, QColor(200, 215, 235), QStringLiteral("Save"));
    button(QStringLiteral("nbsavenoteall"), 60, 22, QColor(240, 200, 120), QStringLiteral("Save"));
    button(QStringLiteral("nbremoveall"), 60, 22, QColor(200, 215, 235), QStringLiteral("Remove"));
    button(QStringLiteral("tbprevall"), 60, 22, QColor(200, 215, 235), QStringLiteral("<"));
    button(QStringLiteral("tbnextall"), 60, 22, QColor(200, 215, 235), QStringLiteral(">"));
    button(QStringLiteral("tbremoveall"), 60, 22, QColor(200, 215, 235), QStringLiteral("Remove"));
    button(QStringLiteral("escall"), 40, 22, QColor(225, 225, 225), QStringLiteral("esc"));
    button(QStringLiteral("esclarge"), 60, 30, QColor(225, 225, 225), QStringLiteral("esc"));

    // Titles, backgrounds and panels.
    // The title canvas of the preferences window is 292 x 31 and draws the
    // title from x 36.
    save(QStringLiteral("preftitle"), 256, 31, [](QPainter &p) {
        p.setPen(QColor(20, 50, 110));
        p.setFont(font(20, true, true));
        p.drawText(QRect(0, 0, 256, 31), Qt::AlignCenter, QStringLiteral("Preferences"));
    });
    save(QStringLiteral("closeicons"), 60, 20, [](QPainter &p) {
        const QColor c[3] = {QColor(230, 80, 70), QColor(240, 190, 60), QColor(90, 190, 80)};
        for (int i = 0; i < 3; ++i) {
            p.setPen(c[i].darker(140));
            p.setBrush(c[i]);
            // The circles start at x 4, 22 and 40, each 12 wide with a gap of 6, and end at 52 on
            // the 60-pixel canvas.
            p.drawEllipse(QRectF(4 + i * 18, 4, 12, 12));
        }
    });
    // The sample offer's banner fills its canvas, 306 x 32.
    save(QStringLiteral("sample"), 306, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(60, 90, 140), 1));
        p.setBrush(QColor(235, 242, 250));
        p.drawRoundedRect(QRectF(0.5, 0.5, 305, 31), 8, 8);
        chartArt(p, QRectF(10, 5, 56, 21));
        p.setPen(QColor(20, 50, 110));
        p.setFont(font(15, true));
        // The text starts 10 pixels after the chart, which ends at x 66, and its box stops at 300,
        // short of the rounded right end.
        p.drawText(QRect(76, 0, 224, 32), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Sample Portfolio"));
    });
    // The fetch panel's logo: centred on the panel, 90 pixels wide, beside
    // the quote detail box.
    save(QStringLiteral("dunmorrowarch"), 90, 45, [](QPainter &p) {
        p.setPen(QPen(QColor(120, 130, 150), 3));
        p.setBrush(Qt::NoBrush);
        // The upper half of an ellipse centred at y 39. Its ends, at x 6 and 84, meet the two
        // short legs drawn next. The lower half would pass the canvas's bottom at 45, but is not
        // drawn.
        p.drawArc(QRectF(6, 4, 78, 70), 0, 180 * 16);
        p.drawLine(QPointF(6, 39), QPointF(6, 44));
        p.drawLine(QPointF(84, 39), QPointF(84, 44));
        p.setPen(QColor(90, 100, 125));
        p.setFont(font(12, true));
        p.drawText(QRect(8, 22, 74, 20), Qt::AlignCenter, QStringLiteral("Brackwell"));
    });
    metal(QStringLiteral("calMetalbgd"), 188, 176);
    metal(QStringLiteral("metalbgd"), 188, 176);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before fonts can be used, so it must exist before the first
    // picture with text is drawn.
    QGuiApplication app(argc, argv);
    drawAll();
    // Reached only when both splash files were stored again; a failure there has already ended the
    // program with status 1.
    return 0;
}
