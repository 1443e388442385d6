// The toolbar search field on its own: properties and selection, widths in
// a narrowing toolbar, its events from keys, focus, the cancel button and
// its menu, the toolbar's overflow, and how it looks.

#include "menus/SearchFieldToolbarItem.h"
#include "platform/ui/MacMenu.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives a SearchFieldToolbarItem inside a QMainWindow whose toolbar already holds two actions,
// and checks it through its properties, its inner line edit and the signals it sends. SetUp turns
// the connected signals into short words in events, so a test can compare both which signals came
// and in what order. Tests that need real geometry, focus or a popup place the field with Append
// or Insert and then call showWindow. Tests that read events clear it just before the step they
// measure, because showing the window and moving the focus can add entries.
struct SearchFieldTest : ::testing::Test {
    QMainWindow window;
    QToolBar *bar = nullptr;
    SearchFieldToolbarItem field;
    QStringList events;

    void SetUp() override
    {
        // Tests here write globalStuff::SearchArray, which outlives a fixture, so the global state
        // is reset both before and after each test.
        ResetGlobalStuff();
        bar = window.addToolBar(QStringLiteral("bar"));
        bar->addAction(QStringLiteral("first"));
        bar->addAction(QStringLiteral("second"));
        window.setCentralWidget(new QLineEdit); // somewhere for the focus to go
        // Only signals without arguments fit this table's member pointer type. MenuItemSelected
        // carries a menu and an item number and is connected separately below.
        const std::pair<void (SearchFieldToolbarItem::*)(), const char *> hooks[] = {
            {&SearchFieldToolbarItem::TextAccepted, "accepted"},
            {&SearchFieldToolbarItem::Cancel, "cancel"},
            {&SearchFieldToolbarItem::LostFocus, "lost"},
            {&SearchFieldToolbarItem::GotFocus, "got"},
            {&SearchFieldToolbarItem::EnableMenuItems, "enable"},
            {&SearchFieldToolbarItem::OverflowMenuItemSelected, "overflow"},
        };
        // The init capture copies the pointer to the string literal, which lives as long as the
        // program, while the hooks array itself ends with SetUp.
        for (const auto &[hook, name] : hooks)
            QObject::connect(&field, hook, [this, n = name] { events << QString::fromLatin1(n); });
        QObject::connect(&field, &SearchFieldToolbarItem::MenuItemSelected, [this](plat::MacMenu *m, int item) {
            events << QStringLiteral("chose %1 %2").arg(item).arg(m->Text(item));
        });
    }
    void TearDown() override { ResetGlobalStuff(); }

    void showWindow(int width)
    {
        window.resize(width, 200);
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(testsupport::showInFront(&window));
    }
    // Items are numbered from 1 in the order of texts, although the QMenu's own action list counts
    // from 0. The caller owns the result and keeps it while the field uses it.
    static std::unique_ptr<plat::MacMenu> menuOf(const QStringList &texts)
    {
        auto m = std::make_unique<plat::MacMenu>();
        for (const QString &t : texts)
            m->Append(t);
        return m;
    }
};

