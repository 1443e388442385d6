// The main window's frame and controls: names, pages, places in window
// coordinates, texts, hidden state, limits, and the locks on resize.

#include "mainwindow/HTTPSocket.h"
#include "MainWindowFixture.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test opens the window itself, because the screens must be installed before the window is
// created. The tests then find controls by object name and compare them in the coordinates of the
// window's content area, whatever their parents are.
struct ControlsTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A screen large enough for the full-width window.
        plat::SetTestScreens({QRect(0, 0, 1600, 1200)}, {});
    }
    // Takes the shared window, shows it and runs the pending events, so that layout and resize
    // work is finished before a test reads any geometry. Screens set after this call come too late
    // for the checks on the opening size.
    void open()
    {
        w = mainWindow::instance();
        w->show();
        QApplication::processEvents();
    }
    // The search goes through all descendants by object name and gives null for an unknown name.
    // Only the big control table checks for null; the other tests use the result directly, so a
    // renamed control must be renamed in their lists too.
    QWidget *control(const char *name) const
    {
        return w->findChild<QWidget *>(QString::fromLatin1(name));
    }
    // The control must lie somewhere below content, since mapTo climbs the chain of parents. For
    // example, pbA sits at (456, 35) inside fetchBkgrnd, which itself is at (30, 44), so its
    // window place is (486, 79).
    QRect windowRect(const QWidget *c) const
    {
        return QRect(c->mapTo(w->content, QPoint()), c->size());
    }
    // 1: the equity tab, 2: the update tab, 0: the window itself.
    int page(const QWidget *c) const
    {
        // The controls of a tab are spread over two containers, so both are asked. isAncestorOf is
        // false for the widget itself, and a control in none of the four containers, such as
        // equityTP or dt, falls through to 0.
        if (w->equityPage->isAncestorOf(c) || w->equityRow->isAncestorOf(c))
            return 1;
        if (w->fetchPage->isAncestorOf(c) || w->fetchRow->isAncestorOf(c))
            return 2;
        return 0;
    }
    // Tries the kinds of control that carry a comparable text, one after the other. Other kinds,
    // such as the lists and the progress bar, give an empty string, which is why their table rows
    // have "" as text.
    static QString textOf(const QWidget *c)
    {
        if (auto *t = qobject_cast<const plat::StaticText *>(c))
            return t->text();
        if (auto *e = qobject_cast<const QLineEdit *>(c))
            return e->text();
        if (auto *g = qobject_cast<const QGroupBox *>(c))
            return g->title();
        if (auto *b = qobject_cast<const QComboBox *>(c))
            return b->currentText();
        return QString();
    }
};

// One expected control. The rectangle is in content coordinates, as windowRect gives it, not
// relative to the parent.
struct ControlRow {
    const char *name;
    int page;
    QRect rect;
    const char *text;
    // Compared with isHidden(), the control's own state. A control on the tab that is not in front
    // is invisible but not hidden, so fetchLB has false here.
    bool hidden;
    int limit; // 0: not a text field
};

