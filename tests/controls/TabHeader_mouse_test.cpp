/*
 * Sends clicks and mouse moves to the strip and checks which tab is selected, how far the strip
 * scrolled, and whether a close box, note hook or menu reacted. Positions are built from tabLeft,
 * right and arrowWidth, which follow the current scroll position and tab widths, so they have to
 * be computed after any scroll or selection that comes before the click. Many clicks use y 3,
 * above the band where the close box reacts, so that they can only select or scroll.
 */
#include "TabFixture.h"

#include "store/globalStuff.h"
#include "support/PaintCounter.h"

namespace {

class TabHeaderMouse : public TabStripTest {
protected:
    // The note test installs a lambda that captures its local lists by reference, so the hook must
    // not outlive that test. It is cleared before the base teardown, which destroys the window.
    void TearDown() override
    {
        globalStuff::DoDynNotesNBHook = nullptr;
        TabStripTest::TearDown();
    }
    void addMany(int count, bool hook = false)
    {
        for (int i = 0; i < count; ++i)
            addTab(QStringLiteral("Equity%1").arg(i), QStringLiteral("id%1").arg(i), hook);
    }
    // Left edge plus width, which is the border column that still belongs to tab i. Valid only
    // from hdrLeftTab on, because tabLeft adds up widths from there.
    int right(int i) { return tabLeft(i) + strip().tabList.at(i)->labelMinWidth; }
    QString selectedLabel() { return strip().tabList.at(strip().hdrActiveTab)->label; }
};

} // namespace

TEST_F(TabHeaderMouse, ArrowAreasEndAtTheArrowWidth)
{
    addMany(14);
    const int aw = strip().arrowWidth();
    for (int which = 0; which < 3; ++which) {
        strip().sethdrLeftTab(3);
        strip().selectTab(4);
        const int l = strip().hdrLeftTab, r = strip().hdrRightTab, w = strip().width();
        // The left arrow includes column aw, so that click selects l - 1, while aw + 1 is already
        // the leftmost tab. The right arrow starts at w - aw and selects r + 1.
        const int xs[] = {aw, aw + 1, w - aw};
        const int expected[] = {l - 1, l, r + 1};
        click(xs[which], 3);
        EXPECT_EQ(strip().hdrActiveTab, expected[which]) << which;
        if (which == 0) {
            // Not l - 1 exactly: scrolling left may fill in further tabs from the right end.
            EXPECT_LT(strip().hdrLeftTab, l);
        } else if (which == 2) {
            EXPECT_GE(strip().hdrRightTab, r + 1);
        }
    }
}

TEST_F(TabHeaderMouse, ArrowModifiersScrollToTheEndOrByTheLoweredStep)
{
    addMany(14);
    const int aw = strip().arrowWidth();
    const int last = 13;
    // Option (Alt), also with Shift: to the end, selecting the end tab.
    strip().sethdrLeftTab(3);
    click(strip().width() - aw, 3, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrRightTab, last);
    EXPECT_EQ(strip().hdrActiveTab, last);
    click(0, 3, Qt::AltModifier);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    // Shift near the left end lowers the step to 3 for good.
    strip().sethdrLeftTab(3);
    EXPECT_EQ(strip().tabRotateStep(), 5);
    // Only three tabs lie to the left, so the step of 5 becomes 3 and the click lands on tab 0.
    // The later click on the right arrow then selects r + 3, not r + 5.
    click(0, 3, Qt::ShiftModifier);
    EXPECT_EQ(strip().tabRotateStep(), 3);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    const int r = strip().hdrRightTab;
    click(strip().width() - aw, 3, Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrActiveTab, r + 3);
    EXPECT_EQ(strip().tabRotateStep(), 3);
}