TEST_F(SearchFieldTest, PropertiesRoundTripAndTheSelectionKeepsItsOtherHalf)
{
    EXPECT_EQ(field.MinWidth(), 100);
    EXPECT_EQ(field.MaxWidth(), 100);
    // Not placed yet: no place and no width.
    EXPECT_EQ(field.Left(), 0);
    EXPECT_EQ(field.Width(), 0);

    field.setCaption(QStringLiteral("Search"));
    field.setHelpTag(QStringLiteral("Search the equity list for string."));
    field.setDescriptiveText(QStringLiteral("symbol or name"));
    // The two flags get opposite values so that a mix-up between them would show.
    field.setEnabled(false);
    field.setOverflowMenuItemEnabled(true);
    EXPECT_EQ(field.Caption(), QStringLiteral("Search"));
    EXPECT_EQ(field.HelpTag(), QStringLiteral("Search the equity list for string."));
    EXPECT_EQ(field.DescriptiveText(), QStringLiteral("symbol or name"));
    EXPECT_FALSE(field.Enabled());
    EXPECT_TRUE(field.OverflowMenuItemEnabled());
    field.setEnabled(true);

    field.setText(QStringLiteral("Royal Example Bank"));
    field.setSelStart(2);
    field.setSelLength(3);
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 3);
    // The selection was 2 to 5, end not included. Moving the start keeps the length and not the
    // end: holding the end at 5 would leave nothing selected.
    field.setSelStart(5); // 3 selected: start 5, end 8
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 3);
    EXPECT_EQ(field.field()->selectedText(), QStringLiteral(" Ex"));
    // QLineEdit gives -1 as the selection start when nothing is selected, so the start of 5
    // expected here has to agree with the cursor position instead.
    field.setSelLength(0); // an empty selection at the start
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(field.field()->cursorPosition(), 5);

    // The cancel button shows while the field holds text; the magnifier
    // while it is asked for.
    field.setCancelButton(true);
    field.setSearchIcon(false);
    EXPECT_TRUE(field.cancelAction()->isVisible());
    EXPECT_FALSE(field.searchIconAction()->isVisible());
    // Emptying the text is enough to hide the cancel action; the setCancelButton setting is not
    // touched again.
    field.setText(QString());
    field.setSearchIcon(true);
    EXPECT_FALSE(field.cancelAction()->isVisible());
    EXPECT_TRUE(field.searchIconAction()->isVisible());

    // Each read of the menu is a new holder of the same menu.
    EXPECT_EQ(field.Menu(), nullptr);
    auto m = menuOf({"a", "b"});
    field.setMenu(m.get());
    // Both holders stay alive together, so their addresses can't match merely because freed memory
    // was used again.
    auto first = field.Menu();
    auto second = field.Menu();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Ref(), m->Ref());
    // The test still holds m, first and second, so the null read below means that the field let go
    // of the menu, not that the menu was destroyed.
    field.setMenu(nullptr);
    EXPECT_EQ(field.Menu(), nullptr);
}

TEST_F(SearchFieldTest, TheToolbarGivesTheFieldItsWidthLimitsAndPlacesItOnce)
{
    // A window without a toolbar keeps the item with the object.
    QWidget bare;
    // This attempt must not count as the one placement, or the Insert below would do nothing.
    field.Append(&bare);
    EXPECT_EQ(field.item()->parentWidget(), nullptr);

    field.setMinWidth(100);
    field.setMaxWidth(225);
    // Index 1 lies between "first" and "second". The Append after it must neither add a fourth
    // action nor move the field to the end.
    field.Insert(&window, 1);
    field.Append(&window); // placed once
    EXPECT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->widgetForAction(bar->actions().at(1)), field.item());

    // The middle width must squeeze the field below its maximum of 225 but not under its minimum
    // of 100. The last case shows that it grows back after being squeezed.
    const struct {
        int windowWidth;
        int low, high;
    } cases[] = {{900, 225, 225}, {330, 100, 224}, {1200, 225, 225}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        showWindow(c.windowWidth);
        EXPECT_GE(field.Width(), c.low);
        EXPECT_LE(field.Width(), c.high);
        // The action "first" stands before the field, so a placed field can't start at 0.
        EXPECT_GT(field.Left(), 0);
    }
}

TEST_F(SearchFieldTest, ReturnSearchesOnlyWithTextAndTheCancelDropsTheMenuFirst)
{
    field.Append(&window);
    showWindow(600);
    // Empty and blank fields: the event, no search.
    globalStuff::SearchArray = {4, 7};
    // The rows 4 and 7 are a marker: a search that ran would replace them. Return and keypad Enter
    // are separate key codes, hence two events a round.
    for (const char *text : {"", "   "}) {
        SCOPED_TRACE(text);
        events.clear();
        field.setText(QString::fromLatin1(text));
        QTest::keyClick(field.field(), Qt::Key_Return);
        QTest::keyClick(field.field(), Qt::Key_Enter);
        EXPECT_EQ(events, QStringList({"accepted", "accepted"}));
        EXPECT_EQ(globalStuff::SearchArray, std::vector<int>({4, 7}));
    }

    // The cancel: the menu is gone when the owner hears of it, also when
    // there was none.
    bool menuAtCancel = true;
    QObject::connect(&field, &SearchFieldToolbarItem::Cancel, [&] { menuAtCancel = field.Menu() != nullptr; });
    auto m = menuOf({"a", "b"});
    for (bool withMenu : {true, false}) {
        field.setMenu(withMenu ? m.get() : nullptr);
        field.setText(QStringLiteral("ab"));
        // Set back to true each round, so that a false afterwards proves the signal arrived and
        // found no menu.
        menuAtCancel = true;
        field.cancelAction()->trigger();
        EXPECT_FALSE(menuAtCancel);
    }
    // The owner decides about the text.
    EXPECT_EQ(field.Text(), QStringLiteral("ab"));
}

