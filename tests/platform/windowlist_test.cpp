/*
 * Checks the order and membership of the window list read through plat::WindowCount and
 * plat::WindowAt. Real widgets are shown, raised, closed and deleted, and after each step
 * listedAmong reduces the list to the test's own widgets. A window must be exposed before the list
 * is compared, since showing it is not complete when show() returns.
 */
#include "platform/ui/WindowList.h"
#include "support/ShownInFront.h"

#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The listed windows among the given ones, front-most first.
std::vector<QWidget *> listedAmong(const std::vector<QWidget *> &ours)
{
    // Walking the list outside and the given widgets inside keeps the list's order, whatever order
    // ours has; a window listed twice would appear twice.
    std::vector<QWidget *> result;
    for (int i = 0; i < plat::WindowCount(); ++i)
        for (QWidget *w : ours)
            if (plat::WindowAt(i) == w)
                result.push_back(w);
    return result;
}

TEST(WindowListTest, FrontMostFirstByLastActivationAndOnlyOpenWindows)
{
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    auto c = std::make_unique<QWidget>();
    const std::vector<QWidget *> ours{a.get(), b.get(), c.get()};
    EXPECT_TRUE(listedAmong(ours).empty());

    for (QWidget *w : ours) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    EXPECT_EQ(listedAmong(ours), (std::vector<QWidget *>{c.get(), b.get(), a.get()}));

    ASSERT_TRUE(testsupport::showInFront(a.get()));
    EXPECT_EQ(listedAmong(ours), (std::vector<QWidget *>{a.get(), c.get(), b.get()}));

    // Closed and deleted windows leave the list; the order of the rest holds.
    c->close();
    EXPECT_EQ(listedAmong(ours), (std::vector<QWidget *>{a.get(), b.get()}));
    a.reset();
    // ours still holds the pointer to the deleted a, so the widgets are named afresh here.
    EXPECT_EQ(listedAmong({b.get(), c.get()}), (std::vector<QWidget *>{b.get()}));
    EXPECT_EQ(plat::WindowAt(-1), nullptr);
    EXPECT_EQ(plat::WindowAt(plat::WindowCount()), nullptr);
}

TEST(WindowListTest, PopupsAndChildWidgetsAreNotWindows)
{
    QWidget window;
    auto *child = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(listedAmong({&window, child, &menu}), (std::vector<QWidget *>{&window}));
    menu.close();
}

} // namespace
