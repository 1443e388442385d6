#pragma once
// The fetch panel at its design size (747 x 86) over the update list, with a
// solid test picture of each button's size in buttonpic, the network up, one
// fetched equity row checked (so every button is usable), and helpers that
// read the grabbed panel: a picture's look, the ink of a text, and where a
// text drawn alone in the panel's font would put its ink.

#include "FetchListFixture.h"

#include "app/Pictures.h"
#include "app/Reachability.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"

#include <QProgressBar>

class FetchPanelTest : public FetchListTest {
protected:
    struct Pic {
        int element;        // in buttonpic
        QSize size;
        QPoint withCaptions, iconsOnly;
        const char *line1, *line2;
        QPoint caption;     // left edge and first baseline of the painted caption
        QColor colour;
    };
    // Auto Fetch, Fetch History, All Equities, Canadian, American,
    // Australian, British, with the places the panel gives them.
    static const std::array<Pic, 7> &pics()
    {
        static const std::array<Pic, 7> all = {{
            {0, {21, 21}, {4, 4}, {4, 4}, "Auto", "Fetch", {29, 12}, QColor(200, 0, 0)},
            {1, {21, 21}, {4, 32}, {4, 32}, "Fetch", "History", {29, 40}, QColor(0, 160, 0)},
            {2, {21, 21}, {4, 60}, {4, 60}, "All", "Equities", {29, 68}, QColor(0, 0, 200)},
            {3, {22, 21}, {84, 4}, {30, 4}, "Canadian", "Equities", {110, 12}, QColor(220, 120, 0)},
            {4, {22, 21}, {84, 32}, {30, 32}, "American", "Equities", {110, 40}, QColor(150, 0, 150)},
            {5, {22, 21}, {84, 60}, {30, 60}, "Australian", "Equities", {110, 68}, QColor(0, 140, 140)},
            {18, {22, 21}, {174, 4}, {56, 4}, "British", "Equities", {200, 12}, QColor(140, 70, 20)},
        }};
        return all;
    }
    enum Look { Absent, Normal, Pressed, Disabled };

    void SetUp() override
    {
        FetchListTest::SetUp();
        Reachability::setTestNetworkUp(true);
        for (const Pic &p : pics()) {
            QImage pic(p.size, QImage::Format_ARGB32);
            pic.fill(p.colour);
            globalStuff::buttonpic[size_t(p.element)] = pic;
        }
        globalStuff::captionSet = QStringLiteral("1");
        w->fetchBkgrnd->resize(747, 86);
        quote(QStringLiteral("EDT"));
        globalStuff::countRecords = {5};
    }
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        FetchListTest::TearDown();
    }
    static void compactScreen() { plat::SetTestScreens({QRect(0, 0, 1024, 768)}, {}); }

    QImage panel() const { return w->fetchBkgrnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static QPoint at(const Pic &p) { return globalStuff::captionSet == QStringLiteral("1") ? p.withCaptions : p.iconsOnly; }

    // The look of a picture from its centre: its own colour, darker
    // (pressed), paler (disabled), or not there.
    static Look lookOf(const QImage &img, const Pic &p)
    {
        const QColor c = img.pixelColor(at(p) + QPoint(p.size.width() / 2, p.size.height() / 2));
        if (c == p.colour)
            return Normal;
        const int hue = p.colour.hsvHue(), d = std::abs(c.hsvHue() - hue);
        if (c.hsvSaturation() < 20 || std::min(d, 360 - d) > 20)
            return Absent;
        return c.value() < p.colour.value() ? Pressed : Disabled;
    }
    // A normal picture's first and last row and column lie exactly where
    // the picture was placed.
    static void expectEdges(const QImage &img, const Pic &p)
    {
        const QPoint o = at(p);
        const int w = p.size.width(), h = p.size.height();
        for (const QPoint in : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
            EXPECT_EQ(img.pixelColor(o + in), p.colour) << p.line1 << " inside at " << in.x() << "," << in.y();
        for (const QPoint out : {QPoint(-1, h / 2), QPoint(w, h / 2), QPoint(w / 2, -1), QPoint(w / 2, h)})
            EXPECT_NE(img.pixelColor(o + out), p.colour) << p.line1 << " outside at " << out.x() << "," << out.y();
    }

    // The box of the pixels darker than `limit` (lightness) within r.
    static QRect ink(const QImage &img, const QRect &r, int limit = 200)
    {
        QRect box;
        for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
                if (img.pixelColor(x, y).lightness() < limit)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // The darkest lightness within r.
    static int darkest(const QImage &img, const QRect &r)
    {
        int least = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                least = std::min(least, img.pixelColor(x, y).lightness());
        return least;
    }
    // Where the ink of a text drawn alone at (x, baseline y) lies, on the
    // background it has in the panel (the smoothed edges of a text on a
    // stripe are darker than on white).
    static QRect textInk(const QString &text, int x, int y, int size, bool bold = false,
                         const QColor &colour = Qt::black, const QColor &background = Qt::white)
    {
        QImage img(800, 100, QImage::Format_RGB32);
        img.fill(background);
        {
            QPainter p(&img);
            plat::Graphics g(p, img.width(), img.height());
            g.setTextSize(size);
            g.setBold(bold);
            g.setForeColor(colour);
            g.DrawString(text, x, y);
        }
        return ink(img, img.rect());
    }
    // The text's ink in the panel is where it would be drawn alone: on its
    // rows, nothing else dark within two pixels left or right of it (a text
    // one pixel too high or too low loses a row of its box).
    static void expectText(const QImage &img, const QString &text, int x, int y, int size, bool bold = false,
                           const QColor &colour = Qt::black, const QColor &background = Qt::white)
    {
        const QRect expected = textInk(text, x, y, size, bold, colour, background);
        ASSERT_FALSE(expected.isNull()) << text.toStdString();
        EXPECT_EQ(ink(img, expected.adjusted(-2, 0, 2, 0)), expected) << text.toStdString() << " at " << x;
    }
};
