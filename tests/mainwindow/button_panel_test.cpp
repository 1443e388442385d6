// The fetch strip's button pictures and the menus' small icons.

#include "app/Pictures.h"
#include "mainwindow/SupportRoutines.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class ButtonPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalStuff();
        globalStuff::initAllFlags();
        globalStuff::initButtonPanel();
    }
    void TearDown() override { ResetGlobalStuff(); }
    static const QImage &pic(int i) { return globalStuff::buttonpic.at(size_t(i)); }
    static QRgb rgb(int i, int x, int y) { return pic(i).pixel(x, y) & 0xFFFFFFu; }
    static int alpha(int i, int x, int y) { return qAlpha(pic(i).pixel(x, y)); }
};

} // namespace

TEST_F(ButtonPanelTest, SizesOfTheNineteenPictures)
{
    ASSERT_EQ(globalStuff::buttonpic.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        const QSize want = i <= 2 ? QSize(21, 21) : (i <= 5 || i == 18) ? QSize(22, 21) : QSize(14, 14);
        EXPECT_EQ(pic(i).size(), want);
        EXPECT_EQ(pic(i).format(), QImage::Format_ARGB32);
    }
}

TEST_F(ButtonPanelTest, FacesAndWhatTheyCarry)
{
    struct Case {
        int element, x, y;
        QRgb colour;
    } const cases[] = {
        {0, 10, 6, 0xFF0000},  // the clock's upright hand
        {0, 12, 10, 0xFF0000}, // the other hand
        {0, 5, 10, 0xFFFFEE},  // the face inside the clock
        {1, 10, 5, 0x09662D},  // the green disc beside the H
        {1, 10, 17, 0x09662D},
        {4, 13, 7, 0xFF0000},  // US stripe of the selected-row flag at (5, 5)
        {4, 6, 8, 0x0000FF},   // its canton
        {5, 15, 10, 0x1E00BC}, // Australian field
        {18, 10, 8, 0xFF0000}, // British upright
        {3, 2, 10, 0xFFFFEE},  // face left of the leaf
        {3, 10, 15, 0xFF0000}, // the enlarged leaf's stem
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " at " << c.x << "," << c.y);
        EXPECT_EQ(rgb(c.element, c.x, c.y), c.colour);
        EXPECT_EQ(alpha(c.element, c.x, c.y), 255);
    }
}

TEST_F(ButtonPanelTest, TransparentOutsideTheirRoundedShapes)
{
    for (int i : {0, 1, 2, 3, 4, 5, 18, 6, 7, 8, 9, 12, 17}) {
        SCOPED_TRACE(i);
        const int w = pic(i).width(), h = pic(i).height();
        EXPECT_EQ(alpha(i, 0, 0), 0);
        EXPECT_EQ(alpha(i, w - 1, h - 1), 0);
        EXPECT_EQ(alpha(i, w - 1, 0), 0);
    }
    // The buttons' edges between the corners belong to the face's outline.
    EXPECT_EQ(alpha(3, 21, 10), 255);
    EXPECT_EQ(rgb(3, 21, 10), 0x000000u);
    EXPECT_EQ(alpha(0, 10, 0), 255);
}

TEST_F(ButtonPanelTest, EmbeddedPicturesAndMenuIcons)
{
    // Element 2 carries the flag picture at (2, 2): an opaque pixel of it
    // shows there.
    const QImage flag = Pictures::orNull(Pictures::flag());
    ASSERT_FALSE(flag.isNull());
    const QPoint centre(flag.width() / 2, flag.height() / 2);
    ASSERT_EQ(qAlpha(flag.pixel(centre)), 255);
    EXPECT_EQ(rgb(2, centre.x() + 2, centre.y() + 2), flag.pixel(centre) & 0xFFFFFFu);
    // Elements 9 and 12 are two pictures drawn alike from one source.
    EXPECT_EQ(pic(9), pic(12));
    EXPECT_NE(pic(9).constBits(), pic(12).constBits());
    // The round clock icon: its hand shows, reduced by 14 / 17.
    EXPECT_EQ(alpha(6, 7, 7), 255);
    EXPECT_EQ(rgb(7, 7, 12), 0x09662Du);
}

TEST_F(ButtonPanelTest, StripShowsTheButtonsOverItsGround)
{
    QImage strip(200, 25, QImage::Format_RGB32);
    strip.fill(QColor(QRgb(0x808080)));
    {
        QPainter p(&strip);
        int x = 0;
        for (int i : {0, 1, 2, 3, 4, 5, 18}) {
            p.drawImage(x, 2, pic(i));
            x += 25;
        }
    }
    EXPECT_EQ(strip.pixel(0, 2) & 0xFFFFFFu, 0x808080u) << "the corner lets the ground through";
    EXPECT_EQ(strip.pixel(10, 2 + 6) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(strip.pixel(4 * 25 + 13, 2 + 7) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(strip.pixel(6 * 25 + 10, 2 + 8) & 0xFFFFFFu, 0xFF0000u);
}
