// The history run of the checked, fetched equities: its refusals, its ends
// by Esc and by a time-out, and its end when every answer fails.

#include "FetchRunFixture.h"

#include "app/App.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/db/Database.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "support/HistoryPageBuilder.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <optional>

namespace {
const QString kChartPath = QStringLiteral("/globe-investor/markets/stocks/chart/");
} // namespace

class HistoryRunTest : public FetchRunTest {
protected:
    void SetUp() override
    {
        FetchRunTest::SetUp();
        fetchedRows(2);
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
    // The update list holds the first `count` of IBM and XYZ, fetched and
    // checked.
    void fetchedRows(int count)
    {
        lb->DeleteAllRows();
        globalStuff::countRecords.clear();
        const struct {
            const char *text, *market;
            int listRow;
        } rows[] = {{"IBM - Intl Business Machines... Last Trade: $125.50", "2", kIbmRow},
                    {"XYZ - Xyz Energy... Last Trade: $12.34", "0", kXyzRow}};
        for (int k = 0; k < count; ++k) {
            fetchedRow(QString::fromLatin1(rows[k].text), QString::fromLatin1(rows[k].market), rows[k].listRow);
            globalStuff::countRecords.push_back(rows[k].listRow);
        }
    }
    bool allChecked() const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (!lb->CellCheck(r, FetchCell::Check) || lb->Cell(r, FetchCell::Fetched) != "T")
                return false;
        return lb->ListCount() > 0;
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
    server.serveHeld(kChartPath, "<html><body>No data</body></html>");
    bool ticked = false;
    onRequest(kChartPath, [this, &ticked] {
        EXPECT_TRUE(globalStuff::gthist);
        ticked = true;
        w->FetchTimer_Action();
        EXPECT_EQ(rows(), 2);
        server.release(kChartPath);
    });
    w->GetHistories();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(server.requests(), (QStringList{kChartPath + "?q=IBM-N", kChartPath + "?q=XYZ-T"}));
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(bothChecked());
    EXPECT_FALSE(globalStuff::gthist);
}

// Every answer of the run fails, in each way an answer can fail, for one
// equity and for two: the run still ends as a run ends, with its final
// status, the wheel hidden and the menus out of the run's locks. The run is
// started from the fetch panel's History button, after which nothing but the
// run's own end refreshes the menus; the refresh while each box is open is
// the one a box brings when it takes the front from the main window.
TEST_F(HistoryRunTest, ARunWhoseEveryAnswerFailsStillEnds)
{
    LocalHttpServer::Reply cut;
    cut.body = QByteArray(4000, 'x');
    cut.cutAfter = 1000;
    const struct {
        const char *name;
        std::function<void()> serve;
        bool refused;
        const char *status;
        const char *box;  // in every box: one per equity for a page, one for a failed transfer
        bool everyEquity; // one box per equity
        bool listKept;    // a stream failure puts a copy of the equity list in its place
    } cases[] = {
        {"an error status", [this] { server.serve(kChartPath, "<html>Internal Server Error</html>", 500); }, false,
         "\rFetching of History Complete", "There is no history available for...", true, true},
        {"a refused connection", [] {}, true, "", "Communications Error", false, false},
        {"a dropped connection", [this] { server.serveDropped(kChartPath); }, false, "", "Communications Error",
         false, false},
        {"an answer cut off", [this, &cut] { server.serve(kChartPath, cut); }, false, "", "Communications Error",
         false, false},
        {"a time-out",
         [this] {
             plat::Timer::setScale(0.002);
             server.serveHanging(kChartPath);
         },
         false, "\rIncomplete History: Timed Out...", "'Timeout Setting' of 15 seconds", false, true},
    };
    messages.whileOpen([] { EnableMenuItems(); });
    for (const auto &c : cases) {
        for (int count : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << count << " equities");
            fetchedRows(count);
            const std::vector<int> checked = globalStuff::countRecords;
            w->dt->setText(QString());
            messages.clear();
            c.serve();
            std::optional<TestHosts> refused;
            if (c.refused)
                refused.emplace(QStringList{QString::fromLatin1(quotes::urls::kInvestorChartHost)},
                                server.refusedBaseUrl());
            QTest::mouseClick(w->fetchBkgrnd, Qt::LeftButton, Qt::NoModifier, QPoint(14, 42));
            ASSERT_EQ(messages.texts().size(), c.everyEquity ? count : 1);
            for (const QString &box : messages.texts())
                EXPECT_TRUE(box.contains(QString::fromLatin1(c.box))) << box.toStdString();

            EXPECT_EQ(status(), QString::fromLatin1(c.status));
            EXPECT_TRUE(w->fetchPW1->isHidden());
            EXPECT_TRUE(w->fetchEsc1->isHidden());
            EXPECT_TRUE(menus::indicesMenu()->isEnabled());
            EXPECT_TRUE(menus::currencyMenu()->isEnabled());
            EXPECT_FALSE(globalStuff::gthist);
            EXPECT_FALSE(w->HistOn);
            EXPECT_FALSE(w->aevents);
            EXPECT_FALSE(QGuiApplication::overrideCursor());
            if (c.listKept) {
                EXPECT_EQ(rows(), count);
                EXPECT_TRUE(allChecked());
                EXPECT_EQ(globalStuff::countRecords, checked);
            } else {
                EXPECT_EQ(rows(), w->equityLB->ListCount());
                EXPECT_FALSE(anyChecked()) << listing();
                EXPECT_TRUE(globalStuff::countRecords.empty());
                EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
            }
            plat::Timer::setScale(1.0);
            server.remove(kChartPath);
        }
    }
}

