/*
 * Exercises the panel that holds the tab strip: its initial layout, its context menu, opening and
 * closing tabs through it, and resizing. Calls go in through the container, and the results are
 * read from the strip, from the fills recorded by the window and from the painted picture. The
 * central rule is what happens when a tab is already open: it is selected and its page refilled,
 * and no second tab is added, unless the strip allows duplicate labels.
 */
#include "TabFixture.h"

#include "platform/text/Text.h"

#include <QContextMenuEvent>

namespace {

class TabPanelContainerTest : public TabStripTest {
protected:
    // Sends the event straight to the frame. One point serves for both the event position and the
    // global mapping because Display covers the whole container. sendEvent returns only after the
    // handler has run, so a MenuPick must be set up beforehand.
    void contextClick()
    {
        // On the frame, below the strip.
        const QPoint at(40, 100);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tp().mapToGlobal(at));
        QApplication::sendEvent(tp().Display, &event);
    }
    QString selectedLabel() { return strip().tabList.at(strip().hdrActiveTab)->label; }
};

} // namespace

TEST_F(TabPanelContainerTest, ContainerHoldsTheStripAsPlaced)
{
    // The strip must be findable by its object name as well as through the container.
    EXPECT_EQ(tp().findChild<TabHeader *>(QStringLiteral("Header")), &strip());
    EXPECT_EQ(strip().parentWidget(), tp().Display);
    EXPECT_EQ(tp().Display->geometry(), tp().rect());
    EXPECT_EQ(strip().hdrActiveTab, -1);
    EXPECT_TRUE(strip().hdrLabelDuplicate);
    EXPECT_EQ(strip().hdrLabelSize, 12);
    EXPECT_EQ(strip().hdrLabelColor, QColor(QRgb(0x3C7EEC)));
    EXPECT_EQ(strip().y(), 12);
    EXPECT_EQ(strip().hdrpanelWidth(), 500);
}

