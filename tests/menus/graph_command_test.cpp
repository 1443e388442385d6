// Ctrl+G opens the chart of the equity in front; the fetch selection checks
// all, one or one market's equities of the update list.

#include "WindowCommandFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/MenuDispatch.h"
#include "store/journal.h"

// Fires the chart command and the fetch-selection commands on the fixture's portfolio, by key
// press and by direct App calls. A chart test puts a row or a window in front, runs the command
// and reads the outcome from the item texts of the shared Graphs menu, so open charts have to be
// closed between cases or the next comparison would find them too. The selection test reads the
// check cells of the update list instead, and each of its steps starts from what the step before
// left checked.
class GraphCommandTest : public WindowCommandTest {
protected:
    QStringList charts() const { return GraphsMenu::instance().itemTexts(); }
};

TEST_F(GraphCommandTest, TheMainWindowChartsTheSelectedEquityRow)
{
    portfolio();
    // Both stay -1 until the first update-tab case fills them in. The lambdas in the table capture
    // them by reference, so they return the later values although the table is built first.
    int section = -1, nasdaq = -1;
    const struct {
        const char *what;
        int tab;
        std::function<int()> row;
        bool wheel;
        const char *chart; // "" none
    } cases[] = {
        {"equity row", 0, [] { return 1; }, false, "ABX - Barrick Graph"},
        {"flagged row without cost", 0, [] { return 2; }, false, "IBM - Intl Business Graph"},
        {"sector row", 0, [] { return 3; }, false, ""},
        {"no row", 0, [] { return -1; }, false, ""},
        {"quick quote running", 0, [] { return 4; }, true, ""},
        {"update row", 1, [&] { return fetchRowOf(kBp); }, false, "BP - British Petroleum Graph"},
        {"section row", 1, [&] { return section; }, false, ""},
        {"index row", 1, [&] { return nasdaq; }, false, ""},
        {"no update row", 1, [] { return -1; }, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        closeCharts();
        // The negative index makes this run once, on the first case that needs the update list,
        // with its tab already shown.
        if (c.tab == 1 && section < 0) {
            showTab(1);
            section = sectionRow(QStringLiteral("Exchange Indices..."));
            nasdaq = indexRow(QStringLiteral(" NASDAQ Composite Index"));
        }
        showTab(c.tab);
        (c.tab == 0 ? w->equityLB : w->fetchLB)->setListIndex(c.row());
        // A visible fetchPW0 is what marks a quick quote as running. It is hidden straight after
        // the key press so that the next case starts idle.
        w->fetchPW0->setVisible(c.wheel);
        key(Qt::Key_G);
        w->fetchPW0->hide();
        // The first character decides: an empty chart text means that no chart item at all may be
        // listed.
        EXPECT_EQ(charts(), *c.chart ? QStringList{QString::fromLatin1(c.chart)} : QStringList{});
        closeCharts();
        // This call may open a chart once more for a row that has one; the closeCharts() at the
        // head of the next case removes it.
        EXPECT_TRUE(App::_mkgrph_Action()) << "true whatever it does";
    }
}

TEST_F(GraphCommandTest, AnEquityAlreadyChartedOpensASecondWindow)
{
    portfolio();
    showTab(0);
    w->equityLB->setListIndex(1);
    key(Qt::Key_G);
    // The selection has not moved, so the same equity is charted again. The added " * 1" keeps the
    // two menu texts apart.
    key(Qt::Key_G);
    EXPECT_EQ(charts(), (QStringList{"ABX - Barrick Graph", "ABX - Barrick * 1 Graph"}));
}

TEST_F(GraphCommandTest, TheTableAndNoteWindowsChartTheirActiveTab)
{
    portfolio();
    showTab(0);
    // With another equity selected here, a command that read the main list would chart ABX and
    // fail the comparison with BP below.
    w->equityLB->setListIndex(1); // ABX selected in the main window meanwhile
    // The table's id carries its market digit after the 15 characters.
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QString());
    TableWindow *table = TableWindow::instance();
    ASSERT_EQ(table->TmpID, kBp + QStringLiteral("7"));
    front(table, menus::front::Table);
    ASSERT_TRUE(App::_mkgrph_Action());
    EXPECT_EQ(charts(), QStringList{"BP - British Petroleum Graph"});
    closeCharts();

    globalStuff::DoDynNotesNB(QStringLiteral("BHP - Bhp Billiton"), kBhp, QStringLiteral("6"), QString());
    NotePadWin *notes = NotePadWin::instance();
    // Unlike the table's id, this one carries no market digit at its end.
    ASSERT_EQ(notes->ntmpID, kBhp);
    front(notes, menus::front::NotePad);
    ASSERT_TRUE(App::_mkgrph_Action());
    EXPECT_EQ(charts(), QStringList{"BHP - Bhp Billiton Graph"});
    closeCharts();

    // The journal has no chart, and neither has any other window in front.
    globalStuff::OpenJournal();
    // The notes window object is reused for the journal, so the pointer taken above still serves.
    // The check makes sure the journal is loaded before the command is tried on it.
    ASSERT_EQ(notes->ntmpID, QStringLiteral("00000000.000000"));
    globalStuff::focuswindow = menus::front::NotePad;
    EXPECT_TRUE(App::_mkgrph_Action());
    for (menus::front::Number other :
         {menus::front::Chart, menus::front::Archive, menus::front::PriceEntry, menus::front::Unnumbered}) {
        // Only the number changes and no window is raised: the command goes by focuswindow.
        globalStuff::focuswindow = other;
        EXPECT_TRUE(App::_mkgrph_Action());
    }
    EXPECT_TRUE(charts().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(GraphCommandTest, FetchSelectionChecksAllOneOrOneMarketsEquities)
{
    portfolio();
    showTab(1);
    indexRow(QStringLiteral(" NASDAQ Composite Index"));
    // Joins the last two characters of each checked id in row order, so the expected strings
    // depend on the order of the list as well as on what is checked.
    auto checked = [&] {
        QStringList ids;
        for (int r = 0; r < w->fetchLB->ListCount(); ++r)
            if (w->fetchLB->CellCheck(r, FetchCell::Check))
                ids << w->fetchLB->Cell(r, FetchCell::EquityId).right(2);
        return ids.join(QLatin1Char(' '));
    };
    const struct {
        const char *what;
        Qt::Key k;
        Qt::KeyboardModifiers mods;
        int index;
        const char *before, *after; // last two digits of the checked ids
    } steps[] = {
        {"all, none checked", Qt::Key_A, Qt::ControlModifier, 0, "", "01 02 03 05 06"},
        {"all again unchecks", Qt::Key_A, Qt::ControlModifier, 0, "01 02 03 05 06", ""},
        {"British", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, 5, "", "05"},
        {"Canadian replaces it", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 2, "05", "01 06"},
        {"American", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, 3, "01 06", "02"},
        {"Australian", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 4, "02", "03"},
    };
    // The steps form a chain in which each "before" equals the "after" of the preceding step.
    // Moving or dropping a step means adjusting its neighbours.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(checked(), QString::fromLatin1(s.before));
        key(s.k, s.mods);
        EXPECT_EQ(checked(), QString::fromLatin1(s.after));
        // Direct calls answer true: twice for "all", which toggles, once
        // for a market, which repeats.
        for (int n = 0; n < (s.index == 0 ? 2 : 1); ++n)
            EXPECT_TRUE(App::_fetchAuto_Action(s.index));
        // For "all" with five boxes checked, the first direct call clears them and the second
        // checks them again, so the expected text is unchanged.
        EXPECT_EQ(checked(), QString::fromLatin1(s.after));
    }
    // Ctrl+D flips the highlighted row's box.
    w->fetchLB->setListIndex(fetchRowOf(kBp));
    // The Australian step left 03 checked. The first press adds 05 to it and the second takes only
    // 05 away.
    key(Qt::Key_D);
    EXPECT_EQ(checked(), QStringLiteral("03 05"));
    key(Qt::Key_D);
    EXPECT_EQ(checked(), QStringLiteral("03"));
    // No row highlighted: nothing is flipped.
    w->fetchLB->setListIndex(-1);
    // Index 1 is missing from the table above because it acts on the highlighted row and not on a
    // whole group.
    EXPECT_TRUE(App::_fetchAuto_Action(1));
    EXPECT_EQ(checked(), QStringLiteral("03"));
}
