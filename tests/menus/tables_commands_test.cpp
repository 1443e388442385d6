// The Tables menu: the price table of the equity in front from every
// window, the refusal of a numeric title, and the table window's own year,
// remove and close actions.

#include "WindowCommandFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "controls/Tab.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/MenuDispatch.h"
#include "store/journal.h"

// Runs the Tables menu command from the main window, a chart, the NotePad and the table window,
// and checks which tabs result. The command goes by globalStuff::focuswindow, which the tests set
// through front() or by hand, and by the row selected or the equity held for that window. Results
// are read back from the tab strip as short strings, with the message boxes checked beside them.
// The table window is a single shared instance, so a test that needs a fresh strip destroys it
// first.
class TablesCommandTest : public WindowCommandTest {
protected:
    static TabHeader &strip() { return *TableWindow::instance()->tp->Header; }
    // Label, year and note marker of every open table tab (the window's
    // activation reads the marker again from the stored note: the tests
    // keep the two alike).
    static QStringList tabs()
    {
        // An absent window gives an empty list; exists() is asked first because strip() goes
        // through instance().
        QStringList out;
        if (!TableWindow::exists())
            return out;
        // A tab labelled ABX for 2008 with a marker reads "ABX 2008 note"; without one, "ABX
        // 2008".
        for (const auto &tab : strip().tabList)
            out << tab->label.trimmed() + QLatin1Char(' ') + tab->labelYear + (tab->labelNote.isEmpty() ? QString() : QStringLiteral(" note"));
        return out;
    }
};

TEST_F(TablesCommandTest, OpenARecordsTableFromTheMainWindow)
{
    portfolio();
    w->equityLB->AddRow(QStringLiteral("Prices 2005"));
    const int numeric = w->equityLB->LastIndex();
    // Filled in by the loop below. The rows are lambdas capturing by reference, so they see the
    // later values and not -1.
    int yet = -1, index = -1;
    const QString refusal = QStringLiteral(
        "Brackwell\rMissing Information:\r\rPlease select (highlight) an equity before attempting to open the Table "
        "Window.");
    const struct {
        const char *what;
        int tab;
        std::function<int()> row;
        QStringList after;
        bool box;
    } cases[] = {
        {"equity row", 0, [] { return 1; }, {"ABX 2008 note"}, false},
        {"numeric title", 0, [&] { return numeric; }, {}, true},
        {"no row", 0, [] { return -1; }, {}, false},
        {"update row", 1, [&] { return fetchRowOf(kBp); }, {"BP 2008 note"}, false},
        {"update row without a note", 1, [&] { return fetchRowOf(kBhp); }, {"BHP 2008"}, false},
        {"row still to be fetched", 1, [&] { return yet; }, {}, false},
        {"index row", 1, [&] { return index; }, {}, false},
        {"no update row", 1, [] { return -1; }, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the tabs of earlier cases would still be in the strip and the exact
        // comparison would fail.
        TableWindow::destroyInstance();
        boxes.clear();
        // Runs once, at the first update list case: yet is still -1 then and holds a row
        // afterwards. BP gets a note mark and BHP none, which sets their two expected labels
        // apart.
        if (c.tab == 1 && yet < 0) {
            showTab(1);
            yet = fetchRowOf(kSu);
            w->fetchLB->setCell(yet, FetchCell::Text, QStringLiteral("SU - Suncor (yet to be fetched)"));
            w->fetchLB->setCell(fetchRowOf(kBp), FetchCell::Note, QStringLiteral("y"));
            index = indexRow(QStringLiteral(" Dow Jones Industrial Average"));
        }
        showTab(c.tab);
        (c.tab == 0 ? w->equityLB : w->fetchLB)->setListIndex(c.row());
        key(Qt::Key_T);
        EXPECT_EQ(tabs(), c.after);
        // The whole list is compared, so a missing box and an unexpected one both fail.
        EXPECT_EQ(boxes.texts(), c.box ? QStringList{refusal} : QStringList{});
    }
}

TEST_F(TablesCommandTest, FromTheUpdateListAnOpenTableWindowComesForward)
{
    portfolio();
    globalStuff::DoDynTablesETP(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("2008"), QStringLiteral("0"),
                                QString());
    ASSERT_TRUE(globalStuff::tablewinopen);
    showTab(1);
    w->fetchLB->setListIndex(fetchRowOf(kBhp));
    front(w, menus::front::Main);
    ASSERT_TRUE(App::_tableM_Action(0));
    // The new tab joins behind the one already open; ABX is kept.
    EXPECT_EQ(tabs(), (QStringList{"ABX 2008 note", "BHP 2008"}));
    EXPECT_TRUE(TableWindow::instance()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(TableWindow::instance(), 1000));
}

TEST_F(TablesCommandTest, ChartAndNotePadOpenTheirEquitysTable)
{
    portfolio();
    // The chart's year, and its note text as the marker.
    storeNote(kIbm, QStringLiteral("big blue"));
    storeNote(kBhp, QStringLiteral("dig"));
    // The 2006 here must reach the tab, where the other cases show 2008.
    globalStuff::graphinfo = QStringList{"*IBM - Intl Business", kIbm, "2", "big blue", "2006"};
    globalStuff::focuswindow = menus::front::Chart;
    ASSERT_TRUE(App::_tableM_Action(0));
    EXPECT_EQ(tabs(), QStringList{"IBM 2006 note"});

    globalStuff::DoDynNotesNB(QStringLiteral("BHP - Bhp Billiton"), kBhp, QStringLiteral("6"), QStringLiteral("dig"));
    front(NotePadWin::instance(), menus::front::NotePad);
    ASSERT_TRUE(App::_tableM_Action(0));
    EXPECT_EQ(tabs(), (QStringList{"IBM 2006 note", "BHP 2008 note"}));
    // The newest tab stands last, and carries the "6" given to the NotePad above.
    EXPECT_EQ(strip().tabList.back()->labelMkt, QStringLiteral("6"));

    // The journal's tab has no table, nor has the table window itself.
    globalStuff::OpenJournal();
    globalStuff::focuswindow = menus::front::NotePad;
    // The command still returns true when it opens nothing, so the unchanged tab count and the
    // empty box list are the real checks.
    ASSERT_TRUE(App::_tableM_Action(0));
    globalStuff::focuswindow = menus::front::Table;
    ASSERT_TRUE(App::_tableM_Action(0));
    EXPECT_EQ(tabs().size(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(TablesCommandTest, YearsRemoveAndCloseAreTheTableWindowsButtons)
{
    portfolio();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(App::_tableM_Action(i));
    EXPECT_FALSE(TableWindow::exists()) << "none is made to act on";

    globalStuff::DoDynTablesETP(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("2008"), QStringLiteral("0"),
                                QString());
    // Two tabs are opened so that removing one leaves the window with a tab, and the close is
    // tested separately.
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QString());
    front(TableWindow::instance(), menus::front::Table);
    ASSERT_TRUE(choose(menus::tableM(1)));
    EXPECT_EQ(TableWindow::instance()->ytext, QStringLiteral("2007"));
    ASSERT_TRUE(choose(menus::tableM(2)));
    EXPECT_EQ(TableWindow::instance()->ytext, QStringLiteral("2008"));
    ASSERT_TRUE(choose(menus::tableM(3)));
    EXPECT_EQ(tabs().size(), 1);
    ASSERT_TRUE(App::_tableM_Action(4));
    QApplication::processEvents();
    // Either outcome of the close passes: the instance gone, or still there but hidden.
    EXPECT_FALSE(TableWindow::exists() && TableWindow::instance()->isVisible());
}
