#include "TabFixture.h"

#include "platform/text/Text.h"

namespace {

class TabHeaderLayout : public TabStripTest {
protected:
    int sumWidths(int from, int to)
    {
        int sum = 0;
        for (int i = from; i <= to; ++i)
            sum += strip().tabList.at(i)->labelMinWidth;
        return sum;
    }
    // The panel width at which the strip's room for tabs is `room`.
    int panelFor(int room) { return room + 60 + 2 * strip().arrowWidth(); }
};

} // namespace

TEST_F(TabHeaderLayout, ComputedWidthsFollowThePanelAndTheArrows)
{
    addTab(QStringLiteral("Alpha"));
    EXPECT_EQ(strip().height(), 24);
    EXPECT_EQ(strip().arrowWidth(), 23);
    EXPECT_EQ(strip().hdrMaxWidth(), 440);
    EXPECT_EQ(strip().hdrAvailableSpace(), 394);
    // hdrWidth re-measures every tab and answers the widest, plus nothing:
    // the close box is in the tab's own width.
    addTab(QStringLiteral("Bravo Longer"));
    strip().tabList.at(0)->labelMinWidth = 0;
    EXPECT_EQ(strip().hdrWidth(), tabWidth(QStringLiteral("Bravo")));
    EXPECT_EQ(strip().tabList.at(0)->labelMinWidth, tabWidth(QStringLiteral("Alpha")));
}

TEST_F(TabHeaderLayout, ExactFitShowsAllAndOnePixelMoreBringsTheArrows)
{
    addTabs({QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("Delta")});
    strip().selectTab(0);
    const int sum = sumWidths(0, 3);
    struct Case {
        int panel;
        bool arrows;
        int right, width;
    };
    const int aw = strip().arrowWidth();
    const Case cases[] = {
        {panelFor(sum), false, 3, sum},
        {panelFor(sum) - 1, true, 2, sumWidths(0, 2) + 4 + 2 * aw - 2},
    };
    for (const Case &c : cases) {
        setPanelWidth(c.panel);
        EXPECT_EQ(strip().arrowTabs(), c.arrows) << c.panel;
        EXPECT_EQ(strip().hdrLeftTab, 0);
        EXPECT_EQ(strip().hdrRightTab, c.right);
        EXPECT_EQ(strip().width(), c.width);
        EXPECT_EQ(strip().x(), plat::ToInt32(c.panel / 2.0 - c.width / 2.0));
        EXPECT_EQ(int(strip().hdrDisplayList.size()), c.right + 1);
        for (int i = 0; i <= c.right; ++i)
            EXPECT_EQ(strip().tabList.at(i)->labelIndex, i);
    }
    // A tab no pass admitted keeps its index of -1.
    EXPECT_EQ(strip().tabList.at(3)->labelIndex, 3); // admitted by the first case
    Tab never(QStringLiteral("x"), {}, {});
    EXPECT_EQ(never.labelIndex, -1);
}

TEST_F(TabHeaderLayout, AnAnchorWiderThanTheRoomShowsNothing)
{
    const QString wide(60, QLatin1Char('W'));
    // Alone: nothing admitted, no arrows, width 0, and nothing painted.
    addTab(wide);
    strip().recalcWidth(true);
    EXPECT_FALSE(strip().arrowTabs());
    EXPECT_EQ(strip().width(), 0);
    // With more tabs and the wide one as the anchor: arrows around nothing.
    addTab(QStringLiteral("Small"));
    strip().hdrLeftTab = 0;
    strip().recalcWidth(true);
    EXPECT_TRUE(strip().arrowTabs());
    EXPECT_EQ(strip().tabAreaWidth(), 4);
    EXPECT_EQ(strip().width(), 2 * strip().arrowWidth() + 2);
    EXPECT_TRUE(strip().hdrDisplayList.empty());
}

