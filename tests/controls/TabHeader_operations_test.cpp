/*
 * Exercises the tab strip's list operations: adding, inserting, removing, scrolling to, swapping,
 * reordering and relabelling tabs. The tests fill the strip, run an operation and then read
 * tabList, hdrActiveTab and the shown range from hdrLeftTab to hdrRightTab. The selection is held
 * twice, as the index hdrActiveTab and as a labelActive flag on the tabs, so several tests check
 * that the two agree. Which tab is selected after a removal depends on whether arrows are shown,
 * so the two situations are tested apart.
 */
#include "TabFixture.h"

#include "store/globalStuff.h"

namespace {

class TabHeaderOperations : public TabStripTest {
protected:
    // Needs a selected tab: hdrActiveTab is -1 on a fresh strip, and at() has no element for that.
    QString selectedLabel() { return strip().tabList.at(strip().hdrActiveTab)->label; }
    // Adds up the labelActive flags. A result of 1 shows that the old tab's flag was cleared when
    // the new one was set; hdrActiveTab alone would not reveal a flag left behind.
    int activeCount()
    {
        int n = 0;
        for (const auto &tab : strip().tabList)
            n += tab->labelActive;
        return n;
    }
    // Labels carry the index they were added with, Equity0 to Equity13 for a count of 14, so they
    // still identify a tab after removals have shifted the indexes.
    void addMany(int count)
    {
        for (int i = 0; i < count; ++i)
            addTab(QStringLiteral("Equity%1").arg(i));
    }
};

const QStringList kFive = {QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat"),
    QStringLiteral("Dog"), QStringLiteral("Eel")};

} // namespace

