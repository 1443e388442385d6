// The equity list's clicks, contextual menu, keys, press filter and the
// toolbar after selection changes, sent through the list's own mouse and
// key handling at positions computed from its geometry.

#include "EquityListFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "charts/GraphWindow.h"
#include "controls/TabPanelContainer.h"
#include "platform/system/Browser.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// Each case loads a small list with the sector header in row 0 and one equity with a note and one
// without. Presses go to a row, a column and an x inside that column, and opened() then sums up
// what came of them as text. The windows and recorded pages outlive a press, so closeOpened() has
// to run between presses that are judged separately.
class EquityClickTest : public EquityListTest {
protected:
    int header = -1, noted = -1, plain = -1;

    void SetUp() override
    {
        EquityListTest::SetUp();
        add(QStringLiteral("NOTE"), QStringLiteral("a"), QStringLiteral("3"), {}, QStringLiteral("my note"));
        add(QStringLiteral("PLAIN"), QStringLiteral("a"), QStringLiteral("6"));
        load();
        header = rowOf(QStringLiteral("Agriculture Sector..."));
        noted = rowOf(QStringLiteral("NOTE"));
        plain = rowOf(QStringLiteral("PLAIN"));
        // Later cases use row 0 as the header and the rows after it as equities, so a different
        // layout must stop the test here.
        ASSERT_EQ(header, 0);
        // Records the address instead of starting a browser. The lambda holds this test object, so
        // TearDown has to remove it before the object goes.
        plat::SetUrlOpener([this](const QUrl &url) { pages.append(url); });
    }
    void TearDown() override
    {
        closeOpened();
        plat::SetUrlOpener({});
        EquityListTest::TearDown();
    }
    // Read from the row as it is now; take the id before a removal, because afterwards the row may
    // belong to another equity.
    QString id(int row) const { return lb->Cell(row, EquityCell::EquityId); }