TEST_F(TabHeaderMouse, ArrowAtAReachedEndDoesNothing)
{
    addMany(14);
    const int aw = strip().arrowWidth();
    strip().sethdrRightTab(13);
    // Tab 10 is neither end, so a selection moved by an arrow click would show.
    strip().selectTab(10);
    const int l = strip().hdrLeftTab;
    click(strip().width() - aw + 2, 3);
    EXPECT_EQ(strip().hdrLeftTab, l);
    EXPECT_EQ(strip().hdrActiveTab, 10);
    strip().sethdrLeftTab(0);
    click(2, 3, Qt::NoModifier, Qt::RightButton); // a contextual click on an arrow is an arrow click
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_EQ(strip().hdrActiveTab, 10);
}

TEST_F(TabHeaderMouse, CloseBoxIsHitInsideItsColumnsAndTheIconBand)
{
    struct Case {
        int fromRight, y;
        bool removes;
    };
    // The box takes clicks from 13 to 5 columns left of the border and from y 7 to 17, both ends
    // included; the misses lie one pixel outside. A miss still selects Bee, which was not selected
    // because Cat was added last.
    const Case cases[] = {
        {13, 7, true}, {5, 17, true}, {9, 12, true},
        {14, 12, false}, {4, 12, false}, {9, 6, false}, {9, 18, false},
    };
    for (const Case &c : cases) {
        strip().tabList.clear();
        addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
        click(right(1) - c.fromRight, c.y);
        EXPECT_EQ(!labels().contains(QStringLiteral("Bee")), c.removes) << c.fromRight << "," << c.y;
        if (!c.removes) {
            EXPECT_EQ(selectedLabel(), QStringLiteral("Bee"));
        }
    }
}

