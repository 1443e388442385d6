// The shared pop-up menu object: item numbering, guards and defaults, menu
// IDs of submenus, sharing between holders, and choosing from a shown menu.

#include "platform/ui/MacMenu.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using plat::MacMenu;

namespace {

QStringList texts(const MacMenu &m)
{
    QStringList out;
    for (int i = 1; i <= m.Count(); ++i)
        out << m.Text(i);
    return out;
}

void dropDeleted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks from the menu that pops up next: `pick` runs on the open popup.
void whenOpen(const std::function<void(QMenu *)> &pick)
{
    QTimer::singleShot(0, [pick] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        pick(popup);
    });
}

void choose(QMenu *popup, int item)
{
    popup->setActiveAction(popup->actions().at(item - 1));
    QTest::keyClick(popup, Qt::Key_Return);
}

TEST(MacMenu, OperationsKeepTheirGuardsAndDefaults)
{
    MacMenu m;
    EXPECT_EQ(m.MenuID(), MacMenu::kNewMenuID);
    m.Append(QStringLiteral("b"));
    m.Insert(1, QStringLiteral("a"));             // first
    m.Insert(m.Count() + 1, QStringLiteral("d")); // last
    m.Insert(3, QStringLiteral("c"));
    m.Append(QStringLiteral("e"));
    EXPECT_EQ(texts(m), QStringList({"a", "b", "c", "d", "e"}));
    m.Remove(5);
    m.Remove(9); // no such item
    EXPECT_EQ(m.Count(), 4);

    struct SizeCase {
        int set;
        int expected;
    } sizes[] = {{12, 12}, {8, 12}, {25, 12}, {9, 9}, {24, 24}, {0, 0}};
    for (const SizeCase &c : sizes) {
        m.setTextSize(c.set);
        EXPECT_EQ(m.TextSize(), c.expected) << c.set;
    }
    m.setTextSize(14);
    m.setTextFont(QString()); // the standard family, the size kept
    EXPECT_EQ(m.TextFont(), QApplication::font(m.Ref()).family());
    EXPECT_EQ(m.TextSize(), 14);
    EXPECT_EQ(m.Ref()->font().pixelSize(), 14);

    EXPECT_FALSE(m.Checked(1));
    m.setChecked(1, true);
    EXPECT_TRUE(m.Checked(1));
    EXPECT_TRUE(m.Enabled(2));
    m.setEnabled(2, false);
    EXPECT_FALSE(m.Enabled(2));
    m.setBold(3, true);
    m.setUnderline(3, true);
    m.setItalic(3, true);
    m.setItalic(3, false);
    EXPECT_TRUE(m.Bold(3));
    EXPECT_TRUE(m.Underline(3));
    EXPECT_FALSE(m.Italic(3));
    EXPECT_TRUE(m.Ref()->actions().at(2)->font().bold());

    // An indent shows as blanks, the text reads as set; "&" shows as itself.
    m.setText(4, QStringLiteral("AT&T"));
    m.setIndent(4, 2);
    EXPECT_EQ(m.Indent(4), 2);
    EXPECT_EQ(m.Text(4), QStringLiteral("AT&T"));
    EXPECT_EQ(m.Ref()->actions().at(3)->text(), QStringLiteral("        AT&&T"));
    m.setIcon(4, QStringLiteral("caut"));
    EXPECT_EQ(m.Icon(4), QStringLiteral("caut"));

    // Item 0 and items past the end are no items.
    EXPECT_EQ(m.Text(0), QString());
    EXPECT_FALSE(m.Enabled(7));
    EXPECT_EQ(m.Submenu(1), nullptr);
    m.setSubmenu(1, nullptr); // nothing
    EXPECT_EQ(m.Submenu(1), nullptr);

    // Objects that hold no menu answer their defaults and do nothing.
    MacMenu none(static_cast<QMenu *>(nullptr));
    MacMenu fromNothing(static_cast<const MacMenu *>(nullptr));
    for (MacMenu *empty : {&none, &fromNothing}) {
        EXPECT_EQ(empty->Ref(), nullptr);
        empty->Append(QStringLiteral("x"));
        empty->setTextSize(12);
        EXPECT_EQ(empty->Count(), 0);
        EXPECT_EQ(empty->TextSize(), 0);
        EXPECT_EQ(empty->Text(1), QString());
        EXPECT_FALSE(empty->Checked(1));
        empty->Show(0, 0); // no menu: nothing to pop up
    }
}

TEST(MacMenu, HoldersShareOneMenuUntilTheLastGoes)
{
    auto first = std::make_unique<MacMenu>();
    first->Append(QStringLiteral("one"));
    QPointer<QMenu> menu = first->Ref();
    auto second = std::make_unique<MacMenu>(menu.data());
    first.reset();
    dropDeleted();
    ASSERT_TRUE(menu);
    EXPECT_EQ(second->Text(1), QStringLiteral("one"));
    second->Append(QStringLiteral("two"));
    EXPECT_EQ(second->Count(), 2);
    second.reset();
    dropDeleted();
    EXPECT_FALSE(menu);

    // A copy is a menu of its own with the same items.
    MacMenu source;
    source.Append(QStringLiteral("kept"));
    source.setEnabled(1, false);
    MacMenu copy(&source);
    EXPECT_NE(copy.Ref(), source.Ref());
    EXPECT_EQ(copy.Text(1), QStringLiteral("kept"));
    EXPECT_FALSE(copy.Enabled(1));
    copy.Append(QStringLiteral("only in the copy"));
    EXPECT_EQ(source.Count(), 1);
}

TEST(MacMenu, SubmenusTakeIdsInTurnAndAChoiceNamesItsOwnMenu)
{
    QWidget window;
    window.resize(300, 300);
    ASSERT_TRUE(testsupport::showInFront(&window));

    MacMenu root;
    QPointer<QMenu> subMenus[3];
    for (int i = 1; i <= 3; ++i) {
        root.Append(QStringLiteral("sub %1").arg(i));
        MacMenu sub;
        sub.Append(QStringLiteral("%1.1").arg(i));
        sub.Append(QStringLiteral("%1.2").arg(i));
        root.setSubmenu(i, &sub);
        subMenus[i - 1] = sub.Ref();
    }
    root.Append(QStringLiteral("plain"));
    dropDeleted();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(subMenus[i - 1]) << "the parent keeps its submenus";
        std::unique_ptr<MacMenu> sub(root.Submenu(i));
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->MenuID(), i);
    }

    QMenu *chosenMenu = nullptr;
    int chosenItem = 0;
    int actions = 0;
    QObject::connect(&root, &MacMenu::Action, [&](MacMenu *menu, int item) {
        ++actions;
        chosenMenu = menu->Ref();
        chosenItem = item;
    });

    // An item of the second submenu: the menu holding it, its own number.
    whenOpen([](QMenu *popup) {
        popup->setActiveAction(popup->actions().at(1));
        QTest::keyClick(popup, Qt::Key_Right);
        whenOpen([](QMenu *sub) { choose(sub, 2); });
    });
    root.Show(10, 10);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(chosenMenu, subMenus[1].data());
    EXPECT_EQ(chosenItem, 2);

    // An item of the root: the root itself.
    whenOpen([](QMenu *popup) { choose(popup, 4); });
    root.Show(10, 10);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(chosenMenu, root.Ref());
    EXPECT_EQ(chosenItem, 4);

    // Dismissed: nothing.
    whenOpen([](QMenu *popup) { QTest::keyClick(popup, Qt::Key_Escape); });
    root.Show(10, 10);
    EXPECT_EQ(actions, 2);
}

} // namespace
