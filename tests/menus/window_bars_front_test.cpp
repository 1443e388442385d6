// The menus following the window in front: the items that name an equity
// name that window's, a close and a window without the menus refresh on
// their own, offline the Info item is disabled, and focuswindow follows
// the window brought to the front whichever window opened it and in
// whatever order the windows' activations arrive.

#include "BarsFixture.h"

#include "app/Reachability.h"
#include "menus/MenuItems.h"
#include "support/BrowserCapture.h"
#include "support/EventTurns.h"
#include "windows/Editwindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

using namespace charttest;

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
