// The shared menus in every window that shows them: one set of items and
// enabling in all bars, the NotePad's and the table window's bars above
// their content areas with their commands by menu and by Ctrl key, and the
// Graphs list following the charts that SetGraph opens and that close; the
// menus following the window in front, whichever window opened it and in
// whatever order the windows' activations arrive.

#include "charts/WindowFixture.h"

#include "app/Reachability.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "support/BrowserCapture.h"
#include "support/EventTurns.h"
#include "support/ShownInFront.h"
#include "windows/Editwindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

class BarsTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        App::menuCommandLog.clear();
        // The bars and their dispatch are under test here: the Notes and
        // Tables names log their calls instead of running their commands.
        for (const char *name : {"noteM", "tableM"}) {
            const QString n = QString::fromLatin1(name);
            menus::AddMenuHandler(n, [n](int i) {
                App::menuCommandLog << (i < 0 ? n : n + QLatin1Char(' ') + QString::number(i));
                return true;
            });
        }
        storeNumberedMonth(kAbc, 6, 2024);
        storeNumberedMonth(kDef, 6, 2024);
    }
    void TearDown() override
    {
        App::_ApplicationAddMenuHandlers();
        ChartWindowTest::TearDown();
    }
    static QStringList take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log;
    }
    static void front(QWidget *window)
    {
        ASSERT_TRUE(testsupport::showInFront(window));
        QApplication::processEvents(); // the refresh that follows an activation
    }
    static void ctrl(Qt::Key k, Qt::KeyboardModifiers more = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, k, Qt::ControlModifier | more);
    }
    // The bar of a window that places its controls from its top: across
    // the top, the ten shared menus, and the content area right below it.
    static void expectBarAbove(QWidget *window, QMenuBar *bar, QWidget *content)
    {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parentWidget(), window);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(bar->width(), window->width());
        EXPECT_GT(bar->height(), 0);
        EXPECT_EQ(content->geometry(), QRect(0, bar->height(), window->width(), window->height() - bar->height()));
        QList<QAction *> titles;
        for (QMenu *m : MenuBar1::instance().menus())
            titles << m->menuAction();
        EXPECT_EQ(bar->actions(), titles);
    }
};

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

namespace {

// The chart's note button shows for an equity with a note.
void storeAbcWithNote()
{
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                                 {QStringLiteral("ABC Corp"), kAbc, QStringLiteral("gold")});
}

// A left click on one of a chart's painted buttons, where the user sees it.
bool clickButton(GraphWindow *chart, const QString &name)
{
    stockCanvasClass *canvas = chart->stockCanvas;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(canvas);
    for (int i = 0; face && i < face->childCount(); ++i)
        if (QAccessibleInterface *b = face->child(i); b && b->text(QAccessible::Name) == name) {
            QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFromGlobal(b->rect().center()));
            return true;
        }
    return false;
}

// What a reader finds in the menu that holds an item while a press on the
// window's own bar holds that menu open.
std::string whileOpen(QWidget *window, QAction *anItem, const std::function<std::string(QMenu *)> &read)
{
    QMenuBar *bar = window->findChild<QMenuBar *>();
    if (!bar)
        return "no bar";
    QMenu *menu = MenuBar1::instance().itemOf(anItem)->parent;
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, title);
    const std::string found = read(menu);
    menu->hide();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, title);
    menu->hide();
    return found;
}

// The items that a press on the window's own bar leaves enabled in the
// menu that holds an item.
std::string offered(QWidget *window, QAction *anItem)
{
    return whileOpen(window, anItem, [](QMenu *menu) {
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                texts << a->text();
        return texts.join(QStringLiteral(", ")).toStdString();
    });
}

// The Tables menu from the table window's bar offers all of the table
// window's own items (the first item opens an equity's table from the other
// windows).
void expectTableItems(TableWindow *tables)
{
    const std::string items = offered(tables, menus::tableM(1));
    EXPECT_TRUE(items.ends_with("Show the Prevous Year, Show the Next Year, Remove this Table, Close the Table Window"))
        << items;
}

