// The update list's check set: the list rebuilt from the equity list, the
// selections by group, all and the highlighted row, the re-linking after the
// equity list changed, the save test and the run's work list. After every
// operation an equity row's box, its "T" and its number in the set agree.

#include "FetchListFixture.h"

#include "mainwindow/EquityCells.h"
#include "menus/TBmain.h"

#include <QAction>
#include <algorithm>

class CheckSetTest : public FetchListTest {
protected:
    // An equity-list row: display text, id, market, sort key (its first
    // character the sector letter, or "*"), target and dividend.
    void equity(const QString &text, const QString &id, const QString &market, const QString &sortKey)
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = text;
        cells[EquityCell::EquityId] = id;
        cells[EquityCell::Market] = market;
        cells[EquityCell::Target] = QStringLiteral("12.5");
        cells[EquityCell::SortKey] = sortKey;
        cells[EquityCell::Dividend] = QStringLiteral("0.40");
        w->equityLB->AddRow(cells);
    }
    void header(const QString &name, const QString &letter)
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = name + QStringLiteral(" Sector...");
        cells[EquityCell::SortKey] = letter;
        w->equityLB->AddRow(cells);
    }
    // Two sectors of three equities, markets 0, 2, 6 / 6, 7, 1.
    void portfolio()
    {
        w->equityLB->DeleteAllRows();
        header(QStringLiteral("Mining"), QStringLiteral("c"));
        equity(QStringLiteral("ABX - Barrick ..... 1.00"), QStringLiteral("20070101.000001"), "0", "cABX");
        equity(QStringLiteral("*IBM - Intl Business ..... 2.00"), QStringLiteral("20070101.000002"), "2", "*IBM");
        equity(QStringLiteral("BHP - Bhp Billiton ..... 3.00"), QStringLiteral("20070101.000003"), "6", "cBHP");
        header(QStringLiteral("Oil"), QStringLiteral("f"));
        equity(QStringLiteral("WPL - Woodside ..... 4.00"), QStringLiteral("20070101.000005"), "6", "fWPL");
        equity(QStringLiteral("BP - British Petroleum ..... 5.00"), QStringLiteral("20070101.000006"), "7", "fBP");
        equity(QStringLiteral("SU - Suncor ..... 6.00"), QStringLiteral("20070101.000007"), "1", "fSU");
        w->LoadMainList();
    }
    std::vector<int> checkedRows() const
    {
        std::vector<int> rows;
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->CellCheck(r, FetchCell::Check))
                rows.push_back(r);
        return rows;
    }
    // Box, "T" and set agree, and the set holds nothing else.
    void expectInvariant() const
    {
        std::vector<int> expected;
        for (int r = 0; r < lb->ListCount(); ++r) {
            const bool box = lb->CellCheck(r, FetchCell::Check);
            EXPECT_EQ(box, lb->Cell(r, FetchCell::Fetched) == QStringLiteral("T")) << "row " << r;
            if (box)
                expected.push_back(lb->Cell(r, FetchCell::ListRow).toInt());
        }
        std::vector<int> set = globalStuff::countRecords;
        std::sort(set.begin(), set.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(set, expected);
    }
};

