#include "platform/ui/ShowInFront.h"
#include "platform/ui/WindowList.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The front one of two windows.
QWidget *frontOf(QWidget *a, QWidget *b)
{
    for (int i = 0; i < plat::WindowCount(); ++i)
        if (plat::WindowAt(i) == a || plat::WindowAt(i) == b)
            return plat::WindowAt(i);
    return nullptr;
}

// A hidden window and one behind another both come to the front as the
// active window.
TEST(ShowInFrontTest, AHiddenWindowAndOneBehindComeToTheFrontActive)
{
    QWidget first;
    QWidget second;
    // Shown as the first window, which the window system makes active.
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));

    plat::ShowInFront(&first);
    EXPECT_TRUE(first.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(frontOf(&first, &second), &first);

    plat::ShowInFront(&second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_EQ(QApplication::activeWindow(), &second);
    EXPECT_EQ(frontOf(&first, &second), &second);
    EXPECT_TRUE(first.isVisible());
}

// A minimised window comes back as well as to the front.
TEST(ShowInFrontTest, AMinimisedWindowComesBackInFront)
{
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    plat::ShowInFront(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace
