// The history run of the checked, fetched equities: its refusals, and its
// ends by Esc and by a time-out.

#include "FetchRunFixture.h"

namespace {
const QString kChartPath = QStringLiteral("/globe-investor/markets/stocks/chart/");
} // namespace

class HistoryRunTest : public FetchRunTest {
protected:
    void SetUp() override
    {
        FetchRunTest::SetUp();
        fetchedRow("IBM - Intl Business Machines... Last Trade: $125.50", "2", kIbmRow);
        fetchedRow("XYZ - Xyz Energy... Last Trade: $12.34", "0", kXyzRow);
        globalStuff::countRecords = {kIbmRow, kXyzRow};
        // A page without history: the run goes on to the next equity.
        server.serve(kChartPath, "<html><body>No data</body></html>");
    }
    void fetchedRow(const QString &text, const QString &market, int listRow)
    {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = text;
        cells[FetchCell::Market] = market;
        cells[FetchCell::PostingDate] = QStringLiteral("15JUN2007");
        cells[FetchCell::ListRow] = QString::number(listRow);
        cells[FetchCell::Fetched] = QStringLiteral("T");
        lb->AddRow(cells);
        lb->setCellCheck(lb->LastIndex(), FetchCell::Check, true);
    }
    bool bothChecked() const
    {
        return lb->CellCheck(0, FetchCell::Check) && lb->CellCheck(1, FetchCell::Check)
            && lb->Cell(0, FetchCell::Fetched) == "T" && lb->Cell(1, FetchCell::Fetched) == "T";
    }
};

TEST_F(HistoryRunTest, RefusedOnWeekdayMorningsWhileTheServicePrepares)
{
    const struct {
        int day, hour, minute, second;
        bool refused;
    } cases[] = {
        {13, 6, 9, 59, false}, {13, 6, 10, 0, true}, {13, 6, 19, 59, true},
        {13, 6, 20, 0, false}, {13, 18, 15, 0, false}, {16, 6, 15, 0, false}, // the 16th is a Saturday
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.minute << ":" << c.second);
        clock->set(plat::Date(2007, 6, c.day, c.hour, c.minute, c.second));
        messages.clear();
        server.clearRequests();
        w->GetHistories();
        EXPECT_EQ(server.requests().isEmpty(), c.refused);
        EXPECT_EQ(messages.last().contains("Information Unavailable"), c.refused);
        EXPECT_FALSE(w->HistOn);
        EXPECT_FALSE(globalStuff::gthist);
        w->aevents.reset();
    }
}

TEST_F(HistoryRunTest, TheRefusalNamesTheTime)
{
    clock->set(plat::Date(2007, 6, 13, 6, 15));
    w->GetHistories();
    EXPECT_EQ(messages.last(),
              "Brackwell\rInformation Unavailable\r\rThe Equity's history requested cannot be retrieved while the "
              "Globe & Mail's history database is being prepared for today's business.\rThe time now is... 6:15 am.  "
              "Equity histories can be retrieved after 6:20 am");
}

TEST_F(HistoryRunTest, UnfetchedOrUncheckedRowsAreRefused)
{
    lb->setCell(1, FetchCell::PostingDate, QString());
    w->GetHistories();
    EXPECT_EQ(messages.last(), "Brackwell\rMissing Information\r\rThere are one or more equities that have yet to be "
                               "fetched.\rFetch before retrieving.");
    EXPECT_EQ(lb->ListIndex(), 1);
    EXPECT_TRUE(server.requests().isEmpty());

    globalStuff::countRecords.clear();
    w->GetHistories();
    EXPECT_EQ(messages.last(), "Brackwell\rMissing Information\r\rRecords must be previously 'fetched' to have their "
                               "histories retrieved.");
    EXPECT_FALSE(w->HistOn);
}

TEST_F(HistoryRunTest, EachEquitysHistoryPageIsAskedInTurn)
{
    w->GetHistories();
    EXPECT_EQ(server.requests(), (QStringList{kChartPath + "?q=IBM-N", kChartPath + "?q=XYZ-T"}));
    EXPECT_EQ(messages.texts().size(), 2); // "There is no history available for..." twice
    EXPECT_TRUE(bothChecked());
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{kIbmRow, kXyzRow}));
    EXPECT_FALSE(globalStuff::gthist);
    EXPECT_TRUE(w->fetchPW1->isHidden());
    EXPECT_FALSE(w->aevents);
}

TEST_F(HistoryRunTest, EscStopsTheRunAndChecksItsRowsAgain)
{
    server.serveHanging(kChartPath);
    onRequest(kChartPath, [this] { pressEscape(); });
    w->GetHistories();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(status(), QStringLiteral("\rInterrupted Fetch of History"));
    EXPECT_TRUE(w->eqfin);
    EXPECT_TRUE(bothChecked());
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{kIbmRow, kXyzRow}));
    EXPECT_FALSE(globalStuff::gthist);
    EXPECT_TRUE(globalStuff::stream.isNull());
}

TEST_F(HistoryRunTest, ATimeOutEndsTheRunWithItsOwnStatus)
{
    plat::Timer::setScale(0.002);
    server.serveHanging(kChartPath);
    w->GetHistories();
    EXPECT_EQ(status(), QStringLiteral("\rIncomplete History: Timed Out..."));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains("'Timeout Setting' of 15 seconds"));
    // A history run keeps its list: no rebuild.
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(bothChecked());
}

// A timed tick while the history run waits for a page (gthist set) starts
// nothing: no quote page is asked, the list keeps its rows and the run goes
// on to its end.
TEST_F(HistoryRunTest, ATimedTickDuringTheRunStartsNothing)
{
    server.serveDelayed(kChartPath, "<html><body>No data</body></html>", 100);
    bool ticked = false;
    onRequest(kChartPath, [this, &ticked] {
        EXPECT_TRUE(globalStuff::gthist);
        ticked = true;
        w->FetchTimer_Action();
        EXPECT_EQ(rows(), 2);
    });
    w->GetHistories();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(server.requests(), (QStringList{kChartPath + "?q=IBM-N", kChartPath + "?q=XYZ-T"}));
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(bothChecked());
    EXPECT_FALSE(globalStuff::gthist);
}
