// The Info menu: the information page of the equity in front, the refusals
// on the main window with their box and result, and the selection of the
// equity list afterwards.

#include "WindowCommandFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "controls/Tab.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/MenuDispatch.h"

// Checks which equity the Info action picks for the window in front, which page it hands to the
// browser and what it answers. The number in focuswindow selects the source: the rows of the main
// window, the active tab of a notes or table window, or the stored chart data. The fixture records
// opened pages and box texts, so a case clears them before it acts if older ones would disturb the
// comparison. A refusal on the main window shows a box and answers false, while the other windows
// answer false without a box.
class InfoCommandTest : public WindowCommandTest {};

TEST_F(InfoCommandTest, TheMainWindowRefusesWithoutAProperEquity)
{
    portfolio();
    // Added in capitals to show that a sector row is recognised whatever its case. Its index is
    // taken right away, while it is still the last row.
    w->equityLB->AddRow(QStringLiteral("ENERGY SECTOR..."));
    const int capitals = w->equityLB->LastIndex();
    // Filled in during the loop and captured by reference, so the last case selects the row added
    // there.
    int gone = -1;
    // One text serves for every refusal below, including the one for a network that is down.
    const QString refusal = QStringLiteral(
        "Brackwell\rMissing Information:\r\rPlease select (highlight) an equity (not an Industry Sector or Exchange) "
        "before invoking information.");
    // Both update-tab cases leave a proper equity, row 2, selected in the equity list. A refusal
    // there shows that the action does not fall back on that row.
    const struct {
        const char *what;
        int tab, equityRow;
        std::function<int()> updateRow;
        bool multiple, network;
    } cases[] = {
        {"no row", 0, -1, [] { return -1; }, false, true},
        {"sector row", 0, 0, [] { return -1; }, false, true},
        {"sector row in capitals", 0, capitals, [] { return -1; }, false, true},
        {"multiple selection", 0, 1, [] { return -1; }, true, true},
        {"network down", 0, 1, [] { return -1; }, false, false},
        {"no update row", 1, 2, [] { return -1; }, false, true},
        {"update row without its equity", 1, 2, [&] { return gone; }, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        if (c.tab == 1 && gone < 0) {
            showTab(1);
            // The list is created with one empty text per column so that the cells can be set by
            // index. The id belongs to no equity of the portfolio, which leaves this update row
            // without its equity.
            QStringList orphan(FetchCell::Count);
            orphan[FetchCell::Text] = QStringLiteral("GONE - Removed .....1.00.....Hold");
            orphan[FetchCell::EquityId] = QStringLiteral("20070101.000099");
            w->fetchLB->AddRow(orphan);
            gone = w->fetchLB->LastIndex();
        }
        showTab(c.tab);
        w->equityLB->setListIndex(c.equityRow);
        w->fetchLB->setListIndex(c.updateRow());
        // This flag is how the action learns of a multiple selection; the list itself has just one
        // row selected.
        globalStuff::bulkRemove = c.multiple;
        Reachability::setTestNetworkUp(c.network);
        globalStuff::focuswindow = menus::front::Main;
        EXPECT_FALSE(App::_infoM_Action());
        EXPECT_EQ(boxes.texts(), QStringList{refusal});
        // A refusal keeps the row, whereas a page opened from the equity-list tab clears the
        // selection, as the next test shows.
        EXPECT_EQ(w->equityLB->ListIndex(), c.equityRow) << "the selection stays";
        EXPECT_TRUE(browser.opened().isEmpty());
    }
    globalStuff::bulkRemove = false;
}

TEST_F(InfoCommandTest, TheMainWindowOpensTheSelectedEquitysPage)
{
    portfolio();
    showTab(0);
    w->equityLB->setListIndex(2);
    key(Qt::Key_I);
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=IBM")) << "the flag star is not part of the symbol";
    EXPECT_EQ(w->equityLB->ListIndex(), -1) << "the equity-list tab leaves no row selected";
    // The flags mark a request for a page, not a quote, that is already finished once the browser
    // has the address.
    EXPECT_TRUE(globalStuff::InfoOn);
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_TRUE(globalStuff::done);

    // The update row's equity is found in the equity list; the row selected
    // before comes back.
    showTab(1);
    // ABX is selected beforehand. The action has to find BP in this list and then put the
    // selection back on row 1.
    w->equityLB->setListIndex(1);
    w->fetchLB->setListIndex(fetchRowOf(kBp));
    // With no row found the action would refuse, and the comparison of pages below would fail for
    // a misleading reason.
    ASSERT_GE(w->fetchLB->ListIndex(), 0);
    browser.clear();
    key(Qt::Key_I);
    // The symbol gets the suffix ".L" here, while IBM above went out without one.
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=BP.L"));
    EXPECT_EQ(w->equityLB->ListIndex(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// No browser opens the page: a box names it, and the request is over as
// after any page handed to the browser.
TEST_F(InfoCommandTest, APageNoBrowserOpensIsNamedInABox)
{
    portfolio();
    showTab(0);
    w->equityLB->setListIndex(2);
    // A refusing browser still records the address, so the page can be checked as well as the box.
    browser.setRefusing(true);
    key(Qt::Key_I);
    ASSERT_EQ(browser.page(), QStringLiteral("/q?s=IBM"));
    // The address is taken from the recorded page, so the expected text holds whatever host the
    // fixture uses.
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Brackwell\rInformation\r\rNo web browser or mail program "
                                         "could open this address:\r")
                          + browser.opened().last().toDisplayString()});
    // The same end state as after a page that did open; the failure must not leave the request
    // pending.
    EXPECT_TRUE(globalStuff::done);
    EXPECT_FALSE(globalStuff::qwkOn);
}

TEST_F(InfoCommandTest, OtherWindowsNameTheirEquity)
{
    portfolio();
    showTab(0);
    w->equityLB->setListIndex(1); // ABX: none of the pages below
    globalStuff::DoDynNotesNB(QStringLiteral("BHP - Bhp Billiton"), kBhp, QStringLiteral("6"), QString());
    // A reference to the last tab in the header, so the changes below act on the live tab. The
    // blanks around the label have to be trimmed before it can serve as a symbol.
    NoteTab &note = *NotePadWin::instance()->nb->NBHeader()->tabList.last();
    note.label = QStringLiteral(" BHP ");
    note.labelMkt = QStringLiteral("2");
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QString());
    const struct {
        const char *what;
        menus::front::Number focus;
        const char *page;
    } cases[] = {
        {"NotePad: label trimmed, its market", menus::front::NotePad, "/q?s=BHP"},
        {"table window", menus::front::Table, "/q?s=BP.L"},
        {"chart: star removed, symbol alone", menus::front::Chart, "/q?s=IBM"},
    };
    // No chart window is opened: the action takes the chart's equity from this list. From "*IBM -
    // Intl Business" the star and the name are dropped and "IBM" remains.
    globalStuff::graphinfo = QStringList{"*IBM - Intl Business", kIbm, "2", "", "2008"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        browser.clear();
        // The notes and table windows both exist all the while, so the number alone decides which
        // equity is used.
        globalStuff::focuswindow = c.focus;
        EXPECT_TRUE(App::_infoM_Action());
        EXPECT_EQ(browser.page(), QString::fromLatin1(c.page));
    }
    // No network: nothing, false, no box.
    Reachability::setTestNetworkUp(false);
    browser.clear();
    // The table window still holds BP, which opened a page a moment ago, so the missing network is
    // the only reason for the refusal.
    globalStuff::focuswindow = menus::front::Table;
    EXPECT_FALSE(App::_infoM_Action());
    EXPECT_TRUE(browser.opened().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(InfoCommandTest, WindowsWithoutAnEquityFallBackOnTheListsSelectedRow)
{
    portfolio();
    for (menus::front::Number focus : {menus::front::Archive, menus::front::PriceEntry, menus::front::Unnumbered}) {
        SCOPED_TRACE(focus);
        globalStuff::focuswindow = focus;
        // Set at the head of each round because the round before ended by selecting row 2.
        w->equityLB->setListIndex(-1);
        browser.clear();
        EXPECT_FALSE(App::_infoM_Action()) << "no row: nothing to open";
        EXPECT_TRUE(browser.opened().isEmpty());
        w->equityLB->setListIndex(2);
        EXPECT_TRUE(App::_infoM_Action());
        EXPECT_EQ(browser.page(), QStringLiteral("/q?s=IBM"));
    }
    // A NotePad or table window without tabs acts on nothing.
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QString());
    // The window stays open with its header emptied, so focuswindow still names it but there is no
    // tab to take an equity from.
    TableWindow::instance()->tp->Header->tabList.clear();
    globalStuff::focuswindow = menus::front::Table;
    browser.clear();
    EXPECT_FALSE(App::_infoM_Action());
    EXPECT_TRUE(browser.opened().isEmpty());
    // The boxes are not cleared anywhere in this test, so this covers the refusals in the loop
    // above too.
    EXPECT_TRUE(boxes.texts().isEmpty());
}