TEST_F(TabPanelContainerTest, ContextMenuOffersTheOtherTabsAndMovesToTheChoice)
{
    addTabs({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    strip().selectTab(1);
    {
        // Entries carry a blank on either side, so the choice has to be given as " C ". The
        // selected tab, B, is not offered.
        MenuPick pick(QStringLiteral(" C "));
        contextClick();
        EXPECT_EQ(pick.shown, QStringList({QStringLiteral(" A "), QStringLiteral(" C ")}));
    }
    EXPECT_EQ(strip().hdrActiveTab, 2);
    MenuPick dismissed(std::nullopt);
    contextClick();
    EXPECT_TRUE(dismissed.opened);
    EXPECT_EQ(strip().hdrActiveTab, 2);
}

TEST_F(TabPanelContainerTest, RemoveHdrTabRemovesTheSelectedOrClosesTheWindow)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    strip().selectTab(1);
    tp().removeHdrTab();
    EXPECT_EQ(labels(), QStringList({QStringLiteral("Ant"), QStringLiteral("Cat")}));
    EXPECT_EQ(selectedLabel(), QStringLiteral("Cat"));
    tp().removeHdrTab();
    // Only Ant is left at this third call. The container then closes the window and keeps the tab,
    // whereas the strip's own remove would empty the list.
    tp().removeHdrTab();
    EXPECT_EQ(labels(), QStringList{QStringLiteral("Ant")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TabPanelContainerTest, AnOpenEquityIsBroughtForwardAndItsPageRefilled)
{
    // An id decides when one is given: "Abc Mining" with id9 gets its own tab although two ABC
    // tabs are open. Without an id the first word is compared regardless of case, so "dog inc"
    // finds Dog.
    struct Case {
        const char *name;
        QString label, id;
        bool added;
        QString selected, selectedLabel;
    };
    // Open: "ABC" (id1), "ABC" of another equity (id2), "Dog" without an id.
    const Case cases[] = {
        {"same id", QStringLiteral("ABC Holdings"), QStringLiteral("id1"), false, QStringLiteral("id1"), QStringLiteral("ABC")},
        {"same first word, other id", QStringLiteral("Abc Mining"), QStringLiteral("id9"), true, QStringLiteral("id9"), QStringLiteral("Abc")},
        {"label without an id", QStringLiteral("dog inc"), QString(), false, QString(), QStringLiteral("Dog")},
        {"new", QStringLiteral("Eel Corp"), QStringLiteral("id5"), true, QStringLiteral("id5"), QStringLiteral("Eel")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        strip().tabList.clear();
        // Fills recorded for the previous case would upset the count of exactly one expected
        // below.
        window->fills.clear();
        addTab(QStringLiteral("ABC Holdings"), QStringLiteral("id1"));
        addTab(QStringLiteral("ABC Mining"), QStringLiteral("id2"));
        addTab(QStringLiteral("Dog"));
        // Set on the strip so that the refill can be seen to take its year and market from there;
        // addTab is given neither.
        strip().hdrYear = QStringLiteral("2008");
        strip().hdrCountry = 7;
        const int before = int(strip().tabList.size());
        addTab(c.label, c.id);
        EXPECT_EQ(int(strip().tabList.size()), before + (c.added ? 1 : 0));
        EXPECT_EQ(strip().tabList.at(strip().hdrActiveTab)->labelID.toString(), c.selected);
        EXPECT_EQ(selectedLabel(), c.selectedLabel); // labels are first words
        if (c.added) {
            // A newly added tab records no fill here, and neither do the three tabs of the setup.
            EXPECT_TRUE(window->fills.empty());
        } else {
            ASSERT_EQ(window->fills.size(), 1u);
            EXPECT_EQ(window->fills[0].id, c.id);
            EXPECT_EQ(window->fills[0].year, QStringLiteral("2008"));
            EXPECT_EQ(window->fills[0].market, 7);
            // Bringing a tab forward also leaves the last entry of the window's list selected.
            EXPECT_EQ(window->list->ListIndex(), window->list->ListCount() - 1);
        }
    }
}

TEST_F(TabPanelContainerTest, DuplicatesByLabelAndWholeLabelsWhenAllowed)
{
    addTab(QStringLiteral("Cat Corp"));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("Cat")});
    // A tab scrolled out of view is brought back into view.
    for (int i = 0; i < 14; ++i)
        addTab(QStringLiteral("Equity%1").arg(i));
    // Makes sure that Cat at index 0 is really out of view, as the scroll back would otherwise
    // prove nothing.
    ASSERT_GT(strip().hdrLeftTab, 0);
    addTab(QStringLiteral("cat"));
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    // Without unique labels the same label is added again, whole.
    strip().hdrLabelDuplicate = false;
    addTab(QStringLiteral("Cat Corp"));
    addTab(QStringLiteral("Cat Corp"));
    // With duplicates allowed the label is also not shortened: "Cat Corp" stays whole, where the
    // first call of this test gave "Cat".
    EXPECT_EQ(labels().count(QStringLiteral("Cat Corp")), 2);
    // insertHdrTab with unique labels selects the open tab, unshortened test.
    strip().hdrLabelDuplicate = true;
    const int count = int(strip().tabList.size());
    tp().insertHdrTab(QStringLiteral("equity3"), {}, {}, QStringLiteral("Helvetica"), false, false, false, false,
        1, QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    // An unchanged count shows that "equity3" matched the open Equity3 regardless of case and that
    // nothing was inserted.
    EXPECT_EQ(int(strip().tabList.size()), count);
    EXPECT_EQ(selectedLabel(), QStringLiteral("Equity3"));
}

TEST_F(TabPanelContainerTest, ResizeHandsTheWidthToTheStripAndTheFrameFollows)
{
    for (int i = 0; i < 10; ++i)
        addTab(QStringLiteral("Equity%1").arg(i));
    // Ten tabs must overflow the initial width of 500, so that losing the arrows at 1200 shows the
    // strip was refitted.
    ASSERT_TRUE(strip().arrowTabs());
    setPanelWidth(1200);
    EXPECT_EQ(strip().hdrpanelWidth(), 1200);
    EXPECT_FALSE(strip().arrowTabs());
    EXPECT_EQ(tp().Display->width(), 1200);
    // Dividing by 2.0 keeps the half pixel of an odd width: a strip of 801 gives 199.5 before the
    // conversion.
    EXPECT_EQ(strip().x(), plat::ToInt32(600 - strip().width() / 2.0));
    const QImage image = tp().grab().toImage();
    // The frame's top edge at y = 24 left of the strip, the strip centred on it.
    EXPECT_LT(image.pixelColor(strip().x() - 20, 24).lightness(), 60);
    // Four pixels above the edge the picture must be light, so the dark pixel at 24 is a line and
    // not a dark area.
    EXPECT_GT(image.pixelColor(strip().x() - 20, 20).lightness(), 150);
    EXPECT_EQ(strip().y() + strip().height() / 2, 24);
}
