// From a chosen item or a Ctrl key to the command bound to its name, with
// the item's index; the refresh before each key decides what may fire.

#include "MenuFixture.h"

#include "charts/GraphWindow.h"
#include "windows/Waitwindow.h"
#include "support/ShownInFront.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class DispatchTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The binding alone is under test here: these names log their calls
        // instead of running their commands (windows, pages, quotes, files).
        for (const char *name : {"mkgrph", "fetchAuto", "noteM", "tableM", "infoM", "indM", "curM", "archM",
                                 "store", "erec", "hght", "setM", "mirrorbase", "xmlSet"}) {
            const QString n = QString::fromLatin1(name);
            menus::AddMenuHandler(n, [n](int i) {
                App::menuCommandLog << (i < 0 ? n : n + QLatin1Char(' ') + QString::number(i));
                return true;
            });
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, k, mods);
    }
    QStringList take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log;
    }
};

TEST_F(DispatchTest, ItemsReachTheCommandOfTheirNameWithTheirIndex)
{
    const struct {
        QAction *item;
        const char *call;
    } cases[] = {{menus::fetchauto(1), "fetchAuto 1"},
                 {menus::fetchauto(2), "fetchAuto 2"}, {menus::mirrorBase(1), "mirrorbase 1"},
                 {menus::store(5), "store 5"},       {menus::setM(21), "setM 21"},
                 {menus::mkgrph(), "mkgrph"},        {menus::infoM(), "infoM"},
                 {menus::xmlSet(), "xmlSet"},        {menus::archM(13), "archM 13"}};
    // Whatever the refresh left enabled: the binding alone.
    for (const auto &c : cases) {
        EXPECT_TRUE(menus::Dispatch(c.item));
        EXPECT_EQ(take(), QStringList{QString::fromLatin1(c.call)});
    }
    // "scaption" serves the item sCaption: the captions switch.
    menus::sCaption()->trigger();
    EXPECT_EQ(menus::sCaption()->text(), QStringLiteral("Show Icon Captions"));
    EXPECT_EQ(globalStuff::captionSet, QStringLiteral("0"));
    // The multiple-selection array reaches its command with the index: 0
    // switches the mode on.
    EXPECT_TRUE(menus::Dispatch(menus::mrsM(0)));
    EXPECT_TRUE(globalStuff::bulkRemove);
    EXPECT_TRUE(w->equityLB->MultipleSelection());
    menus::mrsM(0)->setText(QStringLiteral("Set Multiple Selection On"));
    // The heading of the chart list brings no window forward and fails not.
    EXPECT_TRUE(menus::Dispatch(menus::AddThis(0)));
}

TEST_F(DispatchTest, AMenuOpenedByAPressOnTheBarIsRefreshedFirst)
{
    QMenuBar *bar = w->menuBar();
    QAction *records = menus::recordMenu();
    ASSERT_TRUE(bar->actions().contains(records));
    menus::erec(2)->setEnabled(true); // left over, as if by an earlier refresh
    const int before = menus::RefreshCount();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(records).center());
    QMenu *menu = records->menu();
    EXPECT_GT(menus::RefreshCount(), before);
    EXPECT_FALSE(menus::erec(2)->isEnabled()) << "no row selected";
    if (menu->isVisible()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menus::erec(9)).center());
        EXPECT_EQ(take(), QStringList{QStringLiteral("erec 9")});
    }
    menu->hide();
}