TEST_F(TabHeaderOperations, AddAndInsertPlaceAndSelectTheNewTab)
{
    // The container's strip starts with no tab selected (-1).
    tp().insertHdrTab(QStringLiteral("First"), {}, {}, QStringLiteral("Helvetica"), false, false, false, false,
        1, QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("First")});
    EXPECT_EQ(strip().hdrActiveTab, 0);
    addTab(QStringLiteral("Second"));
    EXPECT_EQ(strip().hdrActiveTab, 1);
    // Inserting goes right of the selected tab; with the last selected it appends.
    strip().selectTab(0);
    // With First selected, Middle lands at index 1 and becomes the selected tab itself. That is
    // why Next, inserted without another selectTab, lands at 2 and pushes Second to 3.
    strip().insert(QStringLiteral("Middle"), {}, {}, QStringLiteral("Helvetica"), false, false, false, false, 0,
        QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    strip().insert(QStringLiteral("Next"), {}, {}, QStringLiteral("Helvetica"), false, false, false, false, 0,
        QColor(Qt::red), QColor(Qt::blue));
    strip().selectTab(3);
    strip().insert(QStringLiteral("Last"), {}, {}, QStringLiteral("Helvetica"), false, false, false, false, 0,
        QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    EXPECT_EQ(labels(), QStringList({QStringLiteral("First"), QStringLiteral("Middle"), QStringLiteral("Next"),
                            QStringLiteral("Second"), QStringLiteral("Last")}));
    EXPECT_EQ(strip().hdrActiveTab, 4);
    EXPECT_EQ(activeCount(), 1);
    // Colours other than the default pair are applied, the default pair kept.
    EXPECT_EQ(strip().tabList.at(2)->labelActiveColor, QColor(Qt::red));
    EXPECT_EQ(strip().tabList.at(2)->labelInactiveColor, QColor(Qt::blue));
    EXPECT_EQ(strip().tabList.at(1)->labelActiveColor, QColor(QRgb(0xFFF72A)));
}

TEST_F(TabHeaderOperations, RemoveWithoutArrowsChoosesTheNextSelection)
{
    // A case selects one tab and passes index to remove, where -1 means the selected tab. The
    // expected selection is given as a label because indexes shift: in {2, 0} Cat stays selected
    // but moves from index 2 to 1.
    struct Case {
        int selected, index;
        QString removed, next;
    };
    const Case cases[] = {
        {2, -1, QStringLiteral("Cat"), QStringLiteral("Dog")},  // the tab taking its place
        {4, -1, QStringLiteral("Eel"), QStringLiteral("Dog")},  // the new last tab
        {2, 0, QStringLiteral("Ant"), QStringLiteral("Cat")},   // left of it: the same tab
        {2, 3, QStringLiteral("Dog"), QStringLiteral("Cat")},   // right of it: the same tab
        // The last tab: it lies right of the new range, whose rightmost is taken.
        {2, 4, QStringLiteral("Eel"), QStringLiteral("Dog")},
        {2, 2, QStringLiteral("Cat"), QStringLiteral("Dog")},   // itself by index
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Emptying the list directly goes round remove, which would close the window on the last
        // tab. It also leaves hdrActiveTab at its old value until a tab is selected again.
        strip().tabList.clear();
        addTabs(kFive);
        // The expectations hold only while all five tabs fit; with arrows shown, the next
        // selection follows other rules.
        ASSERT_FALSE(strip().arrowTabs());
        strip().selectTab(c.selected);
        strip().remove(c.index);
        EXPECT_FALSE(labels().contains(c.removed));
        EXPECT_EQ(selectedLabel(), c.next);
        EXPECT_EQ(activeCount(), 1);
    }
}

TEST_F(TabHeaderOperations, RemoveWithArrowsChoosesTheNextSelection)
{
    addMany(14);
    ASSERT_TRUE(strip().arrowTabs());
    ASSERT_EQ(strip().hdrRightTab, 13);
    // The last tab shown rightmost: removing the selected or the last tab
    // selects the new last tab, whichever was selected.
    strip().selectTab(11);
    // Equity11 goes, leaving 13 tabs with Equity13 last at index 12. Without arrows the tab taking
    // its place, Equity12, would have been chosen.
    strip().remove(-1);
    EXPECT_EQ(selectedLabel(), QStringLiteral("Equity13"));
    EXPECT_EQ(strip().hdrActiveTab, int(strip().tabList.size()) - 1);
    strip().selectTab(strip().hdrRightTab - 1);
    // Equity13 goes from index 12, so Equity12 at index 11 is the new last tab.
    strip().remove(int(strip().tabList.size()) - 1);
    EXPECT_EQ(selectedLabel(), QStringLiteral("Equity12"));
    // A tab right of the shown range: the rightmost shown tab is selected.
    strip().sethdrLeftTab(0);
    strip().selectTab(1);
    const int right = strip().hdrRightTab;
    // Keeps right + 2 a valid index that is clearly outside the shown range, so this removal
    // touches neither a shown tab nor its direct neighbour.
    ASSERT_LT(right + 2, int(strip().tabList.size()));
    strip().remove(right + 2);
    // The right end is read again here because the removal may refit the range. The selection
    // leaves tab 1 although that tab was in view and was not removed.
    EXPECT_EQ(strip().hdrActiveTab, strip().hdrRightTab);
    EXPECT_EQ(activeCount(), 1);
}

TEST_F(TabHeaderOperations, RemovingTheOnlyTabEmptiesTheStripAndClosesTheWindow)
{
    addTab(QStringLiteral("Only"));
    strip().remove(-1);
    EXPECT_TRUE(strip().tabList.empty());
    EXPECT_TRUE(window->isVisible()); // the close waits for the event loop
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TabHeaderOperations, RemoveClampsWhenTheRefitChangesNothing)
{
    // A label so wide that bringing it into view is not even tried.
    QString wide = QStringLiteral("W");
    // The label has to fall between two limits. The loop widens it until text plus padding reaches
    // the room left between two arrows, and the assertion after it makes sure that the tab still
    // fits the available space.
    const int maxWithArrows = strip().hdrMaxWidth() - 2 * strip().arrowWidth();
    const int pad = 2 * stringWidth(QString(12, QLatin1Char(' ')));
    while (stringWidth(wide) + pad < maxWithArrows)
        wide += QLatin1Char('W');
    ASSERT_LE(tabWidth(wide), strip().hdrAvailableSpace());
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), wide, QStringLiteral("Dog")});
    strip().sethdrRightTab(3);
    ASSERT_TRUE(strip().arrowTabs());
    // The range now holds just the wide tab at 2 and Dog at 3, which sets up the removal of its
    // right end.
    ASSERT_EQ(strip().hdrLeftTab, 2);
    strip().selectTab(3);
    strip().remove(-1);
    // Dog was both the selected tab and the right end at index 3. With three tabs left, both
    // indexes must come down to 2, or they would point past the list.
    EXPECT_EQ(strip().hdrActiveTab, 2);
    EXPECT_EQ(strip().hdrRightTab, 2);
    EXPECT_LE(strip().hdrLeftTab, 2);
    EXPECT_TRUE(strip().tabList.at(2)->labelActive);
}

