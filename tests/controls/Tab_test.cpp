/*
 * Checks how a Tab measures and paints itself by drawing it into an image in memory and reading
 * pixels back. A tab is set up, measured and drawn, in that order, because measuring may pad the
 * label and stores the width that the pixel positions are worked out from. Cases are mostly tables
 * run in a loop with a new Tab for each row, so nothing carries over between them; the last test
 * instead draws one Tab again and again on purpose. Where a position depends on the text, it is
 * computed from the measured text width, so it follows the font in use.
 */
#include "TabMeasure.h"
#include "controls/Tab.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Draws into a white picture 24 pixels high, as the strip's buffer is.
QImage drawTab(Tab &tab, int x, bool separator, bool first, bool last, int width = 200,
    const std::function<void(plat::Graphics &)> &after = {})
{
    QImage image(width, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::Graphics g(painter, width, 24);
    // Measured before the draw because callers read labelMinWidth afterwards to find the tab's
    // right edge.
    tabmeasure::minWidth(tab);
    tab.draw(g, x, 16, separator, first, last);
    if (after)
        after(g);
    return image;
}

// The tolerance is a total over the three channels, not a limit for each: differences of 20, 10
// and 10 just pass at 40. Alpha is not compared.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
        <= tolerance;
}

// QColor takes a QRgb as opaque whatever its top byte holds, so this compares equal to an opaque
// pixel read from an image.
const QColor kSelected(QRgb(0x3C7EEC));

} // namespace

TEST(Tab, NewTabHoldsItsArgumentsAndDefaults)
{
    Tab tab(QStringLiteral("ABC"), QStringLiteral("20070101.101010"), QStringLiteral("ABC Holdings"));
    EXPECT_EQ(tab.labelID.toString(), QStringLiteral("20070101.101010"));
    EXPECT_EQ(tab.labelContent.toString(), QStringLiteral("ABC Holdings"));
    EXPECT_EQ(tab.labelFont, QStringLiteral("System"));
    EXPECT_EQ(tab.labelIndex, -1);
    EXPECT_EQ(tab.labelBackgroundColor(), QColor(Qt::white));
    EXPECT_EQ(tab.labelColor(), QColor(Qt::black));
    tab.activate();
    EXPECT_EQ(tab.labelBackgroundColor(), kSelected);
    EXPECT_EQ(tab.labelColor(), QColor(QRgb(0xFFF72A)));
    tab.deactivate();
    EXPECT_FALSE(tab.labelActive);
}

TEST(Tab, MinWidthPadsShortLabelsAndCountsTheExtras)
{
    struct Case {
        QString label, stored;
        bool close, hook;
        int hookChoice, extra;
    };
    // Labels of fewer than three characters get a space at each end, so "A" is stored as " A " and
    // an empty label as two spaces. A close box adds 12 to the width and a hook 16, so the last
    // row, with both, expects 28.
    const Case cases[] = {
        {QStringLiteral("ABC"), QStringLiteral("ABC"), false, false, 0, 0},
        {QStringLiteral("A"), QStringLiteral(" A "), false, false, 0, 0},
        {QStringLiteral("AB"), QStringLiteral(" AB "), true, false, 0, 12},
        {QString(), QStringLiteral("  "), false, true, 1, 16},
        {QStringLiteral("Word"), QStringLiteral("Word"), true, true, 3, 28},
    };
    for (const Case &c : cases) {
        Tab tab(c.label, {}, {});
        tab.labelSize = 12;
        tab.labelClose = c.close;
        tab.labelHook = c.hook;
        tab.labelHookChoice = c.hookChoice;
        const int width = tabmeasure::minWidth(tab);
        EXPECT_EQ(tab.label, c.stored) << c.label.toStdString();
        // The stored label is measured, not the one passed in, because the padding spaces count
        // towards the width.
        EXPECT_EQ(width, 12 + tabmeasure::textWidth(c.stored, 12, false) + c.extra) << c.label.toStdString();
        EXPECT_EQ(tab.labelMinWidth, width);
    }
    // An empty label grows once more and then stays.
    Tab empty(QString(), {}, {});
    // Measuring an empty label twice does not give the same result: the first call leaves two
    // spaces, still a short label, and the second makes it four. From there the length is stable.
    tabmeasure::minWidth(empty);
    tabmeasure::minWidth(empty);
    EXPECT_EQ(empty.label, QStringLiteral("    "));
    tabmeasure::minWidth(empty);
    EXPECT_EQ(empty.label, QStringLiteral("    "));
}

