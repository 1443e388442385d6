// The two tab strips as a screen reader finds them when more tabs are open
// than fit: every tab a child (those scrolled away read as off screen), the
// scroll arrows as buttons after them, pressed as a click presses them, and
// a tab out of view chosen through its action and brought into view.

#include "NoteBookTestHosts.h"
#include "TabFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <functional>
#include <tuple>

namespace {

QAccessibleInterface *accessOf(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

void press(QAccessibleInterface *part)
{
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << part->text(QAccessible::Name).toStdString();
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What the strip's interface tells of each of its children: the name, and
// for the tabs which are off screen and which is selected.
struct Reading {
    QStringList names;
    QList<int> offscreen, selected, buttons, unavailable;
};

Reading read(QObject *strip)
{
    Reading r;
    QAccessibleInterface *list = accessOf(strip);
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *c = list->child(i);
        r.names << c->text(QAccessible::Name);
        const QAccessible::State s = c->state();
        if (s.offscreen)
            r.offscreen << i;
        if (s.selected)
            r.selected << i;
        if (c->role() == QAccessible::Button)
            r.buttons << i;
        else
            EXPECT_EQ(c->role(), QAccessible::PageTab) << i;
        if (s.disabled)
            r.unavailable << i;
        EXPECT_EQ(list->indexOfChild(c), i);
    }
    return r;
}

// Every index of 0..count-1 outside from..to.
QList<int> outside(int from, int to, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        if (i < from || i > to)
            out << i;
    return out;
}

// Registers the stand-in window as the table window, so a tab's page
// switch reaches it as it reaches the real one.
struct TableRegistry : TableHost {
    static void show(TableHost *table) { setShownTable(table); }
};

class TabStripAccess : public TabStripTest {
protected:
    static constexpr int kTabs = 14;
    void SetUp() override
    {
        TabStripTest::SetUp();
        TableRegistry::show(window.get());
        for (int i = 0; i < kTabs; ++i)
            addTab(QStringLiteral("Equity%1").arg(i), QStringLiteral("id%1").arg(i));
        strip().sethdrLeftTab(0);
        strip().selectTab(2);
        ASSERT_TRUE(strip().arrowTabs());
        ASSERT_LT(strip().hdrRightTab, kTabs - 1);
    }
    QAccessibleInterface *child(int i) { return accessOf(&strip())->child(i); }
    QString lastFill() { return window->fills.empty() ? QString() : window->fills.back().id; }
    bool shown(int i) { return strip().hdrLeftTab <= i && i <= strip().hdrRightTab; }
};

} // namespace

TEST_F(TabStripAccess, EveryTabIsAChildAndTheArrowsFollowThem)
{
    EXPECT_EQ(accessOf(&strip())->role(), QAccessible::PageTabList);
    const int l = strip().hdrLeftTab, r = strip().hdrRightTab;
    Reading reading = read(&strip());
    QStringList names;
    for (int i = 0; i < kTabs; ++i)
        names << QStringLiteral("Equity%1").arg(i);
    EXPECT_EQ(reading.names, names + QStringList({"Scroll tabs left", "Scroll tabs right"}));
    EXPECT_EQ(reading.offscreen, outside(l, r, kTabs));
    EXPECT_EQ(reading.selected, QList<int>{2});
    EXPECT_EQ(reading.buttons, (QList<int>{kTabs, kTabs + 1}));
    // Scrolled to the left end, the left arrow cannot be used.
    EXPECT_EQ(reading.unavailable, QList<int>{kTabs});
    EXPECT_TRUE(child(kTabs)->actionInterface()->actionNames().isEmpty());

    // A tab out of view has no place on screen; a shown one lies where the
    // strip draws it, and so do the arrows.
    EXPECT_EQ(child(kTabs - 1)->rect(), QRect());
    const QRect right = child(kTabs + 1)->rect();
    EXPECT_EQ(right, QRect(strip().mapToGlobal(strip().arrowRect(true).topLeft()), strip().arrowRect(true).size()));
    EXPECT_EQ(accessOf(&strip())->childAt(right.center().x(), right.center().y()), child(kTabs + 1));
    const QPoint first = strip().mapToGlobal(QPoint(tabLeft(l) + 20, 5));
    EXPECT_EQ(accessOf(&strip())->childAt(first.x(), first.y()), child(l));

    // At the right end it is the right arrow.
    strip().sethdrRightTab(kTabs - 1);
    reading = read(&strip());
    EXPECT_EQ(reading.unavailable, QList<int>{kTabs + 1});
    EXPECT_EQ(reading.offscreen, outside(strip().hdrLeftTab, kTabs - 1, kTabs));

    // Once all tabs fit, every tab is shown and the arrows are gone.
    setPanelWidth(3000);
    strip().resize(3000);
    ASSERT_FALSE(strip().arrowTabs());
    reading = read(&strip());
    EXPECT_EQ(reading.names, names);
    EXPECT_TRUE(reading.offscreen.isEmpty());
}

TEST_F(TabStripAccess, PressingAnArrowDoesWhatAClickOnItDoes)
{
    // From the same start, pressed through its interface and clicked: the
    // shown run, the selected tab and the page the window filled.
    using Outcome = std::tuple<int, int, int, QString>;
    const auto after = [this](int leftTab, const std::function<void()> &act) {
        strip().sethdrLeftTab(leftTab);
        strip().selectTab(leftTab);
        window->fills.clear();
        act();
        return Outcome(strip().hdrLeftTab, strip().hdrRightTab, strip().hdrActiveTab, lastFill());
    };
    const int r = strip().hdrRightTab;
    const Outcome right = after(0, [this] { press(child(kTabs + 1)); });
    EXPECT_EQ(right, after(0, [this] { click(strip().width() - strip().arrowWidth(), 3); }));
    EXPECT_EQ(right, Outcome(1, r + 1, r + 1, QStringLiteral("id%1").arg(r + 1))); // the first shown tab moved on
    EXPECT_FALSE(child(r + 1)->state().offscreen);
    EXPECT_TRUE(child(0)->state().offscreen);

    const Outcome left = after(3, [this] { press(child(kTabs)); });
    EXPECT_EQ(left, after(3, [this] { click(0, 3); }));
    EXPECT_EQ(std::get<0>(left), 2);
    EXPECT_EQ(std::get<2>(left), 2);
}

TEST_F(TabStripAccess, ChoosingATabOutOfViewSelectsItAndBringsItIntoView)
{
    struct Case {
        int leftTab, chosen;
    } cases[] = {{0, kTabs - 1}, {0, 9}, {7, 0}, {7, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        strip().sethdrLeftTab(c.leftTab);
        strip().selectTab(c.leftTab);
        ASSERT_FALSE(shown(c.chosen));
        ASSERT_TRUE(child(c.chosen)->state().offscreen);
        press(child(c.chosen));
        EXPECT_EQ(strip().hdrActiveTab, c.chosen);
        EXPECT_TRUE(shown(c.chosen));
        EXPECT_EQ(lastFill(), QStringLiteral("id%1").arg(c.chosen)) << "the window shows its page";
        const Reading reading = read(&strip());
        EXPECT_EQ(reading.selected, QList<int>{c.chosen});
        EXPECT_EQ(reading.offscreen, outside(strip().hdrLeftTab, strip().hdrRightTab, kTabs));
    }
}

TEST_F(TabStripAccess, PressingAShownTabSelectsItWhereItIs)
{
    const int l = strip().hdrLeftTab, r = strip().hdrRightTab;
    press(child(r));
    EXPECT_EQ(strip().hdrActiveTab, r);
    EXPECT_EQ(lastFill(), QStringLiteral("id%1").arg(r));
    EXPECT_EQ(std::make_pair(strip().hdrLeftTab, strip().hdrRightTab), std::make_pair(l, r));
    EXPECT_TRUE(child(r)->state().selected);
}

namespace {

// A NotePad whose notebook holds more notes than its strip shows.
struct NotePadAccess : ::testing::Test {
    static constexpr int kNotes = 20;
    NotePadHost pad;
    void SetUp() override
    {
        for (int i = 0; i < kNotes; ++i)
            pad.addNote(QStringLiteral("Note %1").arg(i), QStringLiteral("id%1").arg(i),
                QStringLiteral("text of note %1").arg(i));
        QApplication::processEvents();
        strip().sethdrTopTab(0);
        strip().selectTab(0);
        ASSERT_TRUE(strip().arrowTabs);
        ASSERT_LT(strip().hdrBottomTab, kNotes - 1);
    }
    NoteBookHeader &strip() { return pad.strip(); }
    QAccessibleInterface *child(int i) { return accessOf(&strip())->child(i); }
    bool shown(int i) { return strip().hdrTopTab <= i && i <= strip().hdrBottomTab; }
    QString page() { return pad.nbEditField->toPlainText().trimmed(); }
};

} // namespace

TEST_F(NotePadAccess, TheNotebooksTabsAndArrowsReadAndPress)
{
    EXPECT_EQ(accessOf(&strip())->role(), QAccessible::PageTabList);
    Reading reading = read(&strip());
    ASSERT_EQ(reading.names.size(), kNotes + 2);
    EXPECT_EQ(reading.names[kNotes - 1], QStringLiteral("Note %1").arg(kNotes - 1));
    EXPECT_EQ(reading.names.mid(kNotes), (QStringList{"Scroll tabs up", "Scroll tabs down"}));
    EXPECT_EQ(reading.offscreen, outside(0, strip().hdrBottomTab, kNotes));
    EXPECT_EQ(reading.selected, QList<int>{0});
    EXPECT_EQ(reading.unavailable, QList<int>{kNotes});

    // Down, as a click on the lower arrow: one further, that tab selected.
    const int bottom = strip().hdrBottomTab;
    press(child(kNotes + 1));
    EXPECT_EQ(strip().hdrTopTab, 1);
    EXPECT_EQ(strip().hdrActiveTab, bottom + 1);
    EXPECT_EQ(page(), QStringLiteral("text of note %1").arg(bottom + 1));
    reading = read(&strip());
    EXPECT_EQ(reading.offscreen, outside(1, bottom + 1, kNotes));
    EXPECT_TRUE(reading.unavailable.isEmpty());
    press(child(kNotes));
    EXPECT_EQ(strip().hdrTopTab, 0);
    EXPECT_EQ(strip().hdrActiveTab, 0);
}

TEST_F(NotePadAccess, ChoosingANoteOutOfViewShowsItsPageAndTab)
{
    // Pointer moves over the tabs mark the next layout to be skipped; the
    // tab chosen must come into view all the same.
    for (const bool hovered : {false, true}) {
        for (const int chosen : {kNotes - 1, 14}) {
            SCOPED_TRACE(testing::Message() << chosen << (hovered ? " hovered" : ""));
            strip().sethdrTopTab(0);
            strip().selectTab(0);
            if (hovered)
                QTest::mouseMove(&strip(), QPoint(60, 40));
            ASSERT_FALSE(shown(chosen));
            press(child(chosen));
            EXPECT_EQ(strip().hdrActiveTab, chosen);
            EXPECT_TRUE(shown(chosen));
            EXPECT_FALSE(child(chosen)->state().offscreen);
            EXPECT_TRUE(child(chosen)->state().selected);
            EXPECT_EQ(page(), QStringLiteral("text of note %1").arg(chosen));
        }
    }
    // A note above the view.
    strip().sethdrBottomTab(kNotes - 1);
    ASSERT_FALSE(shown(1));
    press(child(1));
    EXPECT_EQ(strip().hdrActiveTab, 1);
    EXPECT_TRUE(shown(1));
}
