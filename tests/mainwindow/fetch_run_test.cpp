// Whole batch runs through the local server: the pages requested in order,
// the rows they give, the index rows of the markets touched and the status
// line at the end.

#include "FetchRunFixture.h"

#include <set>

namespace {
const QString kCompositeQuery = QStringLiteral(
    "/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go");
const QString kDjiaQuery = QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I");
// The status line is compared whole, leading \r and time included, so every test that expects this
// text holds only while the date and time a run reports are fixed at this value.
const QString kLastFetch = QStringLiteral("\rLast Fetch... Jun 15, 2007 - 4:05pm...");
} // namespace

TEST_F(FetchRunTest, CheckedEquitiesOfTwoMarketsGetTheirRowsThenTheirIndexRows)
{
    check({kIbmRow, kXyzRow});
    w->DoSomeFetch();

    // The list comparison is order-sensitive: both equity pages come first, in check order, and
    // only then the index queries, one for each market touched. XYZ brings the composite query and
    // IBM the DJIA one.
    EXPECT_EQ(pageRequests(), (QStringList{kIbmPage, kXyzPage, kCompositeQuery, kDjiaQuery}));
    EXPECT_EQ(status(), kLastFetch);
    // Two equities plus two index rows make four. ASSERT ends the test here on any other count and
    // prints the listing, since the lookups below need those rows to exist.
    ASSERT_EQ(rowsContaining("Last Trade:"), 4) << listing();
    EXPECT_EQ(rowsContaining("IBM - Intl Business Machines... Last Trade: $125.50"), 1);
    EXPECT_EQ(rowsContaining("XYZ - Xyz Energy... Last Trade: $12.34 CAD"), 1);
    EXPECT_EQ(rowsContaining("S&P/TSX Composite Index"), 1);
    EXPECT_EQ(rowsContaining("Dow Jones Industrial Average"), 1);
    // The fetched equities are checked again; the index rows are not.
    EXPECT_EQ(std::set<int>(globalStuff::countRecords.begin(), globalStuff::countRecords.end()),
              (std::set<int>{kIbmRow, kXyzRow}));
    EXPECT_TRUE(lb->CellCheck(rowContaining("IBM - Intl"), FetchCell::Check));
    // Asks whether the cell has a check box at all, which is stricter than finding it unchecked:
    // an index row must offer nothing to select for the next fetch.
    EXPECT_FALSE(lb->HasCheckBox(rowContaining("Dow Jones"), FetchCell::Check));
    // Idle again: wheel hidden, toolbar back, run flags reset.
    EXPECT_TRUE(w->fetchPW1->isHidden());
    EXPECT_TRUE(w->TBmain1->TI5->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    EXPECT_TRUE(w->doneAll);
    EXPECT_FALSE(globalStuff::gthist);
    EXPECT_EQ(lb->ColumnAlignment(FetchCell::Text), plat::Listbox::AlignCenter);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FetchRunTest, AllEquitiesKeepTheSectorRowsAndTheStarMarks)
{
    // Starts from the portfolio tab so that the check for tab 1 below shows DoAllFetch itself
    // switching to the update list.
    w->equityTP->setCurrentIndex(0);
    w->DoAllFetch();

    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    // Only the first three requests are pinned, so this covers the order of the equity pages and
    // leaves the index requests after them open.
    EXPECT_EQ(pageRequests().mid(0, 3), (QStringList{kXyzPage, kIbmPage, kVodPage}));
    // Two sector rows and three equities account for the five marks. The single star is in fourth
    // place, and the sort key check below ties it to IBM.
    EXPECT_EQ(globalStuff::starTrack, (QStringList{"#", "#", "#", "*", "#"}));
    EXPECT_EQ(rowsContaining("Sector..."), 2);
    EXPECT_EQ(text(0), QStringLiteral("Energy Sector..."));
    EXPECT_EQ(rowsContaining("VOD - Vodafone... Last Trade:"), 1);
    // A starred equity's sort key starts with "*".
    EXPECT_TRUE(lb->Cell(rowContaining("IBM - Intl"), FetchCell::SortKey).startsWith('*'));
    EXPECT_EQ(status(), kLastFetch);
    EXPECT_EQ(rowsContaining("Exchange Indices..."), 1);
    EXPECT_LT(rowContaining("Exchange Indices..."), rowContaining("S&P/TSX Composite Index"));
    // Passes as soon as one of the two flags is off. The refused-connection test joins its flags
    // with || and so demands that every one of them is off.
    EXPECT_FALSE(globalStuff::setupFetch && globalStuff::localstream);
}

TEST_F(FetchRunTest, ATickWhileARunWaitsStartsNoSecondRun)
{
    // The reply is held back so that the run is still waiting when the request callback fires the
    // timer tick. The release must follow the tick: released earlier, the page could end the wait
    // before the tick is tried, and never released, the run would not get its page.
    server.serveHeld(kIbmPage, pages::yahooPage(3));
    check({kIbmRow});
    onRequest(kIbmPage, [this] {
        EXPECT_TRUE(w->runActive());
        w->FetchTimer_Action();
        server.release(kIbmPage);
    });
    w->DoSomeFetch();

    EXPECT_EQ(server.requestCount(kIbmPage), 1);
    // Not even the refusal of a tick with nothing checked.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(status(), kLastFetch);
    EXPECT_EQ(rowsContaining("IBM - Intl Business Machines... Last Trade:"), 1);
}

TEST_F(FetchRunTest, TheFetchButtonRunsTheTabsFetchAndReleasesTheWatcher)
{
    check({kXyzRow});
    w->TBmain1->TI5->setEnabled(true);
    w->TBmain1_Action(w->TBmain1->TI5);
    // Only the checked XYZ and its index are requested, which shows that the button took the route
    // for checked equities and not the one for all.
    EXPECT_EQ(pageRequests(), (QStringList{kXyzPage, kCompositeQuery}));
    EXPECT_FALSE(w->aevents);
}

TEST_F(FetchRunTest, NothingCheckedIsRefused)
{
    check({});
    w->DoSomeFetch();
    EXPECT_EQ(messages.last(),
              "Brackwell\rMissing Information\r\rThere are no records selected (checked) to be fetched.");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FetchRunTest, ARefusedConnectionReloadsTheListFromTheEquityList)
{
    // A named local, so the redirected host stays in force until the test ends and covers the
    // whole run.
    TestHosts refused({quotes::urls::kQuotePageHost}, server.refusedBaseUrl());
    check({kIbmRow, kXyzRow});
    w->DoSomeFetch();

    // Two equities are checked but one message is expected: the first refused connection ends the
    // run instead of being reported again for the next symbol.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains("Communications Error"));
    EXPECT_EQ(status(), QString());
    // The reload brings back the full equity list, not just the two rows that were checked.
    EXPECT_EQ(rows(), w->equityLB->ListCount());
    EXPECT_EQ(rowsContaining("Last Trade:"), 0);
    EXPECT_FALSE(globalStuff::setupFetch || globalStuff::localstream || globalStuff::autofetch);
    EXPECT_FALSE(server.requests().contains(kXyzPage));
    EXPECT_TRUE(w->fetchPW1->isHidden());
}

// The FTSE page's trade date cannot be had: the parser ends the phase, the
// completion writes "Last Fetch..." over its text, and auto-fetch is off.
TEST_F(FetchRunTest, AnIndexWithoutTradeDateEndsTheIndexPhase)
{
    // Both sources have to lack the date: the page is served without one and the CSV answer has
    // N/A in each field after the symbol.
    server.serve("/q?s=^FTSE", pages::asxFtsePage(false));
    server.serve(csvTarget("^FTSE"), "^FTSE,N/A,N/A,N/A,N/A,N/A\r\n");
    globalStuff::autofetch = true;
    check({kVodRow});
    w->DoSomeFetch();

    EXPECT_EQ(status(), kLastFetch);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    // The failed index leaves no row behind, while the equity fetched before it keeps its result.
    EXPECT_EQ(rowsContaining("FTSE 100"), 0) << listing();
    EXPECT_EQ(rowsContaining("VOD - Vodafone... Last Trade:"), 1);
}

TEST_F(FetchRunTest, WithTheNetworkDownTheFirstWaitTimesOut)
{
    Reachability::setTestNetworkUp(false);
    // Shrinks timer intervals to 1/500, so that a wait of 30 seconds would take 60 ms and the
    // timeout is reached quickly.
    plat::Timer::setScale(0.002);
    check({kIbmRow, kXyzRow});
    w->DoSomeFetch();

    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("\rIncomplete Fetch: Timed Out..."));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith("Brackwell\rInformation\r\r"));
    // The run's equities again, unfetched and unchecked; Fetch stays off.
    ASSERT_EQ(equityRows(), 2) << listing();
    EXPECT_FALSE(anyChecked());
    EXPECT_TRUE(globalStuff::countRecords.empty());
    EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
}
