// The flags and window icons drawn in code, and the pressed and disabled
// looks of a strip button: pixels the drawing tables leave no doubt about
// (fills, straight lines, masks), never the edges of ovals or slanted lines.

#include "mainwindow/Icons.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Has globalStuff draw its pictures into shared images, or derive the pressed and disabled looks
// from a small sample button, then compares sizes and single pixels with expected values. The
// pixel tests hand expectPixels a table of points, each naming a picture, a position, a colour and
// an alpha. The init functions must run before their images are read, and the fixture resets the
// shared state around each test.
constexpr QRgb kAny = 0xFFFFFFFFu;

struct Pixel {
    const char *what;
    // Not owned: the image pointed to has to live until expectPixels returns, as the globalStuff
    // pictures and the tests' local images do.
    const QImage *picture;
    int x, y;
    QRgb colour; // RGB only; kAny: not checked
    int alpha;
};

void expectPixels(const std::vector<Pixel> &cases)
{
    for (const Pixel &c : cases) {
        SCOPED_TRACE(c.what);
        // A null picture ends this function, so the rows after it go unchecked, but the calling
        // test carries on.
        ASSERT_FALSE(c.picture->isNull());
        const QRgb p = c.picture->pixel(c.x, c.y);
        EXPECT_EQ(qAlpha(p), c.alpha) << c.x << "," << c.y;
        // A fully transparent pixel has no visible colour, so rows with alpha 0 give 0 as a filler
        // that is not compared. kAny cannot clash with a real expectation, because those use only
        // the low 24 bits.
        if (c.alpha > 0 && c.colour != kAny) {
            EXPECT_EQ(p & 0xFFFFFFu, c.colour) << std::hex << (p & 0xFFFFFFu) << " at " << std::dec << c.x << "," << c.y;
        }
    }
}

class IconsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalStuff(); }
    void TearDown() override { ResetGlobalStuff(); }
};

} // namespace

TEST_F(IconsTest, FlagsFollowTheirTables)
{
    using namespace globalStuff;
    initAllFlags();
    EXPECT_EQ(mapleleaf[0].size(), QSize(11, 12));
    EXPECT_EQ(starsstripes[1].size(), QSize(12, 11));
    EXPECT_EQ(ausflag[0].size(), QSize(12, 11));
    EXPECT_EQ(britflag[1].size(), QSize(12, 11));
    // Index 0 holds the plain flag and index 1 the selected one, so the leaf stem goes from 8A0000
    // to FF0000. The UK flag is 12 wide, which makes x = 11 its last column; there only the
    // opacity is checked.
    expectPixels({
        {"leaf stem", &mapleleaf[0], 5, 11, 0x8A0000, 255},
        {"leaf stem, selected", &mapleleaf[1], 5, 11, 0xFF0000, 255},
        {"leaf line 3", &mapleleaf[1], 1, 6, 0xFF0000, 255},
        {"leaf oval", &mapleleaf[0], 5, 2, 0xAF111B, 255},
        {"outside the leaf", &mapleleaf[0], 0, 0, 0, 0},
        {"beside the stem", &mapleleaf[0], 9, 11, 0, 0},
        {"US border", &starsstripes[0], 0, 0, 0x8A0000, 255},
        {"US stripe", &starsstripes[1], 8, 2, 0xFF0000, 255},
        {"US white between stripes", &starsstripes[0], 8, 3, 0xFFFFFF, 255},
        {"US canton", &starsstripes[0], 3, 3, 0x0000FF, 255},
        {"US star", &starsstripes[0], 2, 2, 0xFFFFFF, 255},
        {"Aus field", &ausflag[0], 10, 5, 0x0000FF, 255},
        {"Aus field, selected", &ausflag[1], 10, 5, 0x1E00BC, 255},
        {"Aus saltire", &ausflag[0], 3, 3, 0xFF0000, 255},
        {"Aus canton", &ausflag[0], 2, 3, 0xFFFFFF, 255},
        {"Aus star", &ausflag[1], 8, 8, 0xFFFFFF, 255},
        {"UK upright", &britflag[0], 5, 3, 0x8A0000, 255},
        {"UK upright, selected", &britflag[1], 5, 3, 0xFF0000, 255},
        {"UK last column, beyond the mask picture", &britflag[0], 11, 5, kAny, 255},
    });
}