TEST_F(SearchFieldTest, FocusAndTheMenuReachTheOwner)
{
    field.Append(&window);
    field.setSearchIcon(true);
    showWindow(600);
    // The focus starts elsewhere so that SetFocus makes a real change, and the events of this
    // preparation are cleared before counting.
    window.centralWidget()->setFocus();
    QApplication::processEvents();
    events.clear();
    field.SetFocus();
    QApplication::processEvents();
    window.centralWidget()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, QStringList({"got", "lost"}));

    // A match chosen from the menu under the magnifier: its number and text.
    events.clear();
    auto m = menuOf({"Abbott Labs", "CAB Example", "cab two"});
    field.setMenu(m.get());
    // Queued before the trigger, because a popup running its own event loop would hold up the
    // lines after it until it closes. The lambda then picks the second action, which is item 2.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        popup->setActiveAction(popup->actions().at(1));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    field.searchIconAction()->trigger();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // "enable" has to come before the choice, which gives the owner a chance to update the items
    // first.
    EXPECT_EQ(events, QStringList({"enable", "chose 2 CAB Example"}));
}

TEST_F(SearchFieldTest, TheOverflowReportsTheFieldOnlyWhenItDoesNotFitAndIsEnabled)
{
    // With the two from SetUp this makes eight actions, enough to push the field out at a width of
    // 250.
    for (int i = 0; i < 6; ++i)
        bar->addAction(QStringLiteral("more %1").arg(i));
    field.setMinWidth(100);
    field.setMaxWidth(225);
    field.Append(&window);
    // Wide enough: the field shows in the toolbar itself.
    field.setOverflowMenuItemEnabled(true);
    showWindow(1400);
    EXPECT_FALSE(field.item()->isHidden());
    // The width is the same in both cases, so only the enabled flag can account for the
    // difference.
    const struct {
        int width;
        bool enabled;
        bool reported;
    } cases[] = {{250, true, true}, {250, false, false}};
    for (const auto &c : cases) {
        events.clear();
        field.setOverflowMenuItemEnabled(c.enabled);
        showWindow(c.width);
        ASSERT_TRUE(field.item()->isHidden()) << "the field should not fit";
        // This is the object name Qt gives to the toolbar's own extension button.
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_TRUE(more);
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_EQ(events.contains(QStringLiteral("overflow")), c.reported);
        // The next case again expects a hidden field, which an unfolded toolbar would not give.
        QTest::mouseClick(more, Qt::LeftButton); // fold the toolbar again
    }
}

TEST_F(SearchFieldTest, TheCaptionShowsUnderTheFieldOnlyWhenSet)
{
    field.setMaxWidth(225);
    field.setSearchIcon(true);
    field.Append(&window);
    showWindow(600);
    // Counts pixel rows with at least one dark pixel. QRect::bottom() is the last row inside the
    // field, so adding 2 also skips the first row beneath it. The break counts a row once however
    // many dark pixels it has.
    const auto darkRowsBelowField = [this] {
        const QImage img = field.item()->grab().toImage();
        const int top = field.field()->geometry().bottom() + 2;
        int rows = 0;
        for (int y = top; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (qGray(img.pixel(x, y)) < 128) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    field.setCaption(QString());
    // Lets pending layout and paint work finish before the item is grabbed.
    QApplication::processEvents();
    EXPECT_EQ(darkRowsBelowField(), 0);
    field.setCaption(QStringLiteral("Search"));
    QApplication::processEvents();
    // More than three rows means something as tall as text; a thin line would not pass.
    EXPECT_GT(darkRowsBelowField(), 3);
    EXPECT_TRUE(field.item()->findChild<QLabel *>()->isVisible());
}

} // namespace
