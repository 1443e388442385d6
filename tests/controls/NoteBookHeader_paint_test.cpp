/*
 * Renders tabs into QImages and checks single pixels, rows and ink limits for colour and place.
 * The tab tests call NoteTab::draw through drawTab on a white image with a chosen top and
 * baseline, so expected positions can be worked out by hand. The strip tests grab the header of a
 * shown host window instead, and so cover layout and painting together. Text widths come from
 * tabmeasure, which keeps the expected positions tied to the font in use.
 */
#include "NoteBookTestHosts.h"
#include "TabMeasure.h"

#include "platform/ui/Graphics.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kBlue(0x3C, 0x7E, 0xEC);

// Sums the three channel differences, so slightly blended edge pixels still match. White and the
// grey 0xC0 differ by 3 * 63 = 189 and stay apart.
bool near(const QColor &a, const QColor &b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40; }

// Draws one tab on a white image the size of its body plus room.
QImage drawTab(const NoteTab &tab, int top, int baseline)
{
    QImage image(tab.labelMinWidth + 20, top + tab.labelHeight + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::Graphics g(painter, image.width(), image.height());
    tab.draw(g, top, baseline);
    return image;
}

int width(const QString &text) { return tabmeasure::textWidth(text, 12, false, QStringLiteral("Helvetica")); }

// Both ends are included, and x1 must not exceed x2: an empty range would return true.
bool inkInRow(const QImage &image, int y, int x1, int x2, const QColor &ink)
{
    for (int x = x1; x <= x2; ++x)
        if (!near(image.pixelColor(x, y), ink))
            return false;
    return true;
}

// Returns the largest y holding a dark pixel, or -1 if there is none. The blue 0x3C7EEC has
// lightness (236 + 60) / 2 = 148, so a blue background does not count as ink.
int lowestInk(const QImage &image, int x1, int x2, int y1, int y2)
{
    int lowest = -1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (image.pixelColor(x, y).lightness() < 100)
                lowest = y;
    return lowest;
}

// The width is fixed at 160 by hand, not measured, so that expected x positions can be counted
// from a known right edge.
NoteTab styledTab(const QString &label, bool active, bool close)
{
    NoteTab tab(label, {}, {});
    tab.labelFont = QStringLiteral("Helvetica");
    tab.labelSize = 12;
    tab.labelMinWidth = 160;
    tab.labelHeight = 27;
    tab.labelActive = active;
    tab.labelClose = close;
    return tab;
}

} // namespace

TEST(NoteTabDrawing, TheHotKeyLetterIsUnderlinedOnItsLine)
{
    NoteTab tab = styledTab(QStringLiteral("Industry Sector Preferences"), false, false);
    tab.labelTruncate = 12;
    tab.labelHeight = 54;
    tab.labelHotKey = Qt::Key_O;
    const QImage image = drawTab(tab, 20, 38);
    // Line 2 "SectOr Preferences" ends at W (no close box); the O follows
    // the four letters "Sect".
    const double X = 160 - width(QStringLiteral("SectOr Preferences"));
    const int P = width(QStringLiteral("Sect")), K = width(QStringLiteral("O"));
    EXPECT_TRUE(inkInRow(image, 62, int(X + P + 1), int(X + P + K - 1), Qt::black));
    EXPECT_FALSE(inkInRow(image, 44, 20, 150, Qt::black)) << "nothing underlined on line 1";
}

TEST(NoteTabDrawing, LabelsAlignByBindingAndState)
{
    struct Case {
        bool spiral, active, close;
        int expectedX; // for a text of width w on W = 160
    } cases[] = {
        {true, false, true, 150}, {true, false, false, 160}, {false, false, true, 10},
    };
    for (const Case &c : cases) {
        NoteTab tab = styledTab(QStringLiteral("ABC"), c.active, c.close);
        tab.labelSpiral = c.spiral;
        const QImage image = drawTab(tab, 20, 38);
        const int w = width(QStringLiteral("ABC"));
        // For a spiral tab expectedX is the right end of the text, otherwise its left end. A text
        // 26 wide ending at 150 would start at 124.
        const int left = c.spiral ? c.expectedX - w : c.expectedX;
        int firstInk = -1;
        // Scans column by column from the left. Dark pixels in columns 0 to 9 of a spiral tab, or
        // 0 to 1 of another, are passed over so that edge drawing is not taken for text. If
        // nothing is found, -1 fails the comparison below.
        for (int x = 0; x < 150 && firstInk < 0; ++x)
            for (int y = 26; y <= 38; ++y)
                if (image.pixelColor(x, y).lightness() < 100 && x > (c.spiral ? 9 : 1)) {
                    firstInk = x;
                    break;
                }
        EXPECT_NEAR(firstInk, left, 2) << c.spiral << c.close;
    }
}