std::string taken(const QStringList &log) { return log.join(QStringLiteral(", ")).toStdString(); }

} // namespace

TEST_F(BarsTest, TheTableOpenedFromAChartsButtonOffersItsItems)
{
    // Ctrl+T opens the table as it does for the user.
    menus::AddMenuHandler(QStringLiteral("tableM"), [](int i) {
        if (i == 0)
            return App::_tableM_Action(0);
        App::menuCommandLog << QStringLiteral("tableM %1").arg(i);
        return true;
    });
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    front(chart);
    paint(chart); // its buttons lie where its first paint put them
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(TableWindow::exists());
    TableWindow *tables = TableWindow::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    ASSERT_TRUE(testsupport::passEventTurns(1)); // the refresh that follows the activation
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Table);
    expectTableItems(tables);
    ctrl(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 1");

    // The chart in front again and its button pressed again: the table
    // window already open comes up in front, active.
    front(chart);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Chart);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrl(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 3");

    // From the main window, Ctrl+T brings the open table window up again.
    front(w);
    w->equityLB->setListIndex(0);
    ctrl(Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrl(Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 2");
}

TEST_F(BarsTest, TheNotePadOpenedFromAChartsButtonOffersItsItems)
{
    storeAbcWithNote();
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    front(chart);
    paint(chart);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Note")));
    ASSERT_TRUE(NotePadWin::exists());
    NotePadWin *notes = NotePadWin::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
    ASSERT_TRUE(testsupport::passEventTurns(1)); // the refresh that follows the activation
    EXPECT_EQ(globalStuff::focuswindow, menus::front::NotePad);
    const std::string items = offered(notes, menus::noteM(2));
    for (const char *text : {"Stamp Note with Date", "Save this Note", "Remove Note from NotePad", "Close the NotePad"})
        EXPECT_NE(items.find(text), std::string::npos) << text << " in " << items;
    ctrl(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "noteM 2");

    // The chart in front again, the NotePad open behind it: the button
    // brings the NotePad up in front, active, with its menus.
    front(chart);
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Chart);
    ASSERT_NE(plat::WindowAt(0), notes);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Note")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
    EXPECT_EQ(plat::WindowAt(0), notes) << "in front";
    EXPECT_EQ(offered(notes, menus::noteM(2)), items);
    ctrl(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "noteM 2");
}

// A menu opened from a window's own bar serves that window, even before the
// window system has reported the window's activation.
TEST_F(BarsTest, AMenuOpenedFromAWindowsBarServesThatWindow)
{
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    TableWindow *tables = TableWindow::instance();
    front(chart);
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Chart);
    expectTableItems(tables);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Table);
}

namespace {

// An item's state: "E" or "D", its text.
std::string state(QAction *item)
{
    return ((item->isEnabled() ? QStringLiteral("E ") : QStringLiteral("D ")) + item->text()).toStdString();
}

// The item as a press on the window's own bar shows it.
std::string shownOnBar(QWidget *window, QAction *item)
{
    return whileOpen(window, item, [item](QMenu *) { return state(item); });
}

int chartsShown()
{
    int n = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
        n += qobject_cast<GraphWindow *>(t) && t->isVisible();
    return n;
}

} // namespace