TEST_F(ControlsTest, EveryControlHasItsPageGeometryTextHiddenStateAndLimit)
{
    // The window as it opens on a large screen: its placement is a move,
    // which lays the editor out in the expanded layout. That is the designed
    // layout but for the market box a pixel further left (189), the update
    // tab's Esc hint beside the equity tab's (706) and smaller group
    // captions (see the fonts below).
    open();
    // The rectangles hold for a content area 809 wide. The panel, for example, ends at 15 + 778 =
    // 793 and leaves 16 pixels on the right.
    const ControlRow rows[] = {
        {"equityTP", 0, {15, 8, 778, 384}, "", false, 0},
        {"fetchLB", 2, {30, 142, 747, 230}, "", false, 0},
        {"fetchPW1", 2, {689, 6, 16, 16}, "", true, 0},
        {"quickGB", 1, {585, 37, 190, 98}, "Quick Fetch", false, 0},
        {"editGB", 1, {30, 39, 542, 96}, "Add (Edit) Equity", false, 0},
        {"edittext0", 1, {66, 59, 47, 20}, "Symbol:", false, 0},
        {"edittext1", 1, {38, 86, 94, 20}, "Company Name:", false, 0},
        {"ed0", 1, {113, 58, 66, 20}, "", false, 12},
        {"ed1", 1, {162, 84, 211, 20}, "", false, 30},
        {"edittext2", 1, {450, 86, 55, 20}, "Dividend:", false, 0},
        {"ed2", 1, {507, 84, 57, 20}, "0", false, 30},
        {"edittext3", 1, {38, 111, 63, 20}, "Cost Price:", false, 0},
        {"ed3", 1, {100, 110, 57, 20}, "0", false, 30},
        {"edittext4", 1, {167, 111, 44, 20}, "Target:", false, 0},
        {"ed4", 1, {207, 110, 57, 20}, "0", false, 30},
        {"targCB", 1, {265, 110, 18, 20}, "", false, 0},
        {"edittext5", 1, {293, 111, 51, 20}, "Industry:", false, 0},
        {"edittext6", 1, {380, 82, 60, 25}, "(Limit of 30 characters)", false, 0},
        {"cvInfoMain", 1, {136, 87, 15, 15}, "", false, 0},
        {"checkBV", 1, {37, 57, 24, 22}, "", false, 0},
        {"editCB2", 1, {342, 110, 222, 20}, "None Associated", false, 0},
        {"editCB0", 1, {189, 58, 250, 20}, "TSX - Toronto Stock Exchange", false, 0},
        {"editCB1", 1, {449, 58, 115, 20}, "Not Rated", false, 0},
        {"fetchEsc1", 2, {706, 8, 87, 14}, "<esc> to cancel", true, 0},
        {"equityLB", 1, {30, 147, 747, 230}, "", false, 0},
        {"cv1", 1, {585, 37, 190, 97}, "", false, 0},
        {"fetchPW0", 1, {689, 6, 16, 16}, "", true, 0},
        {"fetchEsc0", 1, {706, 8, 87, 14}, "<esc> to cancel", true, 0},
        {"fetchBkgrnd", 2, {30, 44, 747, 86}, "", false, 0},
        {"pbA", 2, {486, 79, 251, 16}, "", true, 0},
        {"dt1", 1, {15, 3, 263, 23}, "", true, 0},
        {"exchngText", 2, {15, 374, 778, 16},
         "Equity values are delayed 20 min at source. ASX and FTSE indices are delayed 20 min, "
         "other indices are current.  Please note the time of the 'Last Trade'.",
         true, 0},
        {"dt", 0, {15, 3, 263, 23}, "", true, 0},
    };
    for (const ControlRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget *c = control(row.name);
        // A missing control ends the test here, because the checks below dereference the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(page(c), row.page);
        EXPECT_EQ(windowRect(c), row.rect);
        EXPECT_EQ(textOf(c), QString::fromLatin1(row.text));
        EXPECT_EQ(c->isHidden(), row.hidden);
        // A limit other than 0 may stand only in the row of a QLineEdit, since the cast result is
        // used without a test.
        if (row.limit) {
            EXPECT_EQ(qobject_cast<const QLineEdit *>(c)->maxLength(), row.limit);
        }
    }
    // Rectangles in window coordinates do not show which widget owns a control, so the parents
    // that matter are checked separately.
    EXPECT_EQ(w->dt->parentWidget(), w->content);
    EXPECT_EQ(w->pbA->parentWidget(), w->fetchBkgrnd);
    EXPECT_EQ(w->ed[4]->parentWidget(), w->editGB);
    EXPECT_EQ(w->pbA->maximum(), 100);
    EXPECT_FALSE(w->targCB->isChecked());
}