TEST_F(TabHeaderOperations, MoveToTabScrollsOnlyToAHiddenTabUnlessDuplicatesAreAllowed)
{
    addMany(14);
    strip().sethdrLeftTab(0);
    const int right = strip().hdrRightTab;
    // Shown: only selects.
    strip().moveToTab(1, QStringLiteral("Equity1"));
    EXPECT_EQ(strip().hdrActiveTab, 1);
    // An unchanged right end shows that selecting a tab in view did not scroll the strip.
    EXPECT_EQ(strip().hdrRightTab, right);
    // Hidden: scrolls it into view.
    strip().moveToTab(12, QStringLiteral("Equity12"));
    EXPECT_EQ(strip().hdrActiveTab, 12);
    EXPECT_GE(12, strip().hdrLeftTab);
    EXPECT_LE(12, strip().hdrRightTab);
    // A shown tab: with unique labels only selected, without them refitted
    // (the walk starts the range at the tab and fills leftwards).
    strip().sethdrLeftTab(0);
    strip().moveToTab(3, QStringLiteral("Equity3"));
    EXPECT_EQ(strip().hdrLeftTab, 0);
    // Going by its effect, true keeps labels unique and false lets the same label be open more
    // than once.
    strip().hdrLabelDuplicate = false;
    strip().moveToTab(3, QStringLiteral("Equity3"));
    // The range started at 0, so a larger left end proves that the refit took place, while the
    // next two checks make sure that tab 3 is still within it.
    EXPECT_GT(strip().hdrLeftTab, 0);
    EXPECT_LE(strip().hdrLeftTab, 3);
    EXPECT_GE(strip().hdrRightTab, 3);
    EXPECT_EQ(strip().hdrActiveTab, 3);
}