// A chart, the table window or the NotePad brought back to the front after
// another equity was selected in the main window: the Info and Graphs items
// name the equity they act on, that window's, or are disabled when they
// have nothing to do there; the Ctrl keys act as the items read.
TEST_F(BarsTest, TheItemsThatNameAnEquityNameTheOneOfTheWindowInFront)
{
    BrowserCapture browser;
    const std::string abc = "E ABC Corp";
    const std::string none = "D Select an Equity";
    const struct {
        const char *what;
        std::function<QWidget *()> open;
        std::string info, graph;
    } cases[] = {
        {"chart", [&]() -> QWidget * { return open(kAbc); }, abc, none},
        {"table window",
         [] {
             App::_tableM_Action(0);
             return TableWindow::exists() ? TableWindow::instance() : nullptr;
         },
         abc, abc},
        {"NotePad",
         [] {
             App::_noteM_Action(1);
             return NotePadWin::exists() ? NotePadWin::instance() : nullptr;
         },
         abc, abc},
        {"NotePad at the journal",
         [] {
             App::_noteM_Action(0);
             return NotePadWin::exists() ? NotePadWin::instance() : nullptr;
         },
         none, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        front(w);
        w->equityLB->setListIndex(0);
        QWidget *window = c.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Another equity selected in the main window.
        front(w);
        w->equityLB->setListIndex(1);
        EnableMenuItems();
        ASSERT_EQ(state(menus::infoM()), "E DEF Inc");
        ASSERT_EQ(state(menus::mkgrph()), "E DEF Inc");
        // The window in front again: its activation alone sets the items.
        front(window);
        EXPECT_EQ(state(menus::infoM()), c.info);
        EXPECT_EQ(state(menus::mkgrph()), c.graph);
        EXPECT_EQ(shownOnBar(window, menus::infoM()), c.info);
        EXPECT_EQ(shownOnBar(window, menus::mkgrph()), c.graph);
        // What the keys do.
        browser.clear();
        ctrl(Qt::Key_I);
        EXPECT_EQ(browser.opened().isEmpty() ? std::string()
                                             : BrowserCapture::pageOf(browser.opened().last()).toStdString(),
                  c.info == none ? "" : "/q?s=ABC");
        const int charts = chartsShown();
        ctrl(Qt::Key_G);
        if (c.graph == none) {
            EXPECT_EQ(chartsShown(), charts) << "no chart opened";
            EXPECT_EQ(QApplication::activeWindow(), window);
        } else {
            ASSERT_EQ(chartsShown(), charts + 1);
            auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(0));
            ASSERT_NE(chart, nullptr) << "a chart came to the front";
            EXPECT_EQ(chart->stockCanvas->stockID, kAbc);
            EXPECT_TRUE(QTest::qWaitForWindowActive(chart));
        }
        closeCharts();
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
    }
}

// A window's close alone refreshes the menus for the window then active,
// before the window system reports any activation change (held back here,
// as a window manager may report it late); and a window without the menus
// (the manual price entry) that comes to the front after a box, whose
// changes the menus do not follow, has its number from its own activation.
TEST_F(BarsTest, ACloseAndAWindowWithoutTheMenusRefreshOnTheirOwn)
{
    // Ahead of the menus' filter (installed later, it sees events first):
    // swallows the reports of activation changes while on.
    struct HeldActivations : QObject {
        bool on = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            return on && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate);
        }
    } held;
    qApp->installEventFilter(&held);

    front(w);
    w->equityLB->setListIndex(0);
    App::_tableM_Action(0);
    ASSERT_TRUE(TableWindow::exists());
    TableWindow *tables = TableWindow::instance();
    front(tables);
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Table);
    held.on = true;
    tables->close();
    ASSERT_TRUE(testsupport::passEventTurns(1));
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Main) << "the closed window no longer served";
    held.on = false;

    QWidget box;
    box.setWindowTitle(QStringLiteral("box"));
    ASSERT_TRUE(testsupport::showInFront(&box));
    ASSERT_TRUE(testsupport::passEventTurns(1));
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Main);
    Editwindow *entry = Editwindow::instance();
    ASSERT_TRUE(testsupport::showInFront(entry));
    ASSERT_TRUE(testsupport::passEventTurns(1));
    EXPECT_EQ(globalStuff::focuswindow, menus::front::PriceEntry);
    qApp->removeEventFilter(&held);
    Editwindow::destroyInstance();
}