    // Hidden windows are skipped, since a closed chart can remain a top-level widget until its
    // deletion runs.
    static QList<GraphWindow *> charts()
    {
        QList<GraphWindow *> open;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible())
                open << g;
        return open;
    }
    // What the clicks opened: "note|<equity id>" per NotePad tab, "table|<equity id>" per table tab, "chart|<title>"
    // per chart window and "page|<address>" per page opened in the browser.
    QStringList opened() const
    {
        // The order is fixed as notes, tables, charts, pages, so lists compare directly. The
        // notepad and the table window are looked into only if they exist, and the address is cut
        // down to its path and query.
        QStringList out;
        if (NotePadWin::exists())
            for (const auto &tab : NotePadWin::instance()->nb->NBHeader()->tabList)
                out << QStringLiteral("note|") + tab->labelID.toString();
        if (TableWindow::exists())
            for (const auto &tab : TableWindow::instance()->tp->Header->tabList)
                out << QStringLiteral("table|") + tab->labelID.toString();
        for (GraphWindow *g : charts())
            out << QStringLiteral("chart|") + g->windowTitle();
        for (const QUrl &page : pages)
            out << QStringLiteral("page|") + page.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        return out;
    }
    void closeOpened()
    {
        for (GraphWindow *g : charts())
            g->close();
        // A closed chart may only be scheduled for deletion; this carries it out, so nothing of it
        // remains for the next press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        pages.clear();
    }
    QList<QUrl> pages;

    // Chooses the item'th entry of CM1 once it is open (-1: dismisses it).
    void chooseFromMenu(int item)
    {
        // Queue the choice before the press that opens the menu: the zero timer fires once events
        // are handled with the menu open, when the test's own code is still waiting for the press
        // to return.
        QTimer::singleShot(0, w->CM1, [this, item] {
            QMenu *menu = w->CM1;
            if (item < 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            // The first Down highlights item 0, so item 2 takes three presses.
            for (int i = 0; i <= item; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }
};

TEST_F(EquityClickTest, IconStripAndNoteMarkOpenWhatTheyShowAtEachBorder)
{
    struct Click {
        int column, x;
        const char *row; // "noted" or "plain"
        QStringList expected;
    };
    const QString n = QStringLiteral("note|") + id(noted);
    const QString g = QStringLiteral("chart|PLAIN - PLAIN Company");
    // The plain equity is Australian (market 6): its information page is
    // the Australian exchange's.
    const QString info = QStringLiteral("page|/asx/markets/equityPrices.do?by=asxCodes&asxCodes=PLAIN");
    const QString page = QStringLiteral("table|") + id(plain);
    // Both edges of each target are tried. The note mark covers x 0 to 15 of column 0 and opens
    // only for an equity with a note. In column 1 the table answers from 5 to 16, the information
    // page from 22 to 35 and the chart from 37 to 48; the 36 between the last two belongs to
    // neither.
    const Click clicks[] = {
        {0, 0, "noted", {n}},   {0, 15, "noted", {n}},  {0, 16, "noted", {}}, {0, 5, "plain", {}},
        {1, 4, "plain", {}},    {1, 5, "plain", {page}}, {1, 16, "plain", {page}}, {1, 17, "plain", {}},
        {1, 21, "plain", {}},   {1, 22, "plain", {info}}, {1, 35, "plain", {info}}, {1, 36, "plain", {}},
        {1, 37, "plain", {g}},  {1, 48, "plain", {g}},   {1, 49, "plain", {}},     {2, 20, "plain", {}},
    };
    for (const Click &c : clicks) {
        const int row = QString::fromLatin1(c.row) == QStringLiteral("noted") ? noted : plain;
        SCOPED_TRACE(QStringLiteral("column %1 x %2 %3").arg(c.column).arg(c.x).arg(c.row).toStdString());
        // Cleared so that the row found selected afterwards was selected by this press, whether or
        // not it hit an icon.
        lb->setListIndex(-1);
        closeOpened();
        press(row, c.column, c.x);
        EXPECT_EQ(opened(), c.expected) << opened().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(lb->ListIndex(), row);
    }
    // The note tab carries the noted equity's stored note.
    closeOpened();
    press(noted, 0, 5);
    ASSERT_TRUE(NotePadWin::exists());
    ASSERT_EQ(NotePadWin::instance()->nb->NBHeader()->tabList.size(), 1);
    EXPECT_EQ(NotePadWin::instance()->nb->NBHeader()->tabList.first()->labelEditField, QStringLiteral("my note"));
    // The information icon asks the system, not the last test's flag.
    Reachability::setTestNetworkUp(false);
    globalStuff::netconnected = true;
    closeOpened();
    // x 30 lies within the information icon's range, so only the missing network keeps the page
    // shut.
    press(plain, 1, 30);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(EquityClickTest, HeaderRowsAndMultipleSelectionKeepTheIconsQuiet)
{
    // x 40 would open a chart on an equity's row; on the header it only selects.
    press(header, 1, 40);
    EXPECT_EQ(lb->ListIndex(), header);
    press(header, 0, 5, Qt::RightButton);
    EXPECT_TRUE(opened().isEmpty());

    globalStuff::bulkRemove = true;
    lb->setMultipleSelection(true);
    lb->setListIndex(-1);
    press(plain, 1, 40);
    // The Control key adds the row to the selection. x 5 is on the note mark, which must stay
    // quiet while rows are being picked for bulk removal.
    press(noted, 0, 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(lb->Selected(plain));
    EXPECT_TRUE(lb->Selected(noted));
    // The header is not an equity and can't join a multiple selection.
    press(header, 0, 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(lb->Selected(header));
    // While a bulk run is on, the press must change nothing: a Control press on a selected row
    // would otherwise take it out of the selection.
    globalStuff::blkrunning = true;
    press(plain, 0, 50, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(lb->Selected(plain));
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(EquityClickTest, TheContextualMenuRemovesTheClickedEquityByTheChosenItem)
{
    // The menu's items are put in as it opens. Dismissed: nothing happens
    // and the editor's id stays.
    globalStuff::EditRecID = QStringLiteral("editor's");
    chooseFromMenu(-1);
    press(plain, 0, 50, Qt::RightButton);
    QStringList items;
    for (QAction *a : w->CM1->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Remove", "Archive and Remove", "Archive Only"}));
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(globalStuff::EditRecID, QStringLiteral("editor's"));

    // The clicked row's equity, whatever the editor held: archived only, or
    // removed (with or without its archive copy).
    const struct {
        int item;
        const char *name;
        bool kept;
    } choices[] = {{2, "PLAIN", true}, {1, "NOTE", false}, {0, "PLAIN", false}};
    for (const auto &c : choices) {
        SCOPED_TRACE(c.item);
        // Looked up in each round, since a removal reloads the list and shifts the rows.
        const int row = rowOf(QString::fromLatin1(c.name));
        ASSERT_GE(row, 0);
        const QString equityId = id(row);
        globalStuff::EditRecID = QStringLiteral("editor's");
        chooseFromMenu(c.item);
        press(row, 0, 50, Qt::RightButton);
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {equityId});
        EXPECT_EQ(rs->RecordCount(), c.kept ? 1 : 0);
        // A chosen item clears the editor's id even when the equity is kept, unlike the dismissed
        // menu above.
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    }
}

TEST_F(EquityClickTest, NoMenuWhileAQuickFetchRunsButTheNoteStillOpens)
{
    // The visible progress wheel is what marks a quick fetch as running.
    w->fetchPW0->show();
    // A menu that opened all the same is closed again, and told.
    testsupport::WhenShown<QMenu> menu([](QMenu *shown) { shown->close(); });
    // A right press on the note mark could do two things, open the note and open the menu; only
    // the menu is held back.
    press(noted, 0, 5, Qt::RightButton);
    EXPECT_FALSE(menu.shown());
    EXPECT_FALSE(w->CM1->isVisible());
    EXPECT_EQ(opened(), QStringList{QStringLiteral("note|") + id(noted)});
    // A choice that reaches the menu's handler meanwhile is ignored too.
    w->CM1_Action(QStringLiteral("Remove"));
    EXPECT_EQ(opened(), QStringList{QStringLiteral("note|") + id(noted)});
}

TEST_F(EquityClickTest, KeysMoveTheSelectionOnAFullAndAnEmptyList)
{
    clearEquities();
    // The numbers are padded to two digits, so that sorting by symbol keeps S00 to S28 in numeric
    // order.
    for (int i = 0; i < 29; ++i)
        add(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
    load(); // a header and 29 rows
    ASSERT_EQ(lb->ListCount(), 30);
    // The reload sizes the window for the screen; the window at its design
    // height gives the list its design height.
    w->setContentHeight(mainWindow::kContentHeight);
    QCoreApplication::processEvents();
    // The page step is the height divided by 22, rounded up, plus 1: 230 / 22 is a little over 10,
    // which gives 11 and then 12.
    ASSERT_EQ(lb->height(), 230); // page step 12
    lb->setFocus();
    // With a step of 12, Page Down from 3 reaches 15 and from 25 stops at the last row, 29; Page
    // Up from 20 reaches 8 and from 5 stops at 0. Without a selection the paging keys and Down
    // enter at row 0, while letters and Return leave the selection alone.
    const struct {
        int from;
        int key;
        int to;
    } moves[] = {
        {-1, Qt::Key_PageDown, 0}, {25, Qt::Key_PageDown, 29}, {3, Qt::Key_PageDown, 15},
        {20, Qt::Key_PageUp, 8},   {5, Qt::Key_PageUp, 0},     {-1, Qt::Key_PageUp, 0},
        {7, Qt::Key_Home, 0},      {7, Qt::Key_End, 29},       {7, Qt::Key_Up, 6},
        {0, Qt::Key_Up, 0},        {7, Qt::Key_Down, 8},       {29, Qt::Key_Down, 29},
        {-1, Qt::Key_Down, 0},     {7, Qt::Key_A, 7},          {7, Qt::Key_Return, 7},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(QStringLiteral("from %1 key %2").arg(m.from).arg(m.key).toStdString());
        lb->setListIndex(m.from);
        key(m.key);
        EXPECT_EQ(lb->ListIndex(), m.to);
    }
    // A shorter list pages by its own height: 100 / 22 rounds up to 5, plus 1.
    lb->resize(lb->width(), 100);
    lb->setListIndex(2);
    key(Qt::Key_PageDown);
    // The step is now 6, so row 2 leads to row 8.
    EXPECT_EQ(lb->ListIndex(), 8);

    key(Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), w->ed[0]);

    // With no rows there is nothing to clamp to, so the selection has to stay at -1 and not become
    // 0.
    lb->DeleteAllRows();
    for (int k : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Up}) {
        key(k);
        EXPECT_EQ(lb->ListIndex(), -1);
    }
}

TEST_F(EquityClickTest, EscapeCancelsAQuickFetch)
{
    w->fetchPW0->show();
    w->fetchEsc0->show();
    // The flags start opposite to what Escape should leave, so each check below shows a real
    // change.
    globalStuff::qwkOn = true;
    globalStuff::done = false;
    lb->setFocus();
    key(Qt::Key_Escape);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_TRUE(globalStuff::done);
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_TRUE(w->fetchEsc0->isHidden());
}

TEST_F(EquityClickTest, PressesInTheHeadingOrBelowTheLastRowKeepTheSelection)
{
    lb->setListIndex(plain);
    // y 16 is the last line of the heading and 17 the first of row 0, as the final press of this
    // test shows.
    QTest::mouseClick(lb, Qt::LeftButton, {}, QPoint(30, 16));
    EXPECT_EQ(lb->ListIndex(), plain);
    // The rows' heights plus the heading give the y where the last row ends; the press goes just
    // beyond it.
    const int below = lb->ListCount() * kRow + kHeading;
    QTest::mouseClick(lb, Qt::LeftButton, {}, QPoint(30, below + 1));
    EXPECT_EQ(lb->ListIndex(), plain);
    QTest::mouseClick(lb, Qt::LeftButton, {}, QPoint(30, 17));
    EXPECT_EQ(lb->ListIndex(), header);
}

TEST_F(EquityClickTest, TheToolbarFollowsTheSelection)
{
    TBmain *bar = w->TBmain1;
    struct Step {
        int row;
        bool bulk, net;
        bool edit, fetch;
    };
    // The step's edit value covers TI1 and TI4, which need an equity's row and no bulk removal.
    // Fetch needs a network and no bulk removal, but no selected equity: the header or no row at
    // all will do.
    const Step steps[] = {
        {1, false, true, true, true}, {0, false, true, false, true},  {-1, false, true, false, true},
        {2, true, true, false, false}, {1, false, false, true, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.row);
        bar->TI5->setEnabled(false);
        lb->setListIndex(s.row == 1 ? 0 : 1); // a change of row either way
        globalStuff::bulkRemove = s.bulk;
        Reachability::setTestNetworkUp(s.net);
        // The preparatory move may have enabled Fetch under the earlier settings, so it is
        // switched off again before the move being tested.
        bar->TI5->setEnabled(false);
        lb->setListIndex(s.row);
        EXPECT_EQ(bar->TI1->isEnabled(), s.edit);
        EXPECT_EQ(bar->TI4->isEnabled(), s.edit);
        EXPECT_EQ(bar->TI5->isEnabled(), s.fetch);
        // Reset here so that the next step's preparatory move doesn't run under bulk removal.
        globalStuff::bulkRemove = false;
    }
    // Deselecting never disables Fetch.
    Reachability::setTestNetworkUp(true);
    // Row 2 has to be a new row, or selecting it would not count as a change and the toolbar would
    // not be brought up to date.
    ASSERT_NE(lb->ListIndex(), 2);
    lb->setListIndex(2);
    ASSERT_TRUE(bar->TI5->isEnabled());
    // The network goes down only after Fetch was enabled: choosing a row would now find none, yet
    // clearing the selection must leave the button as it is.
    Reachability::setTestNetworkUp(false);
    lb->setListIndex(-1);
    EXPECT_TRUE(bar->TI5->isEnabled());
}

} // namespace
