/*
 * Checks how a tab strip reorders and scrolls its tabs, using NoteBookHeader without a notebook
 * around it. The move tests start from four tabs with Q active, let a MenuPick choose a tab in the
 * menu the call opens, and compare the new order as a string. They check the active tab both by
 * its index and by the flag on the tab, since a move has to keep the two in step. The scroll test
 * uses more tabs than fit and watches the top and bottom of the shown run.
 */
#include "NoteBookTestHosts.h"

#include <gtest/gtest.h>

namespace {

// Tabs P, Q, R, S, all shown, Q active.
struct Pqrs {
    NoteBookHeader h;
    Pqrs()
    {
        for (const char *label : {"P", "Q", "R", "S"})
            h.addBulk(noteArgs(QLatin1String(label)));
        // At this height the four tabs fit. It must be set before sethdrTopTab(), which works out
        // the shown run from it.
        h.hdrpanelHeight = 400;
        h.sethdrTopTab(0);
        h.selectTab(1);
    }
    QString order() const
    {
        QString s;
        for (const auto &t : h.tabList)
            s += t->label;
        return s;
    }
    // This reads the flag on the tabs rather than hdrActiveTab, so a disagreement between the two
    // is noticed.
    QString active() const
    {
        for (const auto &t : h.tabList)
            if (t->labelActive)
                return t->label;
        return {};
    }
};

} // namespace

TEST(NoteBookHeaderMove, InsertSelectedPutsThePickedTabBelowTheGivenOne)
{
    // A picked tab from above the given one leaves a gap, so it ends at the given index: P put
    // below R (index 2) gives QRPS with P at 2. One from below ends at index + 1: S put below P
    // gives PSQR with S at 1. R already stands below Q, so the order stays.
    struct Case {
        int index;
        const char *picked, *order;
        int activeIndex;
    } cases[] = {
        {2, "P", "QRPS", 2}, {0, "S", "PSQR", 1}, {1, "R", "PQRS", 2}, {3, "P", "QRSP", 3},
    };
    for (const Case &c : cases) {
        Pqrs s;
        // The tab is remembered before the move, looked up by its place in the starting order.
        const auto picked = s.h.tabList[QStringLiteral("PQRS").indexOf(QLatin1String(c.picked))];
        MenuPick pick(QLatin1String(c.picked));
        s.h.insertSelected(c.index);
        EXPECT_EQ(s.order(), QLatin1String(c.order)) << c.index << c.picked;
        EXPECT_EQ(s.h.hdrActiveTab, c.activeIndex);
        EXPECT_EQ(s.h.tabList[c.activeIndex], picked) << "the same tab object moved";
        EXPECT_EQ(s.active(), QLatin1String(c.picked));
    }
}

TEST(NoteBookHeaderMove, SwapTabsExchangesWithThePickedTab)
{
    struct Case {
        int index;
        const char *picked, *order;
    } cases[] = {{0, "R", "RQPS"}, {1, "S", "PSRQ"}};
    for (const Case &c : cases) {
        Pqrs s;
        MenuPick pick(QLatin1String(c.picked));
        s.h.swapTabs(c.index);
        // The menu leaves out the active tab Q and not the tab at the given index, so P is offered
        // even when P is the one to be swapped.
        EXPECT_EQ(pick.shown, QStringList({"P", "R", "S"}));
        EXPECT_EQ(s.order(), QLatin1String(c.order));
        EXPECT_EQ(s.h.hdrActiveTab, c.index);
        EXPECT_EQ(s.active(), QLatin1String(c.picked));
    }
    Pqrs dismissed;
    MenuPick none(std::nullopt);
    dismissed.h.swapTabs(0);
    EXPECT_TRUE(none.opened);
    EXPECT_EQ(dismissed.order(), QStringLiteral("PQRS"));
}

TEST(NoteBookHeaderMove, ReverseTabsChangesNothing)
{
    // The reversed list is a separate result that holds the same tab objects; the strip keeps its
    // own order.
    Pqrs s;
    const auto reversed = s.h.reverseTabs();
    ASSERT_EQ(reversed.size(), 4);
    EXPECT_EQ(reversed[0], s.h.tabList[3]);
    EXPECT_EQ(s.order(), QStringLiteral("PQRS"));
    EXPECT_TRUE(NoteBookHeader().reverseTabs().isEmpty());
}

TEST(NoteBookHeaderMove, MoveToTabScrollsOnlyWhenItMust)
{
    NoteBookHeader h;
    for (int i = 0; i < 10; ++i) {
        h.addBulk(noteArgs(QStringLiteral("Tab %1").arg(i)));
        // Ten tabs of 30 pixels cannot fit into a panel of 200, so some have to lie outside the
        // shown run.
        h.tabList.last()->labelHeight = 30;
    }
    h.hdrpanelHeight = 200;
    h.hdrLabelDuplicate = true;
    h.sethdrTopTab(0);
    // The label matches without regard to case, so the tab counts as found and the run stays.
    h.moveToTab(3, QStringLiteral("tab 3")); // shown: no scroll
    EXPECT_EQ(h.hdrTopTab, 0);
    EXPECT_EQ(h.hdrActiveTab, 3);
    h.moveToTab(8, QStringLiteral("Tab 8"));
    EXPECT_LE(h.hdrTopTab, 8);
    EXPECT_GE(h.hdrBottomTab, 8);
    EXPECT_GT(h.hdrTopTab, 0);
    h.tabList[h.hdrTopTab]->label = QStringLiteral("renamed"); // no longer matches: laid out again
    // The index is copied because the call may change hdrTopTab while it lays the strip out again.
    const int top = h.hdrTopTab;
    h.moveToTab(top, QStringLiteral("Tab %1").arg(top));
    EXPECT_EQ(h.hdrActiveTab, top);
    h.hdrLabelDuplicate = false; // always laid out around the tab
    h.moveToTab(h.hdrBottomTab, h.tabList[h.hdrBottomTab]->label);
    EXPECT_EQ(h.hdrActiveTab, h.hdrBottomTab);
}