TEST_F(ControlsTest, FrameIsBrackwellWithAContentAreaOfFixedWidthAndAdjustableHeight)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brackwell"));
    EXPECT_EQ(w->content->size(), QSize(809, 410));
    EXPECT_EQ(w->centralWidget(), w->content);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // The tabs lie in the middle of the panel's top edge.
    const QRect tabs(w->equityTP->tabBar()->mapTo(w->equityTP, QPoint()), w->equityTP->tabBar()->size());
    // Both values are in the panel's coordinates. With a width of 778 the tab bar's centre may lie
    // from 387 to 391; the slack absorbs integer rounding.
    EXPECT_LE(std::abs(tabs.center().x() - w->equityTP->width() / 2), 2);
    EXPECT_EQ(w->equityTP->tabBar()->tabText(1), QStringLiteral("Fetching Equties"));
    // The height the main window uses outside its content area. resize() sets the whole window, so
    // a wanted content height must have this added.
    const int frame = w->height() - 410;

    // Wider, narrower, lower or higher than allowed comes back to the limits.
    const std::pair<QSize, QSize> cases[] = {
        {{1000, frame + 600}, {809, 600}},
        {{500, frame + 100}, {809, 410}},
        {{809, frame + 40000}, {809, 32000}},
    };
    // The first case keeps its height of 600 and only loses width, the second is raised to 410,
    // and the third is cut to 32000. The width returns to 809 each time.
    for (const auto &[asked, content] : cases) {
        SCOPED_TRACE(asked.height());
        w->resize(asked);
        QApplication::processEvents();
        EXPECT_EQ(w->content->size(), content);
    }
}

// The window is created but never shown here, so these are its values from creation.
TEST_F(ControlsTest, TwoCallsOfTheAccessorGiveTheSameWindowWithItsValues)
{
    w = mainWindow::instance();
    EXPECT_TRUE(w->doneAll);
    EXPECT_TRUE(w->runAfetch);
    EXPECT_TRUE(w->shortonce);
    EXPECT_FALSE(w->closeall);
    EXPECT_FALSE(w->savedailyfetch);
    EXPECT_TRUE(w->archchecked.empty());
    EXPECT_EQ(w->stInfo.size(), 11u);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
    // A value written through the first pointer and read through a second call proves that no new
    // window was made.
    w->counter = 7;
    EXPECT_EQ(mainWindow::instance(), w);
    EXPECT_EQ(mainWindow::instance()->counter, 7);
}

TEST_F(ControlsTest, ResizingStretchesThePanelAndListsAndKeepsTheLockedControlsInPlace)
{
    open();
    const int frame = w->height() - 410;
    w->resize(809, frame + 510);
    QApplication::processEvents();
    // The rectangles below assume exactly 100 more pixels of height: the panel grows from 384 to
    // 484, the lists from 230 to 330, and exchngText moves from 374 to 474 without growing.
    ASSERT_EQ(w->content->height(), 510);
    const std::pair<const char *, QRect> moved[] = {
        {"equityTP", {15, 8, 778, 484}},
        {"fetchLB", {30, 142, 747, 330}},
        {"equityLB", {30, 147, 747, 330}},
        {"exchngText", {15, 474, 778, 16}}, // same distance from the bottom
        {"cvInfoMain", {136, 87, 15, 15}}, // stays in the editor's box
        {"editGB", {30, 39, 542, 96}},
        {"ed0", {113, 58, 66, 20}},
        {"cv1", {585, 37, 190, 97}},
        {"fetchBkgrnd", {30, 44, 747, 86}},
        {"fetchPW1", {689, 6, 16, 16}},
        {"dt", {15, 3, 263, 23}},
    };
    for (const auto &[name, rect] : moved) {
        SCOPED_TRACE(name);
        EXPECT_EQ(windowRect(control(name)), rect);
    }
}

