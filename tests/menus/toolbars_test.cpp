// The three toolbars: their items in order with style, caption, icon and
// state, what a click on each kind of item reports, the lookup by name,
// and what each toolbar shows.

#include "MenuFixture.h"

#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBArchive.h"
#include "menus/TBRemove.h"
#include "menus/TBmain.h"
#include "support/MessageRecorder.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

struct Item {
    const char *name;
    int style;
    const char *caption;
    bool icon;
};

const Item kMain[] = {
    {"ToolItem4", 0, "", false}, {"TI1", 0, "Edit", true},   {"TI2", 0, "Clear", true},
    {"TI3", 0, "Save", true},    {"TI4", 0, "Remove", true}, {"TI5", 0, "Fetch", true},
    {"TI6", 6, "Untitled", false}, {"TI7", 0, "Close", true},
};
const Item kRemove[] = {
    {"TR1", 0, "Remove Record", true},   {"TR5", 6, "Untitled", false},
    {"TR2", 0, "Archive && Remove", true}, {"ToolItem1", 6, "Untitled", false},
    {"TR3", 0, "Archive Only", true},    {"ToolItem2", 6, "Untitled", false},
    {"TR4", 0, "Close", true},
};
const Item kArchive[] = {
    {"TA1", 0, "Remove", true},          {"TA2", 0, "Restore && Remove", true},
    {"TA3", 0, "Restore", true},         {"TA4", 0, "Make XML File", true},
    {"TA6", 0, "Import XML File", true}, {"TA7", 0, "Create Mirror", true},
    {"ToolItem1", 6, "Untitled", false}, {"TA5", 0, "Close", true},
};

// How many pixels of the item's place differ from the toolbar's own
// colour on the same line (at its right end, where no item stands).
int inkOf(const QImage &shot, const QRect &place)
{
    int ink = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ink += shot.pixel(x, y) != shot.pixel(shot.width() - 2, y);
    return ink;
}

// The window owns the toolbar.
template <std::size_t N>
void checkToolbar(Toolbar *bar, const Item (&items)[N])
{
    QMainWindow window;
    window.addToolBar(bar);
    window.resize(1000, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QAction *> actions = bar->actions();
    ASSERT_EQ(actions.size(), int(N));
    const QImage shot = bar->grab().toImage();
    QSignalSpy clicks(bar, &Toolbar::Action);
    for (std::size_t i = 0; i < N; ++i) {
        const Item &it = items[i];
        SCOPED_TRACE(it.name);
        QAction *a = actions.at(int(i));
        EXPECT_EQ(a->objectName(), QString::fromLatin1(it.name));
        EXPECT_EQ(bar->item(QString::fromLatin1(it.name).toLower()), a);
        EXPECT_EQ(Toolbar::Style(a), it.style);
        EXPECT_EQ(Toolbar::Caption(a), QString::fromLatin1(it.caption));
        EXPECT_EQ(Toolbar::HelpTag(a), QString());
        EXPECT_EQ(!a->icon().isNull(), it.icon);
        EXPECT_TRUE(a->isEnabled());
        QWidget *shown = bar->widgetForAction(a);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        // Spaces and the empty slot show nothing; push buttons their icon.
        const int ink = inkOf(shot, shown->geometry());
        if (it.icon)
            EXPECT_GT(ink, 50);
        else
            EXPECT_EQ(ink, 0);
        // A push button reports its click by itself; a space takes none.
        const int before = int(clicks.size());
        QTest::mouseClick(shown, Qt::LeftButton);
        EXPECT_EQ(int(clicks.size()) - before, it.style == Toolbar::kPushButton ? 1 : 0);
        if (clicks.size() > before) {
            EXPECT_EQ(clicks.last().at(0).value<QAction *>(), a);
        }
    }
    EXPECT_EQ(bar->item(QStringLiteral("TI9")), nullptr);
}

TEST(Toolbars, ItemsStandInTheirOrderWithTheirStylesCaptionsAndIcons)
{
    checkToolbar(new TBmain, kMain);
    checkToolbar(new TBRemove, kRemove);
    checkToolbar(new TBArchive, kArchive);
}

struct MainToolbarTest : MenuTest {};

TEST_F(MainToolbarTest, TheSearchFieldFollowsTheItemsAndTheEmptySlotDoesNothing)
{
    const QList<QAction *> actions = w->TBmain1->actions();
    ASSERT_EQ(actions.size(), 9);
    EXPECT_EQ(w->TBmain1->widgetForAction(actions.last()), w->searchField->item());
    EXPECT_EQ(w->searchField->Caption(), QStringLiteral("Search"));
    EXPECT_TRUE(w->searchField->SearchIcon());

    MessageRecorder boxes;
    const int refreshes = menus::RefreshCount();
    QTest::mouseClick(w->TBmain1->widgetForAction(w->TBmain1->ToolItem4), Qt::LeftButton);
    QTest::mouseClick(w->TBmain1->widgetForAction(w->TBmain1->TI6), Qt::LeftButton);
    EXPECT_EQ(menus::RefreshCount(), refreshes);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // The dispatch finds an item by a name in any case: Clear by "ti2".
    w->equityTP->setCurrentIndex(0);
    w->ed[0]->setText(QStringLiteral("IBM"));
    w->TBmain1_Action(w->TBmain1->item(QStringLiteral("ti2")));
    EXPECT_TRUE(w->ed[0]->text().isEmpty());
}

} // namespace