TEST_F(CheckSetTest, TheListMirrorsTheEquityListRowForRow)
{
    globalStuff::countRecords = {4};
    globalStuff::streamerr = true;
    globalStuff::done = false;
    portfolio();
    ASSERT_EQ(lb->ListCount(), 8);
    EXPECT_TRUE(globalStuff::countRecords.empty());
    EXPECT_FALSE(globalStuff::streamerr);
    EXPECT_TRUE(globalStuff::done);
    for (int r : {0, 4}) {
        EXPECT_TRUE(lb->Cell(r, FetchCell::Text).endsWith(QStringLiteral("Sector...")));
        EXPECT_EQ(lb->Cell(r, FetchCell::SortKey), r == 0 ? QStringLiteral("c") : QStringLiteral("f"));
        EXPECT_EQ(lb->Cell(r, FetchCell::EquityId), QString());
        EXPECT_TRUE(w->bogus(1, r));
    }
    // The star leaves the text; the cells come from the equity-list row.
    EXPECT_EQ(lb->Cell(2, FetchCell::Text), QStringLiteral("IBM - Intl Business ..... 2.00"));
    EXPECT_EQ(lb->Cell(2, FetchCell::EquityId), QStringLiteral("20070101.000002"));
    EXPECT_EQ(lb->Cell(2, FetchCell::Market), QStringLiteral("2"));
    EXPECT_EQ(lb->Cell(2, FetchCell::Dividend), QStringLiteral("0.40"));
    EXPECT_EQ(lb->Cell(2, FetchCell::Target), QStringLiteral("12.5"));
    EXPECT_EQ(lb->Cell(2, FetchCell::SectorLetter), QStringLiteral("*"));
    EXPECT_EQ(lb->Cell(2, FetchCell::SortKey), QStringLiteral("*IBM"));
    for (int r : {1, 2, 3, 5, 6, 7}) {
        EXPECT_EQ(lb->Cell(r, FetchCell::ListRow), QString::number(r));
        EXPECT_FALSE(w->bogus(1, r));
    }
    EXPECT_TRUE(checkedRows().empty());
    expectInvariant();
}

TEST_F(CheckSetTest, SelectionsByGroupAddAllAndTheHighlightedRow)
{
    portfolio();
    const struct {
        const char *what;
        std::function<void()> act;
        std::vector<int> checked;
    } steps[] = {
        {"Australian", [&] { w->SelectEquities(3, false); }, {3, 5}},
        {"then Canadian replaces it", [&] { w->SelectEquities(1, false); }, {1, 7}},
        {"American added", [&] { w->SelectEquities(2, true); }, {1, 2, 7}},
        {"British added", [&] { w->SelectEquities(4, true); }, {1, 2, 6, 7}},
        {"group 5 added changes nothing", [&] { w->SelectEquities(5, true); }, {1, 2, 6, 7}},
        {"group 0 unchecks all", [&] { w->SelectEquities(0, false); }, {}},
        {"all (none marked)", [&] { w->SelectAll(); }, {1, 2, 3, 5, 6, 7}},
        {"all again unchecks", [&] { w->SelectAll(); }, {}},
        {"highlighted row on", [&] { lb->setListIndex(6); w->SelectIDV(); }, {6}},
        {"highlighted row off", [&] { w->SelectIDV(); }, {}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(checkedRows(), s.checked);
        expectInvariant();
        EXPECT_TRUE(std::is_sorted(globalStuff::countRecords.begin(), globalStuff::countRecords.end()));
        // Fetch follows the set while the network is up; no row is fetched,
        // so there is nothing to save.
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), !s.checked.empty());
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    }
}

TEST_F(CheckSetTest, AnEmptyMarketCountsAsCanadianAndOneMarkUnchecksEverything)
{
    row(QStringLiteral("XYZ - No market ..... 1.00"), {{FetchCell::EquityId, "20070101.000009"},
                                                        {FetchCell::ListRow, "0"}});
    w->SelectEquities(1, false);
    EXPECT_EQ(checkedRows(), std::vector<int>{0});

    // A stray "T" on an index row is enough for SelectAll to clear all.
    indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    lb->setCell(1, FetchCell::Fetched, QStringLiteral("T"));
    w->SelectAll();
    EXPECT_TRUE(checkedRows().empty());
    EXPECT_EQ(lb->Cell(1, FetchCell::Fetched), QString());
    EXPECT_TRUE(globalStuff::countRecords.empty());
}