TEST(Tab, BoldLabelsAreMeasuredBold)
{
    Tab tab(QStringLiteral("Wide Label"), {}, {});
    tab.labelSize = 12;
    tab.labelBold = true;
    EXPECT_EQ(tabmeasure::minWidth(tab), 12 + tabmeasure::textWidth(QStringLiteral("Wide Label"), 12, true));
}

TEST(Tab, CornersAreRoundOnlyAtTheEndsOfTheShownRow)
{
    // Corner pixel (x, 0) of a selected tab: white where the corner is round.
    struct Case {
        bool first, last, leftRound, rightRound;
    };
    const Case cases[] = {
        {true, true, true, true}, {true, false, true, false}, {false, true, false, true}, {false, false, false, false}};
    for (const Case &c : cases) {
        Tab tab(QStringLiteral("Corner"), {}, {});
        tab.labelSize = 12;
        tab.activate();
        const QImage image = drawTab(tab, 10, false, c.first, c.last);
        // The tab's last column, counted inclusively: a width of 50 starting at 10 ends at 59.
        const int right = 10 + tab.labelMinWidth - 1;
        EXPECT_EQ(image.pixelColor(10, 0) == QColor(Qt::white), c.leftRound) << c.first << c.last;
        EXPECT_EQ(image.pixelColor(right, 0) == QColor(Qt::white), c.rightRound) << c.first << c.last;
        EXPECT_EQ(image.pixelColor(10 + tab.labelMinWidth / 2, 2), kSelected);
        // The bottom row is left to the strip.
        EXPECT_EQ(image.pixelColor(10 + tab.labelMinWidth / 2, 23), QColor(Qt::white));
    }
}

TEST(Tab, SelectedTabAtSizeElevenIsDrawnBold)
{
    // The label's rightmost ink lies further right when drawn bold.
    auto inkRight = [](Tab &tab) {
        const QImage image = drawTab(tab, 0, false, true, true);
        int right = -1;
        // Stops before row 23, the bottom row that the tab does not paint. The wide tolerance of
        // 90 lets smoothed glyph edges count as ink, and -1 is returned when nothing matches.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (near(image.pixelColor(x, y), tab.labelColor(), 90))
                    right = std::max(right, x);
        return right;
    };
    const QString text = QStringLiteral("MMMMMMMM");
    struct Case {
        int size;
        bool selected, labelBold, sameBackgrounds, bold;
    };
    // The third row shows that labelBold alone does not make the drawing bold. The fourth is not
    // selected, yet is expected bold because its background equals the selected one: the colour
    // decides, not labelActive.
    const Case cases[] = {
        {11, true, false, false, true},
        {11, false, false, false, false},
        {12, true, true, false, false},
        {11, false, false, true, true},
    };
    for (const Case &c : cases) {
        Tab tab(text, {}, {});
        tab.labelSize = c.size;
        tab.labelBold = c.labelBold;
        tab.labelActive = c.selected;
        if (c.sameBackgrounds)
            tab.labelBackgroundDefaultColor = tab.labelSelectedBackgroundColor;
        // A regular twin to compare with. It copies the label and background colours that the tab
        // shows in its present state, so both ink searches look for the same colour on the same
        // ground; this has to come after the tab's own settings.
        Tab plain(text, {}, {});
        plain.labelSize = c.size;
        plain.labelSelectedBackgroundColor = QColor(1, 2, 3); // never matches: drawn regular
        plain.labelActive = false;
        plain.labelInactiveColor = tab.labelColor();
        plain.labelBackgroundDefaultColor = tab.labelBackgroundColor();
        // Eight wide letters add up the small gain of each bold glyph, so bold shows as a positive
        // difference.
        const int grow = inkRight(tab) - inkRight(plain);
        EXPECT_EQ(grow > 0, c.bold) << c.size << c.selected << c.labelBold << c.sameBackgrounds;
    }
}