TEST_F(ControlsTest, ASmallScreenGivesTheNarrowWindow)
{
    // The first screen is too narrow, the second too low, and the third meets both limits, so
    // either shortage alone must give the narrow window.
    for (const QRect &screen : {QRect(0, 0, 1024, 1200), QRect(0, 0, 1600, 800), QRect(0, 0, 1600, 1200)}) {
        // Packs both sizes into one number for the failure message: 1024 by 1200 gives 10241200.
        SCOPED_TRACE(screen.width() * 10000 + screen.height());
        plat::SetTestScreens({screen}, {});
        open();
        const bool small = screen.width() < 1200 || screen.height() < 900;
        // The narrow window loses 80 pixels, and the panel loses the same 80, from 778 to 698.
        EXPECT_EQ(w->content->width(), small ? 729 : 809);
        EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
        // The panel and the lists keep their distance to the right edge.
        EXPECT_EQ(w->equityTP->width(), small ? 698 : 778);
        // Without this the next pass would get the same window again, laid out for the previous
        // screen. The pointer w must not be used until open() sets it anew.
        mainWindow::destroyInstance();
    }
}

TEST_F(ControlsTest, FontsColoursAndAlignmentsAreTheControlsOwn)
{
    open();
    // The expanded layout's sizes: the group boxes' captions two below the
    // editor's 12, where the window was created with 11.
    const std::pair<const char *, int> sizes[] = {
        {"edittext0", 12}, {"edittext6", 10}, {"fetchEsc0", 11}, {"exchngText", 10},
        {"dt", 11}, {"dt1", 11}, {"ed0", 12}, {"editCB1", 12}, {"quickGB", 10}, {"editGB", 10}};
    for (const auto &[name, pixels] : sizes) {
        SCOPED_TRACE(name);
        // A label asks for its size and shows its text at the largest size
        // up to it that fits its place.
        if (auto *label = qobject_cast<plat::StaticText *>(control(name))) {
            EXPECT_EQ(label->textSize(), pixels);
            EXPECT_LE(label->font().pixelSize(), pixels);
        } else {
            // Other controls do not shrink their text to fit, so their font must have exactly the
            // listed size.
            EXPECT_EQ(control(name)->font().pixelSize(), pixels);
        }
        EXPECT_EQ(control(name)->font().family(), QStringLiteral("DejaVu Sans"));
    }
    EXPECT_EQ(w->fetchEsc1->palette().color(QPalette::WindowText), QColor(0xFF, 0x15, 0x0F));
    EXPECT_EQ(w->exchngText->palette().color(QPalette::WindowText), QColor(0xFF, 0x3B, 0x35));
    EXPECT_TRUE(w->exchngText->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(w->fetchEsc0->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w->ed[2]->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w->ed[1]->alignment() & Qt::AlignLeft);
    EXPECT_EQ(w->editCB[1]->count(), 4);
    // A combo box takes its completer from its line edit, so a non-null result also shows that
    // editCB[0] can be typed into.
    EXPECT_EQ(w->editCB[0]->completer() != nullptr, true);
    EXPECT_EQ(w->editCB[2]->completer(), nullptr);
    EXPECT_EQ(w->fetchLB->ColumnCount(), 27);
    EXPECT_EQ(w->equityLB->ColumnCount(), 13);
    EXPECT_EQ(w->fetchLB->DefaultRowHeight(), 20);
    EXPECT_FALSE(w->checkBV->icon().isNull());
}

TEST_F(ControlsTest, TabKeyWalksTheEditorInItsOrder)
{
    open();
    // Qt reports a focus widget only while one of the application's windows is active; without
    // this the key clicks below would have no target.
    QApplication::setActiveWindow(w);
    w->ed[0]->setFocus();
    QApplication::processEvents();
    // The order follows the two lower rows of the editor first and then returns to the two boxes
    // on the top row, before it leaves for the list.
    const QList<QWidget *> order = {w->ed[1], w->ed[2], w->ed[3], w->ed[4], w->targCB,
                                    w->editCB[2], w->editCB[0], w->editCB[1], w->equityLB};
    for (QWidget *next : order) {
        SCOPED_TRACE(next->objectName().toStdString());
        // The key goes to whichever widget has the focus now, so each step starts where the last
        // one ended and one wrong step also upsets those after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        // A compound control may hand the focus to a child widget, which counts as reaching the
        // control.
        EXPECT_TRUE(f == next || next->isAncestorOf(f));
    }
}

} // namespace