TEST_F(IconsTest, WindowIconsFollowTheirTables)
{
    using namespace globalStuff;
    initGraph();
    initInfo();
    initNote();
    initPage();
    EXPECT_EQ(graphicon.size(), QSize(13, 13));
    EXPECT_EQ(infoicon[1].size(), QSize(15, 15));
    EXPECT_EQ(noteicon.size(), QSize(12, 13));
    EXPECT_EQ(pageicon.size(), QSize(14, 13));
    const QRgb kNoteInk = 0x7D4F28;
    // The two info pictures differ in their disc, 0000FF against the pale C0BBEA, while letter and
    // dot are expected white.
    expectPixels({
        {"graph frame", &graphicon, 12, 6, 0x000000, 255},
        {"graph grid", &graphicon, 6, 3, 0xC8C9C9, 255},
        {"graph line", &graphicon, 3, 3, 0x006002, 255},
        {"graph ground", &graphicon, 1, 1, 0xFFFFFF, 255},
        {"info disc", &infoicon[0], 3, 7, 0x0000FF, 255},
        {"info disc, pale", &infoicon[1], 3, 7, 0xC0BBEA, 255},
        {"info letter", &infoicon[0], 7, 9, 0xFFFFFF, 255},
        {"info dot", &infoicon[1], 7, 2, 0xFFFFFF, 255},
        {"info corner", &infoicon[0], 0, 0, 0, 0},
        {"note sheet", &noteicon, 3, 4, 0xFFF63E, 255},
        {"note left edge", &noteicon, 0, 5, kNoteInk, 255},
        {"note text line", &noteicon, 3, 3, kNoteInk, 255},
        {"note mark", &noteicon, 10, 3, 0x28FD4A, 255},
        {"note mark cross", &noteicon, 9, 2, 0x419830, 255},
        {"beside the fold", &noteicon, 9, 11, 0, 0},
        {"page ground", &pageicon, 2, 3, 0xFFECC5, 255},
        {"page red column", &pageicon, 12, 4, 0xFF0000, 255},
        {"page blue column", &pageicon, 9, 6, 0x0000FF, 255},
        {"page black column", &pageicon, 2, 2, 0x000000, 255},
        {"page rule", &pageicon, 6, 5, 0x000000, 255},
    });
}

TEST_F(IconsTest, RepeatedDrawingGivesTheSamePictures)
{
    using namespace globalStuff;
    initAllFlags();
    // These copies share their pixels with the globals until one side is written to, so drawing
    // again leaves them as they were. The comparison is by content, and would show a second
    // drawing that added to the first.
    const std::vector<QImage> before = {mapleleaf[0], mapleleaf[1], starsstripes[0], ausflag[1], britflag[0], britflag[1]};
    initAllFlags();
    const std::vector<QImage> after = {mapleleaf[0], mapleleaf[1], starsstripes[0], ausflag[1], britflag[0], britflag[1]};
    EXPECT_EQ(before, after);
}

namespace {
// A 21 x 21 button: the face colour FFFFEE, a black, a near-black and a red
// pixel, a pure white one, and one its own mask hides.
QImage sampleButton()
{
    QImage b(21, 21, QImage::Format_ARGB32);
    // QColor built from a QRgb ignores the alpha byte, so FFFFEE fills the button opaque although
    // its top byte is 0.
    b.fill(QColor(QRgb(0xFFFFEE)));
    b.setPixel(10, 5, 0xFF000000u);
    b.setPixel(10, 6, 0xFF1E0000u);
    b.setPixel(10, 7, 0xFFFF0000u);
    b.setPixel(10, 8, 0xFFFFFFFFu);
    // Alpha is 0 but the red is still stored, so a look that read only the colour would make this
    // pixel show up.
    b.setPixel(10, 9, 0x00FF0000u); // hidden
    return b;
}
} // namespace

