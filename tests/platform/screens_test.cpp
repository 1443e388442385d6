/*
 * Checks the screen queries first against the one screen Qt reports, then against rectangles a
 * test sets in its place. The replacement outlives the call that sets it, so the fixture clears it
 * after each test, also after one that stopped at a failed assertion.
 */
#include "platform/system/Exceptions.h"
#include "platform/ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct ScreensTest : ::testing::Test {
    void TearDown() override { plat::ClearTestScreens(); }
};

QRect realScreen() { return QGuiApplication::primaryScreen()->geometry(); }

TEST_F(ScreensTest, OffscreenPlatformHasOneScreen)
{
    ASSERT_EQ(plat::ScreenCount(), 1);
    EXPECT_EQ(plat::ScreenRect(0), realScreen());
    EXPECT_FALSE(plat::ScreenRect(0).isEmpty());
    EXPECT_TRUE(plat::ScreenRect(0).contains(plat::ScreenAvailableRect(0)));
}

TEST_F(ScreensTest, TestScreensReplaceTheRealOnesUntilCleared)
{
    // The second screen has no available rectangle of its own: its full one serves.
    plat::SetTestScreens({QRect(0, 0, 1440, 900), QRect(1440, 0, 1024, 768)},
                         {QRect(0, 25, 1440, 850)});
    ASSERT_EQ(plat::ScreenCount(), 2);
    EXPECT_EQ(plat::ScreenRect(0), QRect(0, 0, 1440, 900));
    EXPECT_EQ(plat::ScreenAvailableRect(0), QRect(0, 25, 1440, 850));
    EXPECT_EQ(plat::ScreenRect(1), QRect(1440, 0, 1024, 768));
    EXPECT_EQ(plat::ScreenAvailableRect(1), QRect(1440, 0, 1024, 768));

    plat::ClearTestScreens();
    EXPECT_EQ(plat::ScreenCount(), 1);
    EXPECT_EQ(plat::ScreenRect(0), realScreen());
}

TEST_F(ScreensTest, IndexOutOfRangeThrows)
{
    // With one screen only index 0 is valid, so -1 and 1 are the nearest misses on either side.
    for (int index : {-1, 1}) {
        EXPECT_THROW(plat::ScreenRect(index), plat::OutOfBoundsException) << index;
        EXPECT_THROW(plat::ScreenAvailableRect(index), plat::OutOfBoundsException) << index;
    }
    // An empty list still replaces the real screen: the count becomes 0 and even index 0 throws.
    plat::SetTestScreens({}, {});
    EXPECT_EQ(plat::ScreenCount(), 0);
    EXPECT_THROW(plat::ScreenRect(0), plat::OutOfBoundsException);
}

} // namespace