TEST(NoteTabDrawing, CloseDiscsAreGreyOrBlackWithAWhiteCross)
{
    // The samples are at (155, 33) on the disc and (157, 33) on its cross, five rows above the
    // baseline.
    NoteTab tab = styledTab(QStringLiteral("ABC"), false, true);
    EXPECT_TRUE(near(drawTab(tab, 20, 38).pixelColor(160 - 7 + 2, 38 - 5), QColor(0xC0, 0xC0, 0xC0)));
    tab.labelCloseHilite = true;
    const QImage hilited = drawTab(tab, 20, 38);
    EXPECT_TRUE(near(hilited.pixelColor(160 - 7 + 2, 38 - 5), Qt::black));
    EXPECT_TRUE(near(hilited.pixelColor(160 - 3, 38 - 5), Qt::white)) << "the cross";
}

TEST(NoteBookHeaderPainting, TabsArrowsAndThePageJoin)
{
    NotePadHost pad;
    for (int i = 0; i < 20; ++i)
        pad.addNote(QStringLiteral("Note %1").arg(i), QString::number(i));
    NoteBookHeader &h = pad.strip();
    // Adding notes moves the selection along, so the strip is first brought back to its top, with
    // tab 0 active and in view.
    h.sethdrTopTab(0);
    h.selectTab(0);
    QImage image = h.grab().toImage();
    const QPoint upInside(13, 12), downInside(13, h.hdrpanelHeight - 43 + 12);
    EXPECT_FALSE(near(image.pixelColor(upInside), kBlue)) << "plain up arrow at the top";
    EXPECT_TRUE(near(image.pixelColor(downInside), kBlue)) << "more tabs below";
    // The join: a band in the tab's colour one row inside its edges.
    EXPECT_TRUE(near(image.pixelColor(34, 30), kBlue));
    // The first tab begins at y = 20, so this row is its edge, while row 30 lies inside the band.
    EXPECT_TRUE(near(image.pixelColor(34, 20), Qt::black));
    // Outside the rounded outline nothing of the tab picture shows.
    EXPECT_FALSE(near(image.pixelColor(h.width() - 1, 20), Qt::black));

    h.sethdrTopTab(1);
    // hdrBottomTab is read after the scroll has laid the tabs out again, so the selected tab is
    // one in view.
    h.selectTab(h.hdrBottomTab);
    image = h.grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(upInside), kBlue));
}

TEST(NoteBookHeaderPainting, FirstBaselinesFollowTheLabelSize)
{
    struct Case {
        int size, baseline;
    } cases[] = {{10, 36}, {12, 38}, {14, 40}, {18, 47}};
    for (const Case &c : cases) {
        NotePadHost pad;
        pad.addNote(QStringLiteral("EEE"), QStringLiteral("1"));
        pad.addNote(QStringLiteral("FFF"), QStringLiteral("2")); // EEE drawn inactive: black
        pad.strip().setLabelSize(c.size);
        pad.nb->layoutPage();
        const QImage image = pad.strip().grab().toImage();
        // E has no descender, so its lowest ink is the row just above the baseline: 37 for size
        // 12. The searched area leaves out the tab's edges and the close box at the right.
        EXPECT_NEAR(lowestInk(image, 40, pad.strip().width() - 25, 22, 20 + pad.strip().tabList[0]->labelHeight - 3),
                    c.baseline - 1, 1) << c.size;
    }
}

TEST(NoteBookHeaderPainting, AnEmptyStripPaintsNothingThenGetsItsGenericTab)
{
    NoteBookContainer nb;
    nb.resize(300, 300);
    nb.show();
    // Cleared directly, because remove() would put a generic tab in at once. The grab paints
    // synchronously and must leave the list empty; the generic tab arrives only when QTRY_COMPARE
    // lets events run.
    nb.NBHeader()->tabList.clear();
    nb.NBHeader()->grab();
    EXPECT_TRUE(nb.NBHeader()->tabList.isEmpty());
    QTRY_COMPARE(nb.NBHeader()->tabList.size(), 1);
    EXPECT_EQ(nb.NBHeader()->tabList[0]->label, QStringLiteral("GenericTab #1"));
}