TEST_F(TabHeaderOperations, TabMenuMovesSwapsAndReordersByTheChosenTab)
{
    // The run step opens the menu and choice is the entry picked in it, with nullopt closing the
    // menu unanswered. The order and selected label are what the strip must show afterwards.
    struct Case {
        const char *name;
        std::function<void(TabHeader &)> run;
        std::optional<QString> choice;
        QStringList order;
        QString selected;
    };
    const Case cases[] = {
        {"swap", [](TabHeader &s) { s.swapTabs(1); }, QStringLiteral("Dog"),
            {QStringLiteral("Ant"), QStringLiteral("Dog"), QStringLiteral("Cat"), QStringLiteral("Bee"), QStringLiteral("Eel")},
            QStringLiteral("Dog")},
        {"insert after 0", [](TabHeader &s) { s.insertSelected(0); }, QStringLiteral("Dog"),
            {QStringLiteral("Ant"), QStringLiteral("Dog"), QStringLiteral("Bee"), QStringLiteral("Cat"), QStringLiteral("Eel")},
            QStringLiteral("Dog")},
        {"insert at end", [](TabHeader &s) { s.insertSelected(4); }, QStringLiteral("Bee"),
            {QStringLiteral("Ant"), QStringLiteral("Cat"), QStringLiteral("Dog"), QStringLiteral("Eel"), QStringLiteral("Bee")},
            QStringLiteral("Bee")},
        {"insert right after", [](TabHeader &s) { s.insertSelected(0); }, QStringLiteral("Bee"), kFive,
            QStringLiteral("Bee")},
        {"dismissed", [](TabHeader &s) { s.swapTabs(1); }, std::nullopt, kFive, QStringLiteral("Cat")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        strip().tabList.clear();
        addTabs(kFive);
        strip().selectTab(2);
        // Has to exist before run is called, since that call opens the menu and the order is
        // checked as soon as it returns.
        MenuPick pick(c.choice);
        c.run(strip());
        EXPECT_TRUE(pick.opened);
        // The same four entries are expected in each case because the menu leaves out the selected
        // tab, Cat, and not the tab whose index was passed. In "swap", Bee at index 1 is therefore
        // offered too.
        EXPECT_EQ(pick.shown, QStringList({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Dog"),
                                  QStringLiteral("Eel")}));
        EXPECT_EQ(labels(), c.order);
        EXPECT_EQ(selectedLabel(), c.selected);
        EXPECT_EQ(activeCount(), 1);
    }
}

TEST_F(TabHeaderOperations, TabMenuShowsAmpersandsAndIgnoresATabRemovedMeanwhile)
{
    addTabs({QStringLiteral("A&B"), QStringLiteral("Cat"), QStringLiteral("Dog")});
    {
        // Qt menus read a single ampersand as a shortcut mark, so the entry doubles it while the
        // tab's own label keeps one. The inner scope ends this pick before the next one is set up.
        MenuPick pick(QStringLiteral("A&&B"));
        click(tabLeft(2) + 3, 2, Qt::NoModifier, Qt::RightButton);
        EXPECT_EQ(pick.shown.first(), QStringLiteral("A&&B"));
        EXPECT_EQ(selectedLabel(), QStringLiteral("A&B"));
    }
    // The chosen tab goes while the menu is open: nothing happens.
    MenuPick pick(QStringLiteral("Cat"));
    // A zero timer fires only once an event loop runs, which here is while swapTabs has its menu
    // open. Cat is thus gone from index 1 by the time the choice is used.
    QTimer::singleShot(0, &strip(), [this] { strip().tabList.erase(strip().tabList.begin() + 1); });
    strip().swapTabs(0);
    EXPECT_EQ(labels(), QStringList({QStringLiteral("A&B"), QStringLiteral("Dog")}));
    // A single tab offers no menu at all.
    strip().tabList.resize(1);
    // Cutting the list directly does not adjust hdrActiveTab, so a valid selection is set before
    // the call.
    strip().selectTab(0);
    MenuPick none(QStringLiteral("Dog"));
    strip().insertSelected(0);
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(labels(), QStringList{QStringLiteral("A&B")});
}

TEST_F(TabHeaderOperations, ReverseAndRelabel)
{
    EXPECT_TRUE(strip().reverseTabs().empty());
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    const auto reversed = strip().reverseTabs();
    ASSERT_EQ(reversed.size(), 3u);
    // The elements are pointers, so equality means that the reversed list refers to the same tab
    // objects and not to copies.
    EXPECT_EQ(reversed.front(), strip().tabList.back());
    EXPECT_EQ(labels().first(), QStringLiteral("Ant")); // the list itself is unchanged
    strip().editTabLabel(QStringLiteral("Antelope"), 0);
    EXPECT_EQ(labels().first(), QStringLiteral("Antelope"));
    EXPECT_EQ(strip().hdrActiveTab, 2);
    // Relabelling must measure the tab again, or its width would still be that of "Ant". The
    // selection stays on Cat at index 2, although tab 0 was edited.
    EXPECT_EQ(strip().tabList.at(0)->labelMinWidth, tabWidth(QStringLiteral("Antelope")));
}
