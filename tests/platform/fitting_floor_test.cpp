// The fitting's floor: a text that fits nowhere from the size asked down is
// given the least legible size, 8 pixels, never a smaller one; a text that
// fits somewhere gets the largest size at which it does.

#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

const QString kWide = QStringLiteral("A text far too long for a place of a few pixels");

TEST(FittingFloorTest, NothingSuitableGivesEightPixelsNeverLess)
{
    const QFont font = plat::ProgramFont(12);
    for (int asked : {8, 9, 10, 12, 16, 24}) {
        SCOPED_TRACE(asked);
        // Nothing fits at any size.
        EXPECT_EQ(plat::FittingSize(asked, [](int) { return false; }), 8);
        // Only sizes below the floor would fit.
        EXPECT_EQ(plat::FittingSize(asked, [](int size) { return size < 8; }), 8);
        EXPECT_EQ(plat::FittingTextSize(font, asked, [](const QFontMetrics &) { return false; }), 8);
        EXPECT_EQ(plat::FittingTextSize(font, asked, QStringList{kWide}, 3), 8);
        EXPECT_EQ(plat::FittingTextSize(font, asked, kWide, QSize(3, 3), Qt::TextWordWrap), 8);
    }
}

TEST(FittingFloorTest, TheLargestSuitableSizeDownToTheFloor)
{
    const struct {
        int asked;
        int largestFitting; // the largest size at which the text fits
        int given;
    } cases[] = {
        {12, 12, 12}, {12, 11, 11}, {12, 9, 9}, {12, 8, 8}, {12, 7, 8}, {9, 20, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " asked, fits at " << c.largestFitting);
        EXPECT_EQ(plat::FittingSize(c.asked, [&](int size) { return size <= c.largestFitting; }), c.given);
    }
    // A text measured in the program's font: the size found fits, one more
    // does not.
    const QFont font = plat::ProgramFont(12);
    const QString text = QStringLiteral("Trading Range");
    QFont at10 = font;
    at10.setPixelSize(10);
    const int width = QFontMetrics(at10).horizontalAdvance(text);
    EXPECT_EQ(plat::FittingTextSize(font, 14, QStringList{text}, width), 10);
}

} // namespace
