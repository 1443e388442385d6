// The shared menus in every window that shows them: one set of items and
// enabling in all bars, the NotePad's and the table window's bars above
// their content areas with their commands by menu and by Ctrl key, the
// Graphs list following the charts that SetGraph opens and that close, and
// a refresh that goes on past a missing item.

#include "BarsFixture.h"

#include "menus/GraphsMenu.h"
#include "menus/MenuItems.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

using namespace charttest;

namespace {

// Every item a bar reaches, menus and submenus walked in order: its text,
// "E"/"D" for enabled and "V"/"H" for shown, its check mark.
void walk(const QList<QAction *> &actions, const QString &path, QStringList &out)
{
    for (QAction *a : actions) {
        const QString here = path + QLatin1Char('/') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        out << here + QLatin1Char(' ') + (a->isEnabled() ? QLatin1Char('E') : QLatin1Char('D'))
                   + (a->isVisible() ? QLatin1Char('V') : QLatin1Char('H'))
                   + (a->isChecked() ? QStringLiteral(" +") : QString());
        if (a->menu())
            walk(a->menu()->actions(), here, out);
    }
}

QStringList snapshot(const QMenuBar *bar)
{
    QStringList out;
    walk(bar->actions(), QString(), out);
    return out;
}

// The chart items a bar's Graphs menu shows, below its separator.
QStringList chartItems(const QMenuBar *bar)
{
    QStringList texts;
    QMenu *graphs = bar->actions().at(4)->menu();
    bool below = false;
    for (QAction *a : graphs->actions()) {
        if (a->isSeparator()) {
            below = true;
            continue;
        }
        if (below && a->isVisible())
            texts << a->text();
    }
    return texts;
}

} // namespace

TEST_F(BarsTest, FiveBarsShowOneSetOfItemsAndEnabling)
{
    GraphWindow *abc = open(kAbc);
    GraphWindow *def = open(kDef);
    ASSERT_TRUE(abc && def);
    NotePadWin *notes = NotePadWin::instance();
    TableWindow *tables = TableWindow::instance();
    const QList<QMenuBar *> bars = {w->menuBar(), notes->menuBar(), tables->menuBar(), abc->menuBar(),
                                    def->menuBar()};
    // Each window's own state in front; then a fetch that locks items.
    const std::function<void()> states[] = {
        [&] { globalStuff::focuswindow = menus::front::Main; },
        [&] { globalStuff::focuswindow = menus::front::NotePad; },
        [&] { globalStuff::focuswindow = menus::front::Table; },
        [&] { globalStuff::focuswindow = menus::front::Chart; },
        [&] { w->fetchPW0->show(); },
    };
    QStringList previous;
    for (size_t i = 0; i < std::size(states); ++i) {
        SCOPED_TRACE(i);
        states[i]();
        EnableMenuItems();
        const QStringList first = snapshot(bars.first());
        EXPECT_GT(first.size(), 100);
        EXPECT_NE(first, previous) << "each state sets some item apart";
        for (QMenuBar *bar : bars)
            EXPECT_EQ(snapshot(bar), first);
        previous = first;
    }
    w->fetchPW0->hide();
}

TEST_F(BarsTest, TheNotePadsBarStandsAboveItsContentAndRunsItsCommands)
{
    globalStuff::DoDynNotesNB(QStringLiteral("ABC Corp"), kAbc, QStringLiteral("2"), globalStuff::GetDynNote(kAbc));
    NotePadWin *notes = NotePadWin::instance();
    expectBarAbove(notes, notes->menuBar(), notes->contentArea());
    EXPECT_EQ(notes->contentSize(), QSize(NotePadWin::kWidth, NotePadWin::kHeight));
    front(notes);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::NotePad);
    EXPECT_TRUE(menus::noteM(3)->isEnabled()) << "the Notes commands follow the NotePad in front";
    EXPECT_FALSE(menus::tableM(3)->isEnabled());
    // Ctrl keys from the note editor: its own copy, the model's others.
    ASSERT_EQ(QApplication::focusWidget(), notes->nbEditField);
    ctrl(Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 3")});
    ctrl(Qt::Key_C);
    EXPECT_TRUE(take().isEmpty()) << "Ctrl+C copies in the editor";
    // An item chosen from a menu opened by a press on the NotePad's bar.
    QMenuBar *bar = notes->menuBar();
    QAction *noteMenu = MenuBar1::instance().itemOf(menus::noteM(4))->parent->menuAction();
    ASSERT_TRUE(bar->actions().contains(noteMenu));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(noteMenu).center());
    QMenu *menu = noteMenu->menu();
    if (menu->isVisible()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menus::noteM(4)).center());
        EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 4")});
    }
    menu->hide();
}