TEST(Tab, HookIconsDrawTheirColoursAndTheLabelMovesRight)
{
    struct Case {
        int choice;
        bool hilite;
        QRgb colour; // a colour only that icon has
        QPoint probe; // from (labelLeftEdge at the icon, middle)
    };
    const Case cases[] = {
        {0, true, 0xF30D1A, {6, -3}},
        {0, false, 0xF6ADA8, {6, -3}},
        {1, true, 0x28FD4A, {10, -4}},
        {1, false, 0xC3FFD0, {10, -4}},
        {1, false, 0xFFF63E, {3, 3}},
        {2, true, 0x7D4F28, {5, 0}},
        {2, false, 0xE7BB8B, {5, 0}},
    };
    for (const Case &c : cases) {
        Tab tab(QStringLiteral("Hooked"), {}, {});
        tab.labelSize = 12;
        tab.labelHook = true;
        tab.labelHookChoice = c.choice;
        tab.labelHookHilite = c.hilite;
        const QImage image = drawTab(tab, 20, false, false, false);
        // The tab starts at 20 and its icon at 24, and 12 is the middle of the 24 rows. Probe {10,
        // -4} therefore reads pixel (34, 8).
        EXPECT_TRUE(near(image.pixelColor(24 + c.probe.x(), 12 + c.probe.y()), QColor(c.colour), 60))
            << c.choice << c.hilite << image.pixelColor(24 + c.probe.x(), 12 + c.probe.y()).name().toStdString();
        EXPECT_EQ(tab.labelLeftEdge, 20 + 14);
    }
    // A star on the leftmost tab moves one pixel right; a note does not.
    Tab star(QStringLiteral("Hooked"), {}, {});
    star.labelHook = true;
    drawTab(star, 20, false, true, false);
    EXPECT_EQ(star.labelLeftEdge, 20 + 15);
    Tab note(QStringLiteral("Hooked"), {}, {});
    note.labelHook = true;
    note.labelHookChoice = 1;
    drawTab(note, 20, false, true, false);
    EXPECT_EQ(note.labelLeftEdge, 20 + 14);
    // Choice 3 draws no icon but keeps the room.
    Tab none(QStringLiteral("Hooked"), {}, {});
    none.labelHook = true;
    none.labelHookChoice = 3;
    const QImage image = drawTab(none, 20, false, false, false);
    // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 12 x 14 = 168 of
    // them.
    for (int x = 24; x < 36; ++x)
        for (int y = 5; y < 19; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(Tab, CloseBoxSitsRightOfTheLabelAndLightsBlack)
{
    for (bool hilite : {false, true}) {
        Tab tab(QStringLiteral("Close"), {}, {});
        tab.labelSize = 12;
        tab.labelClose = true;
        tab.labelCloseHilite = hilite;
        const QImage image = drawTab(tab, 10, false, false, false);
        // Has to use the same text, size and weight as the tab, since every probe below is offset
        // by it. With s = 30 the disc covers columns 50 to 61, and the probes read 52, 55, 48 and
        // 63.
        const int s = tabmeasure::textWidth(QStringLiteral("Close"), 12, false);
        // The disc spans x + s + 10 to x + s + 21 and rows 6 to 17, four
        // pixels after the label's end; its cross is white, its left part
        // the box colour, and the tab's background stands between it and
        // the label.
        const QColor disc = image.pixelColor(10 + s + 12, 11);
        EXPECT_TRUE(near(disc, QColor(QRgb(hilite ? 0x000000 : 0xC0C0C0)), 30)) << disc.name().toStdString();
        EXPECT_EQ(image.pixelColor(10 + s + 15, 10), QColor(Qt::white)); // on the cross
        EXPECT_EQ(image.pixelColor(10 + s + 8, 11), QColor(Qt::white));  // between the label and the disc
        EXPECT_EQ(image.pixelColor(10 + s + 23, 11), QColor(Qt::white)); // right of the disc
    }
}

TEST(Tab, SeparatorIsTwoWideAfterACloseBox)
{
    // Counts the pure black pixels of row 3. The label is black too, so the row has to lie above
    // the text for the separator alone to be counted.
    auto separatorWidth = [](bool close) {
        Tab tab(QStringLiteral("Sep"), {}, {});
        tab.labelSize = 12;
        tab.labelClose = close;
        const QImage image = drawTab(tab, 10, true, false, false);
        int black = 0;
        for (int x = 0; x < image.width(); ++x)
            black += image.pixelColor(x, 3) == QColor(Qt::black);
        return black;
    };
    EXPECT_EQ(separatorWidth(false), 1);
    EXPECT_EQ(separatorWidth(true), 2);
}

// A tab keeps its hook icon between paints: drawn again after a change of
// icon, lit state, pen (a close box before it leaves a wider one),
// background, place, height or the device's pixel ratio, it looks as a tab
// drawn for the first time does.
TEST(Tab, AKeptHookIconFollowsEveryChange)
{
    // Height and ratio come last with defaults, so the shorter rows of the table mean 24 and 1.
    struct State {
        int choice;
        bool hilite;
        int pen;
        bool active;
        int x;
        int height = 24;
        qreal ratio = 1;
    };
    auto draw = [](Tab &tab, const State &s) {
        tab.labelHookChoice = s.choice;
        tab.labelHookHilite = s.hilite;
        tab.labelActive = s.active;
        // The image is sized in device pixels while Graphics keeps logical ones: 200 x 30 at ratio
        // 2 gives 400 x 60. The ratio has to be set before the painter opens, so that the painter
        // scales its drawing.
        QImage image(QSize(200, s.height) * s.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(s.ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        plat::Graphics g(painter, 200, s.height);
        // Stands in for the pen width that a tab drawn earlier would leave behind.
        g.setPenWidth(s.pen);
        tabmeasure::minWidth(tab);
        // Two thirds of the height gives the baseline: 16 for 24 rows, as in drawTab, and 20 for
        // 30.
        tab.draw(g, s.x, s.height * 2 / 3, true, false, false);
        return image;
    };
    auto hooked = [] {
        Tab tab(QStringLiteral("Hooked"), {}, {});
        tab.labelSize = 12;
        tab.labelHook = true;
        return tab;
    };
    // The order matters, since each state is drawn over what the one before left in the kept tab.
    // Some steps change a single thing, such as the pen from the first to the second, the height
    // from the ninth to the tenth and the ratio after that; the ninth returns to the first state
    // after other icons were drawn.
    const State states[] = {
        {1, false, 1, false, 20}, {1, false, 2, false, 20}, {1, true, 2, false, 20}, {1, true, 2, true, 37},
        {0, true, 2, true, 37}, {0, true, 1, false, 5}, {2, false, 1, false, 5}, {2, false, 2, true, 60},
        {1, false, 1, false, 20}, {1, false, 1, false, 20, 30}, {1, false, 1, false, 20, 30, 2},
        {0, true, 2, true, 37, 30, 2}, {0, true, 2, true, 37, 24, 1},
    };
    Tab kept = hooked();
    for (const State &s : states) {
        SCOPED_TRACE(testing::Message() << s.choice << s.hilite << s.pen << s.active << s.x << " " << s.height
                                        << " " << s.ratio);
        Tab fresh = hooked();
        // QImage compares by content, so a single stale pixel from the kept icon fails the state
        // named in the trace.
        EXPECT_TRUE(draw(kept, s) == draw(fresh, s));
    }
}