// The status a run ends with, by which of its equities' pages held a
// history: the completion phrase when the last one did, and when none did;
// when only an earlier one did, the text written for the last equity that
// had a history stays. The days of each equity with a history are stored.
TEST_F(HistoryRunTest, TheRunEndsWithTheStatusOfItsLastEquityWithHistory)
{
    QTemporaryDir logDir;
    ASSERT_TRUE(App::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
    globalStuff::mDb.reset();
    globalStuff::InDbName = QStringLiteral("charts.vdb");
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    globalStuff::retrvdays = 5;
    const QString complete = QStringLiteral("\rFetching of History Complete");
    const QString afterIbm = QStringLiteral("0:00  Elapsed  (1/2) ...saving 5 days\rIntl Business Machines...");
    const struct {
        const char *name;
        int count;
        bool ibm, xyz; // whose page holds a history
        QString status;
    } cases[] = {
        {"the first of two", 2, true, false, afterIbm},
        {"the last of two", 2, false, true, complete},
        {"both", 2, true, true, complete},
        {"neither", 2, false, false, complete},
        {"the only one", 1, true, false, complete},
        {"not the only one", 1, false, false, complete},
    };
    const QByteArray none = "<html>Internal Server Error</html>";
    auto days = [](const char *close) {
        return historypages::globePage("Jun 15, 2007", {{"Jun 15, 2007", "126.00", "124.00", "125.00", close, "900"},
                                                        {"Jun 14, 2007", "125.00", "123.00", "124.00", "124.50", "800"}});
    };
    auto stored = [](const char *id, const char *close) {
        auto june = globalStuff::mDb->SqlSelect(
            QStringLiteral("select * from Price where priceIDDB = ? and MonthDB = 6 and YearDB = 2007"),
            {QString::fromLatin1(id)});
        return june->FirstRecord() && june->field(QStringLiteral("DayStringDB")).contains(QLatin1String(close));
    };
    int closing = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fetchedRows(c.count);
        w->dt->setText(QString());
        messages.clear();
        // A close of its own for each run, to see this run's days stored.
        const QByteArray ibmClose = QByteArray::number(130 + closing) + ".25";
        const QByteArray xyzClose = QByteArray::number(13 + closing++) + ".75";
        if (c.ibm)
            server.serve(kChartPath + "?q=IBM-N", days(ibmClose.constData()));
        else
            server.serve(kChartPath + "?q=IBM-N", none, 500);
        if (c.xyz)
            server.serve(kChartPath + "?q=XYZ-T", days(xyzClose.constData()));
        else
            server.serve(kChartPath + "?q=XYZ-T", none, 500);
        w->GetHistories();
        EXPECT_EQ(status().toStdString(), c.status.toStdString());
        EXPECT_EQ(messages.texts().size(), qsizetype(!c.ibm) + qsizetype(c.count == 2 && !c.xyz));
        EXPECT_EQ(stored("20070101.100000", ibmClose.constData()), c.ibm) << "IBM's days";
        EXPECT_EQ(stored("20070101.100001", xyzClose.constData()), c.count == 2 && c.xyz) << "XYZ's days";
        EXPECT_TRUE(allChecked());
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_FALSE(globalStuff::gthist);
    }
    globalStuff::mDb.reset();
    App::boottext.Close();
}
