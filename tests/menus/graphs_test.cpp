// The Graphs menu's chart items in the shared menus: where they stand, the
// indexes they take, and the refresh's removals (batch, pending, and the
// pending one a batch already took).

#include "MenuFixture.h"

#include <QMenu>

class GraphsTest : public MenuTest {
protected:
    int open(const QString &caption)
    {
        const int index = GraphsMenu::instance().newItem();
        menus::AddThis(index)->setText(caption + QStringLiteral(" Graph"));
        globalStuff::activeindex.push_back(index);
        return index;
    }
    // The texts shown, "-" for the separator.
    QStringList shown() const
    {
        QStringList texts;
        for (QAction *a : GraphsMenu::instance().menu()->actions())
            if (a->isVisible())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
};

TEST_F(GraphsTest, ChartItemsStandBelowTheSeparatorWithIndexesNeverReused)
{
    EnableMenuItems();
    EXPECT_EQ(shown().size(), 1) << "the graph item alone";
    EXPECT_EQ(open(QStringLiteral("Abc Corp")), 2);
    EXPECT_EQ(open(QStringLiteral("Def Inc")), 3);
    EnableMenuItems();
    EXPECT_EQ(shown().mid(1), (QStringList{"Close All Graphs", "      Opened Graphs", "-", "Abc Corp Graph",
                                           "Def Inc Graph"}));
    // The closing window hands its index back; the refresh takes the item.
    globalStuff::Removemenu = 3;
    EnableMenuItems();
    EXPECT_EQ(menus::AddThis(3), nullptr);
    EXPECT_EQ(globalStuff::activeindex, std::vector<int>{2});
    EXPECT_EQ(globalStuff::Removemenu, 0);
    EXPECT_EQ(open(QStringLiteral("Ghi Ltd")), 4) << "3 is not given again";
    menus::AddThis(4)->trigger(); // no such window: nothing happens
    EXPECT_EQ(GraphsMenu::instance().itemTexts(), (QStringList{"Abc Corp Graph", "Ghi Ltd Graph"}));
}

TEST_F(GraphsTest, ABatchCloseTakesEveryItemAndClearsAPendingOne)
{
    open(QStringLiteral("Abc Corp"));
    const int second = open(QStringLiteral("Def Inc"));
    globalStuff::isthistrue = true;
    App::dotrue = true;
    globalStuff::Removemenu = second;
    EnableMenuItems();
    EXPECT_TRUE(globalStuff::activeindex.empty());
    EXPECT_TRUE(GraphsMenu::instance().itemTexts().isEmpty());
    EXPECT_FALSE(App::dotrue);
    EXPECT_EQ(globalStuff::Removemenu, 0);
    EXPECT_FALSE(GraphsMenu::instance().headingShown());
    EXPECT_FALSE(menus::grClose()->isVisible());
    globalStuff::isthistrue = false;
}