// Offline, the Info item of a window in front is disabled and names
// nothing, as on the main window, and Ctrl+I opens nothing; the Graphs item,
// which needs no network, still names that window's equity.
TEST_F(BarsTest, OfflineTheInfoItemOfTheWindowInFrontIsDisabled)
{
    BrowserCapture browser;
    struct NetworkBack {
        ~NetworkBack() { Reachability::setTestNetworkUp(std::nullopt); }
    } back;
    const std::string abc = "E ABC Corp";
    const std::string none = "D Select an Equity";
    const struct {
        const char *what;
        std::function<QWidget *()> open;
        std::string graph;
    } cases[] = {
        {"chart", [&]() -> QWidget * { return open(kAbc); }, none},
        {"table window",
         [] {
             App::_tableM_Action(0);
             return TableWindow::exists() ? TableWindow::instance() : nullptr;
         },
         abc},
        {"NotePad",
         [] {
             App::_noteM_Action(1);
             return NotePadWin::exists() ? NotePadWin::instance() : nullptr;
         },
         abc},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Reachability::setTestNetworkUp(true);
        front(w);
        w->equityLB->setListIndex(0);
        QWidget *window = c.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(shownOnBar(window, menus::infoM()), abc) << "online, the window's equity";
        Reachability::setTestNetworkUp(false);
        EXPECT_EQ(shownOnBar(window, menus::infoM()), none);
        EXPECT_EQ(shownOnBar(window, menus::mkgrph()), c.graph);
        browser.clear();
        ctrl(Qt::Key_I);
        EXPECT_TRUE(browser.opened().isEmpty());
        closeCharts();
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
    }
}

// focuswindow follows the window the user brings to the front, whichever
// it is and in whatever order the window system reports the change; a box
// in front and a closed window leave the main window's number.
TEST_F(BarsTest, TheRefreshAfterAnActivationNamesTheWindowInFront)
{
    front(w);
    w->equityLB->setListIndex(0);
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    front(w);
    App::_tableM_Action(0);
    front(w);
    App::_noteM_Action(1);
    ASSERT_TRUE(TableWindow::exists() && NotePadWin::exists());
    TableWindow *tables = TableWindow::instance();
    NotePadWin *notes = NotePadWin::instance();
    const struct {
        const char *what;
        QWidget *window;
        menus::front::Number number;
    } cases[] = {{"table window", tables, menus::front::Table},
                 {"main window", w, menus::front::Main},
                 {"chart", chart, menus::front::Chart},
                 {"NotePad", notes, menus::front::NotePad},
                 {"chart again", chart, menus::front::Chart}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::showInFront(c.window));
        ASSERT_TRUE(testsupport::passEventTurns(1));
        EXPECT_EQ(globalStuff::focuswindow, c.number);
    }
    // The NotePad's deactivation reported after the chart's activation.
    QEvent late(QEvent::WindowDeactivate);
    QApplication::sendEvent(notes, &late);
    ASSERT_TRUE(testsupport::passEventTurns(1));
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Chart);

    // A window that is none of the program's numbered ones in front.
    QWidget box;
    box.setWindowTitle(QStringLiteral("box"));
    ASSERT_TRUE(testsupport::showInFront(&box));
    ASSERT_TRUE(testsupport::passEventTurns(1));
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Main);
    box.close();

    // The NotePad and the table window closed while in front: the number
    // of the window then active, or the main window's.
    for (QWidget *closed : std::initializer_list<QWidget *>{notes, tables}) {
        front(closed);
        ASSERT_EQ(globalStuff::focuswindow, menus::FrontNumber(closed));
        const menus::front::Number number = menus::FrontNumber(closed);
        closed->close();
        ASSERT_TRUE(testsupport::passEventTurns(1));
        EXPECT_NE(globalStuff::focuswindow, number);
        const menus::front::Number active = menus::FrontNumber(QApplication::activeWindow());
        EXPECT_EQ(globalStuff::focuswindow, active == menus::front::Unnumbered ? menus::front::Main : active);
    }
}