// An equity with an empty rating: its text ends "..." but it has an id, so
// it is checked like any other; a heading without an id is not.
TEST_F(CheckSetTest, AnEquityWhoseTextEndsWithDotsIsCheckedAHeadingIsNot)
{
    row(QStringLiteral("XYZ - Unrated ....."), {{FetchCell::EquityId, "20070101.000009"},
                                                 {FetchCell::Market, "2"},
                                                 {FetchCell::ListRow, "0"}});
    row(QStringLiteral("Technology..."));
    w->SelectAll();
    EXPECT_EQ(checkedRows(), std::vector<int>{0});
    expectInvariant();
}

TEST_F(CheckSetTest, RelinkingFollowsAnInsertedAndARemovedEquity)
{
    portfolio();
    w->SelectEquities(3, false); // rows 3 and 5
    // An equity is inserted above the others: every row below moves down.
    QStringList cells(EquityCell::Count);
    cells[EquityCell::Text] = QStringLiteral("AAA - New ..... 1.00");
    cells[EquityCell::EquityId] = QStringLiteral("20080101.000000");
    cells[EquityCell::SortKey] = QStringLiteral("aAAA");
    w->equityLB->InsertRow(0, cells);
    // and BHP's market and target change in the equity list.
    w->equityLB->setCell(4, EquityCell::Target, QStringLiteral("-3"));
    w->ResetcountRecords();
    for (int r : {1, 2, 3, 5, 6, 7})
        EXPECT_EQ(lb->Cell(r, FetchCell::ListRow), QString::number(r + 1));
    EXPECT_EQ(lb->Cell(3, FetchCell::Target), QStringLiteral("-3"));
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{4, 6}));
    expectInvariant();

    // WPL is removed from the equity list: its checked row keeps its cells
    // and its mark but leaves the set; the set keeps update-list order.
    w->equityLB->RemoveRow(6);
    lb->setListIndex(1);
    w->SelectIDV(); // ABX checked (now row 2 of the equity list), set sorted
    w->ResetcountRecords();
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{2, 4}));
    EXPECT_TRUE(lb->CellCheck(5, FetchCell::Check));
    EXPECT_EQ(lb->Cell(5, FetchCell::Fetched), QStringLiteral("T"));
    EXPECT_EQ(lb->Cell(5, FetchCell::ListRow), QStringLiteral("6"));
}

TEST_F(CheckSetTest, SaveWaitsOnlyWithACheckedSetAndAnyFetchedRow)
{
    portfolio();
    indexRow(QStringLiteral(" Dow Jones Industrial Average")); // fetched, unchecked
    EXPECT_FALSE(w->SaveOn());
    w->SelectEquities(4, false);
    EXPECT_TRUE(w->SaveOn());
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    lb->setCell(8, FetchCell::PostingDate, QString());
    EXPECT_FALSE(w->SaveOn());
}

TEST_F(CheckSetTest, TheWorkListTakesTheSetInItsOrder)
{
    portfolio();
    globalStuff::countRecords = {6, 2, 1};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        w->saveAttempt = keep;
        globalStuff::countRecords = {6, 2, 1};
        EXPECT_TRUE(w->CheckOn());
        EXPECT_EQ(globalStuff::howmany, (std::vector<int>{0, 6, 2, 1}));
        EXPECT_EQ(globalStuff::starTrack, (QStringList{"#", "*", "#"}));
        EXPECT_EQ(globalStuff::whereis, 1);
        EXPECT_EQ(w->countHowmany, 3);
        EXPECT_EQ(globalStuff::countRecords.empty(), !keep);
    }
    w->saveAttempt = false;
    w->HistOn = true;
    globalStuff::countRecords = {3};
    w->CheckOn();
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{3});
    w->HistOn = false;

    globalStuff::countRecords.clear();
    EXPECT_FALSE(w->CheckOn());
    EXPECT_EQ(globalStuff::howmany, std::vector<int>{0});
    EXPECT_EQ(w->countHowmany, 0);
    EXPECT_TRUE(globalStuff::starTrack.isEmpty());
}