TEST_F(DispatchTest, CtrlKeysFollowTheStateAtTheMomentOfTheKey)
{
    key(Qt::Key_J);
    EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 0")});
    // No row selected: the graph item is disabled and fires nothing.
    w->equityLB->AddRow(equityRow(QStringLiteral("Abc Corp")));
    key(Qt::Key_G);
    EXPECT_TRUE(take().isEmpty());
    // A row selected just before the key: it fires.
    w->equityLB->setListIndex(0);
    key(Qt::Key_G);
    EXPECT_EQ(take(), QStringList{QStringLiteral("mkgrph")});
    // Under a disabled title: multiple selection leaves only Database.
    globalStuff::bulkRemove = true;
    key(Qt::Key_J);
    EXPECT_TRUE(take().isEmpty());
    key(Qt::Key_M);
    EXPECT_EQ(menus::mrsM(0)->text(), QStringLiteral("Cancel Multiple Selection"));
    EXPECT_TRUE(w->equityLB->MultipleSelection());
    menus::mrsM(0)->setText(QStringLiteral("Set Multiple Selection On"));
    w->equityLB->setMultipleSelection(false);
    globalStuff::bulkRemove = false;
    // "Cmd++" with or without Shift, or on the keypad.
    key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(take(), (QStringList{QStringLiteral("hght 0"), QStringLiteral("hght 0")}));
    key(Qt::Key_Slash);
    EXPECT_TRUE(take().isEmpty()) << "no symbol in the editor";
}

TEST_F(DispatchTest, SharedShortcutsGoToTheItemTheTabShows)
{
    const struct {
        int tab;
        Qt::Key k;
        Qt::KeyboardModifiers mods;
        const char *call;
    } cases[] = {
        {0, Qt::Key_B, Qt::ControlModifier, "store 1"},
        {1, Qt::Key_B, Qt::ControlModifier, "store 3"},
        {0, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "indM 2"},
        {1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "fetchAuto 4"},
        {0, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "fetchAuto 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.call) + " on tab " + std::to_string(c.tab));
        w->equityTP->setCurrentIndex(c.tab);
        if (c.tab == 1 && w->fetchLB->ListCount() == 0) {
            // Something to fetch, so the timed fetch item is on.
            w->fetchLB->AddRow(QStringLiteral("ABC  Abc Corp ...12.00"));
            globalStuff::countRecords = {0};
        }
        key(c.k, c.mods);
        const QStringList want = *c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList{};
        EXPECT_EQ(take(), want);
    }
}

TEST_F(DispatchTest, ARefusedQuitLeavesTheProgramRunning)
{
    w->fetchPW1->show();
    key(Qt::Key_Q);
    EXPECT_FALSE(globalStuff::realClose);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DispatchTest, AFieldKeepsItsEditingKeysAndPassesTheOthers)
{
    QLineEdit *field = w->ed[1];
    w->equityTP->setCurrentIndex(0);
    field->setText(QStringLiteral("Abc Corp"));
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->clear();
    key(Qt::Key_C);
    EXPECT_TRUE(take().isEmpty()) << "Ctrl+C copies: no Clear - Reset";
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Abc Corp"));
    key(Qt::Key_J);
    EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 0")});
}

TEST_F(DispatchTest, TheWaitWindowTakesTheKeysAndLocksTheSettings)
{
    Waitwindow *wait = Waitwindow::instance();
    if (!testsupport::showInFront(wait))
        GTEST_SKIP() << "the offscreen platform did not activate the wait window";
    QTest::keyClick(wait, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 0")});
    EXPECT_FALSE(menus::sHolidays()->isEnabled());
    EXPECT_FALSE(menus::sheight()->isEnabled());
    EXPECT_TRUE(menus::sCaption()->isEnabled());
    EXPECT_FALSE(menus::multiM()->isVisible());
    wait->close();
}

TEST_F(DispatchTest, ATextChangeShowsInEveryBar)
{
    QMenuBar other;
    MenuBar1::instance().installIn(&other);
    menus::mkgrph()->setText(QStringLiteral("Renamed"));
    for (QMenuBar *bar : {w->menuBar(), &other}) {
        ASSERT_EQ(bar->actions().size(), 10);
        QMenu *graphs = bar->actions()[4]->menu();
        EXPECT_EQ(graphs->actions().first()->text(), QStringLiteral("Renamed"));
    }
    menus::mkgrph()->setText(QStringLiteral("Select a Equity"));
}