TEST_F(TabHeaderMouse, CloseBoxOfTheOnlyTabClosesTheWindowAfterTheClick)
{
    addTab(QStringLiteral("Only"));
    click(right(0) - 9, 12);
    EXPECT_EQ(labels(), QStringList{QStringLiteral("Only")});
    // The close follows the click, so events must run before the window is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TabHeaderMouse, NoteHookOfTheSelectedTabOpensTheNote)
{
    QStringList opened, last;
    globalStuff::DoDynNotesNBHook = [&](const QString &title, const QString &id, const QString &market,
                                        const QString &note) {
        opened << title << id << market << note;
        last = opened;
    };
    // Set before the tabs are added, because each takes the market when it is made; the hook later
    // receives it as "3".
    strip().hdrMkt = QStringLiteral("3");
    addMany(3, true);
    struct Case {
        int tab, dx; // from the tab's left edge
        bool opens;
    };
    // Tab 0 is the leftmost shown (hook from +5), tab 2 another (from +4).
    const Case cases[] = {{0, 5, true}, {0, 16, true}, {0, 4, false}, {0, 17, false},
        {2, 4, true}, {2, 15, true}, {2, 3, false}, {2, 16, false}};
    for (const Case &c : cases) {
        opened.clear();
        // The hook answers only on the selected tab, and tabLeft must be read after this call in
        // case it scrolls.
        strip().selectTab(c.tab);
        click(tabLeft(c.tab) + c.dx, 12);
        EXPECT_EQ(!opened.isEmpty(), c.opens) << c.tab << "+" << c.dx;
        EXPECT_EQ(strip().hdrActiveTab, c.tab);
    }
    // The last opening case is tab 2 at +15, so these are its values; the title handed over is the
    // tab's content, not its label.
    EXPECT_EQ(last, QStringList({QStringLiteral("Equity2 content"), QStringLiteral("id2"), QStringLiteral("3"),
                          QString()}));
    // On a tab that is not selected the same place selects it.
    strip().selectTab(0);
    opened.clear();
    click(tabLeft(1) + 6, 12);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(strip().hdrActiveTab, 1);
    // A star or a page hook opens nothing.
    for (int choice : {0, 2}) {
        // Tab 1 was selected by the click before, so only the hook choice keeps the note shut.
        strip().tabList.at(1)->labelHookChoice = choice;
        click(tabLeft(1) + 6, 12);
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(TabHeaderMouse, BorderPixelAndFreeColumn)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    // The border between two tabs belongs to the left one.
    click(right(0), 3);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    click(right(0) + 1, 3);
    EXPECT_EQ(strip().hdrActiveTab, 1);
    // With arrows and the last tab shown, the column left of the right
    // arrow holds no tab: the click does nothing.
    for (int i = 0; i < 12; ++i)
        addTab(QStringLiteral("More%1").arg(i));
    ASSERT_TRUE(strip().arrowTabs());
    ASSERT_EQ(strip().hdrRightTab, 14);
    strip().selectTab(12);
    click(strip().width() - strip().arrowWidth() - 1, 3);
    EXPECT_EQ(strip().hdrActiveTab, 12);
    // Scrolled away from the end, the same column selects the next tab.
    strip().sethdrLeftTab(0);
    const int r = strip().hdrRightTab;
    click(strip().width() - strip().arrowWidth() - 1, 3);
    EXPECT_EQ(strip().hdrActiveTab, r + 1);
}

TEST_F(TabHeaderMouse, ContextualClickOffersTheOtherTabs)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    strip().selectTab(1);
    {
        MenuPick pick(std::nullopt);
        click(tabLeft(2) + 3, 3, Qt::NoModifier, Qt::RightButton);
        // The selected tab is left out, not the clicked one: Bee is missing although the click was
        // on Cat.
        EXPECT_EQ(pick.shown, QStringList({QStringLiteral("Ant"), QStringLiteral("Cat")}));
        EXPECT_EQ(strip().hdrActiveTab, 1); // dismissed: nothing selected
    }
    MenuPick pick(QStringLiteral("Cat"));
    click(tabLeft(0) + 3, 3, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(strip().hdrActiveTab, 2);
}

TEST_F(TabHeaderMouse, HoverLightsTheCloseBoxOrTheSelectedHookAndRepaints)
{
    addMany(3, true);
    strip().selectTab(1);
    testsupport::PaintCounter counter(&strip());
    struct Case {
        int x, y;
        int closeLit, hookLit; // tab index, -1 for none
    };
    // Tab 0 lights its close box from 15 to 5 columns left of its border, but on the last tab 7
    // still lights and 6 does not. Hooks light from +4 to +15 and only on the selected tab 1.
    const Case cases[] = {
        {right(0) - 15, 12, 0, -1}, {right(0) - 5, 12, 0, -1}, {right(0) - 16, 12, -1, -1},
        {right(2) - 7, 12, 2, -1}, {right(2) - 6, 12, -1, -1}, {right(1) - 10, 6, -1, -1},
        {tabLeft(1) + 4, 12, -1, 1}, {tabLeft(1) + 15, 12, -1, 1}, {tabLeft(0) + 6, 12, -1, -1},
    };
    for (const Case &c : cases) {
        counter.reset();
        hover(c.x, c.y);
        // The repaint the move asked for.
        EXPECT_TRUE(counter.waitForPaint()) << c.x << "," << c.y;
        // Flags are not reset between cases, so every move must also clear what the one before
        // lit.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(strip().tabList.at(i)->labelCloseHilite, i == c.closeLit) << c.x << "," << c.y << " tab " << i;
            EXPECT_EQ(strip().tabList.at(i)->labelHookHilite, i == c.hookLit) << c.x << "," << c.y << " tab " << i;
        }
    }
    // At x0 itself nothing is tracked; the flags keep their values.
    hover(tabLeft(1) + 4, 12);
    hover(0, 12);
    EXPECT_TRUE(strip().tabList.at(1)->labelHookHilite);
    // Without close boxes only the selected tab with a hook tracks.
    strip().hdrClose = false;
    hover(tabLeft(0) + 6, 12);
    EXPECT_TRUE(strip().tabList.at(1)->labelHookHilite);
    // Still over the selected tab but off its hook, so this move is tracked and clears the flag,
    // unlike the one over tab 0.
    hover(right(1) - 10, 12);
    EXPECT_FALSE(strip().tabList.at(1)->labelHookHilite);
}