TEST_F(BarsTest, TheTableWindowsBarStandsAboveItsContentAndRunsItsCommands)
{
    TableWindow *tables = TableWindow::instance();
    expectBarAbove(tables, tables->menuBar(), tables->contentArea());
    front(tables);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Table);
    EXPECT_TRUE(menus::tableM(3)->isEnabled()) << "the Tables commands follow the table window in front";
    EXPECT_FALSE(menus::noteM(3)->isEnabled());
    ctrl(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(take(), QStringList{QStringLiteral("tableM 3")});
    ctrl(Qt::Key_J);
    EXPECT_EQ(take(), QStringList{QStringLiteral("noteM 0")});
    // Back to the main window: the table's commands fire nothing.
    front(w);
    ctrl(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(BarsTest, TheGraphsListFollowsTheChartsSetGraphOpensAndCloses)
{
    GraphWindow *abc = open(kAbc);
    GraphWindow *def = open(kDef);
    GraphWindow *again = open(kAbc);
    ASSERT_TRUE(abc && def && again);
    EnableMenuItems();
    const QStringList three = GraphsMenu::instance().itemTexts();
    ASSERT_EQ(three.size(), 3);
    EXPECT_TRUE(GraphsMenu::instance().headingShown());
    for (QMenuBar *bar : {w->menuBar(), abc->menuBar(), again->menuBar()})
        EXPECT_EQ(chartItems(bar), three);

    // A chart closed behind another window takes its item with it.
    TableWindow *tables = TableWindow::instance();
    front(tables);
    const QString defItem = three.at(1);
    def->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EnableMenuItems();
    EXPECT_EQ(chartItems(tables->menuBar()), (QStringList{three.at(0), three.at(2)}));
    EXPECT_FALSE(GraphsMenu::instance().itemTexts().contains(defItem));

    // Opened again after the close: a new item at the end.
    GraphWindow *reopened = open(kDef);
    ASSERT_NE(reopened, nullptr);
    EnableMenuItems();
    EXPECT_EQ(chartItems(reopened->menuBar()).size(), 3);
    EXPECT_EQ(chartItems(reopened->menuBar()).first(), three.at(0));

    // All at once: the list, its heading and "Close All Graphs" go.
    globalStuff::CloseAllGraphs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EnableMenuItems();
    EXPECT_TRUE(chartItems(w->menuBar()).isEmpty());
    EXPECT_FALSE(GraphsMenu::instance().headingShown());
    EXPECT_FALSE(menus::grClose()->isVisible());
}

TEST_F(BarsTest, AMissingItemIsSkippedWithALogLineAndTheRefreshGoesOn)
{
    static QStringList warnings;
    warnings.clear();
    MenuBar1 &model = MenuBar1::instance();
    const MenuBar1::Detached gone = model.detachItem(QStringLiteral("mirrorBase"), 0);
    ASSERT_NE(gone.item.action, nullptr);
    ASSERT_EQ(menus::mirrorBase(0), nullptr);
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    showUpdateTab();
    EnableMenuItems();
    qInstallMessageHandler(previous);
    model.restoreItem(gone);
    EXPECT_TRUE(warnings.contains(QStringLiteral("A menu item the refresh sets is missing; its rule is skipped.")))
        << warnings.join(QLatin1Char('\n')).toStdString();
    // The rules after it still ran, to the last stage.
    EXPECT_FALSE(menus::mirrorBase(1)->isVisible());
    EXPECT_EQ(menus::store(7)->text(), QStringLiteral("Switch to Equity Portfolio Tab"));
    EXPECT_EQ(menus::mirrorBase(0), gone.item.action) << "put back for the other tests";
}