TEST_F(TabHeaderLayout, AScanThatRanOffItsEndKeepsTheTabsBeforeTheAnchorHidden)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat"), QStringLiteral("Dog"),
        QStringLiteral("Eel"), QStringLiteral("Fox")});
    strip().hdrLeftTab = 3;
    strip().recalcWidth(true);
    EXPECT_EQ(strip().hdrLeftTab, 3);
    EXPECT_EQ(strip().hdrRightTab, 5);
    EXPECT_TRUE(strip().arrowTabs());
    // The next resize finds the strip at its end and fills leftwards.
    strip().resize(500);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_EQ(strip().hdrRightTab, 5);
    EXPECT_FALSE(strip().arrowTabs());
}

TEST_F(TabHeaderLayout, ResizeKeepsTheEndOrTheLeftmostTab)
{
    QStringList names;
    for (int i = 0; i < 14; ++i)
        names << QStringLiteral("Equity%1").arg(i);
    addTabs(names);
    ASSERT_TRUE(strip().arrowTabs());
    // At the end: widening keeps the last tab rightmost.
    EXPECT_EQ(strip().hdrRightTab, 13);
    setPanelWidth(700);
    EXPECT_EQ(strip().hdrRightTab, 13);
    EXPECT_LT(strip().hdrLeftTab, 13);
    EXPECT_TRUE(strip().arrowTabs());
    // In the middle: widening keeps the leftmost shown tab.
    strip().sethdrLeftTab(2);
    strip().selectTab(3);
    ASSERT_LT(strip().hdrRightTab, 13);
    setPanelWidth(800);
    EXPECT_EQ(strip().hdrLeftTab, 2);
    // A resize that leaves the selected tab outside makes it leftmost.
    strip().selectTab(12);
    setPanelWidth(500);
    EXPECT_EQ(strip().hdrLeftTab, 12);
}

TEST_F(TabHeaderLayout, ScrollingLeftFillsLeftwardsInASecondPass)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat"), QStringLiteral("Dog"),
        QStringLiteral("Eel")});
    strip().hdrLeftTab = 2;
    strip().recalcWidth(true);
    ASSERT_TRUE(strip().arrowTabs());
    // One tab to the left was asked; the pass from the right end shows all.
    click(strip().arrowWidth(), 12);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_FALSE(strip().arrowTabs());
    EXPECT_EQ(strip().hdrActiveTab, 1);
}

TEST_F(TabHeaderLayout, SelectingTheSelectedTabDeactivatesAndActivatesIt)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee")});
    EXPECT_TRUE(strip().tabList.at(1)->labelActive);
    for (bool flag : {true, false}) {
        strip().selectTab(0, flag);
        EXPECT_EQ(strip().hdrActiveTab, 0);
        EXPECT_TRUE(strip().tabList.at(0)->labelActive);
        EXPECT_FALSE(strip().tabList.at(1)->labelActive);
    }
}

TEST_F(TabHeaderLayout, BadIndexesAndEmptyListsChangeNothing)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee")});
    for (int bad : {-1, 2, 99}) {
        strip().selectTab(bad);
        strip().editTabLabel(QStringLiteral("Zzz"), bad);
        strip().moveToTab(bad, QStringLiteral("Zzz"));
        strip().remove(bad == -1 ? 5 : bad);
        strip().recalcFocus(QStringLiteral("Zzz"), bad);
        EXPECT_EQ(strip().hdrActiveTab, 1);
        EXPECT_EQ(labels(), QStringList({QStringLiteral("Ant"), QStringLiteral("Bee")}));
    }
    // An anchor outside the list is brought back into it.
    strip().hdrLeftTab = 7;
    strip().recalcWidth(true);
    EXPECT_EQ(strip().hdrLeftTab, 1);
    EXPECT_EQ(strip().hdrRightTab, 1);
    // An empty strip's layout keeps what it had.
    TabHeader lone;
    lone.resize(500);
    lone.recalcWidth(true);
    lone.sethdrLeftTab(3);
    EXPECT_EQ(lone.tabAreaWidth(), 0);
}