TEST_F(IconsTest, PressedLookDarkensAllButWhiteInsideTheButton)
{
    const QImage button = sampleButton();
    const QImage pressed = globalStuff::makePressedIcon(button);
    EXPECT_EQ(pressed.size(), QSize(22, 21));
    EXPECT_EQ(button, sampleButton()) << "the argument stays as it was";
    // fromRgba keeps the pixel's alpha, which the plain QColor constructor would replace with 255.
    // The face has value 1.0 and loses 0.2, giving 0.8 * 255 = 204 for red and green; blue keeps
    // its proportion, 238 * 0.8 = 190.4, hence the tolerance of 1.
    const QColor face = QColor::fromRgba(pressed.pixel(10, 14));
    EXPECT_EQ(face.alpha(), 255);
    EXPECT_EQ(face.red(), 204);
    EXPECT_EQ(face.green(), 204);
    EXPECT_NEAR(face.blue(), 190, 1);
    // The loss is subtracted, not scaled: 1E is 30 / 255, about 0.12, and ends at black, while
    // full red drops from 255 to 204, which is CC. The result is one column wider than the button,
    // and that column stays transparent.
    expectPixels({
        {"black stays black", &pressed, 10, 5, 0x000000, 255},
        {"value under 0.2 becomes black", &pressed, 10, 6, 0x000000, 255},
        {"red loses value", &pressed, 10, 7, 0xCC0000, 255},
        {"white is transparent", &pressed, 10, 8, 0, 0},
        {"a hidden pixel stays white and transparent", &pressed, 10, 9, 0, 0},
        {"column 21 of a 21-wide button", &pressed, 21, 10, 0, 0},
        {"outside the rounded corner", &pressed, 0, 0, 0, 0},
    });
}

TEST_F(IconsTest, DisabledLookShowsColoursPartlyTransparent)
{
    // Not const, unlike the button in the pressed test, because makeDisabledIcon changes the image
    // it is given.
    QImage button = sampleButton();
    const QImage disabled = globalStuff::makeDisabledIcon(button);
    EXPECT_EQ(disabled.size(), QSize(22, 21));
    // 255 - 144 = 111, the alpha expected of each pixel that stays visible.
    const int partly = 255 - 0x90;
    // Colours pass through unchanged and only pure white drops out, so the near-white face
    // remains. The corner stays too: the rounded outline of the pressed look is not applied here.
    expectPixels({
        {"face colour, near white", &disabled, 10, 14, 0xFFFFEE, partly},
        {"black", &disabled, 10, 5, 0x000000, partly},
        {"red", &disabled, 10, 7, 0xFF0000, partly},
        {"corner keeps its colour", &disabled, 0, 0, 0xFFFFEE, partly},
        {"white", &disabled, 10, 8, 0, 0},
        {"hidden pixel", &disabled, 10, 9, 0, 0},
        {"column 21", &disabled, 21, 3, 0, 0},
    });
    // A caller that still needs the opaque white must pass a copy. The lowered alpha goes to the
    // result alone, so the red pixel of the argument is still at 255.
    EXPECT_EQ(qAlpha(button.pixel(10, 8)), 0) << "the argument's white is transparent from now on";
    EXPECT_EQ(qAlpha(button.pixel(10, 7)), 255);
}

TEST_F(IconsTest, LooksCutALargerPicture)
{
    // Larger than the button in both directions: the result is 22 x 21 for this 40 x 30 picture
    // just as for the 21 x 21 sample, so its size does not follow the source.
    QImage big(40, 30, QImage::Format_ARGB32);
    big.fill(QColor(Qt::blue));
    EXPECT_EQ(globalStuff::makePressedIcon(big).size(), QSize(22, 21));
    EXPECT_EQ(globalStuff::makeDisabledIcon(big).size(), QSize(22, 21));
}
