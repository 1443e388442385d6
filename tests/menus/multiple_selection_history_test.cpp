// The history run of the highlighted equities against a local history
// service: the captions that count the downloads, its clean end, and Esc
// during a download with a menu choice that comes meanwhile.

#include "MultiSelectFixture.h"

#include "quotes/QuoteUrls.h"
#include "support/CaptionPaints.h"
#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"
#include "menus/MultipleSelection.h"

#include <QGroupBox>
#include <QtTest/QTest>
#include <memory>

namespace {

const QByteArray kGoodCsv = "Date,Open,High,Low,Close,Volume,Adj Close\n"
                            "2009-01-14,1,2.5,1.5,2.00,123400,2\n"
                            "2009-01-13,1,2.5,1.5,2.25,5600,2\n";

} // namespace

class HistoryRunTest : public MultiSelectTest {
protected:
    LocalHttpServer server;
    std::unique_ptr<TestHosts> hosts;
    QStringList captions; // the quick-fetch box's caption as each request came

    void SetUp() override
    {
        MultiSelectTest::SetUp();
        using namespace quotes::urls;
        hosts = std::make_unique<TestHosts>(QStringList{kHistoryCsvHost, kInvestorHost, kInvestorQueryHost},
                                            server.baseUrl());
        server.serve(QStringLiteral("/table.csv"), kGoodCsv);
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server,
                         [this](const QString &) { captions << w->quickGB->title(); });
        modeOn();
    }
    void TearDown() override
    {
        w->aevents.reset();
        hosts.reset();
        MultiSelectTest::TearDown();
    }
    int months(const QString &id) const { return inMain(id).months; }
};

TEST_F(HistoryRunTest, EachDownloadIsCountedAndTheRunEndsIdle)
{
    highlight({kZed, kAbc, kOil});
    EXPECT_TRUE(App::_mrsM_Action(6));
    EXPECT_EQ(captions, (QStringList{"Fetching History", "History 1-3", "History 2-3"}));
    for (const QString &id : {kZed, kAbc, kOil})
        EXPECT_EQ(months(id), 4) << id.toStdString(); // January 2009 added
    EXPECT_EQ(months(kBee), 3);
    EXPECT_EQ(globalStuff::recordbulk, 3);
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(w->aevents);
    EXPECT_FALSE(globalStuff::blkrunning);
    EXPECT_TRUE(standardPointer());
}

// The shown box paints each caption of the run where it shows, the panel
// over it leaving it uncovered: the count of downloads as the run goes on,
// and the idle caption after it.
TEST_F(HistoryRunTest, TheShownBoxPaintsEachCaptionOfTheRun)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    testsupport::CaptionPaints box(w->quickGB);
    highlight({kZed, kAbc, kOil});
    EXPECT_TRUE(App::_mrsM_Action(6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.paintedCaptions().endsWith(QStringLiteral("Quick Fetch")); }, 2000))
        << box.paintedCaptions().join(QStringLiteral(", ")).toStdString();
    // The last count stands only for the run's closing steps, which may
    // pass before a paint; each count a download waited under is painted.
    QStringList painted = box.paintedCaptions();
    painted.removeAll(QStringLiteral("History 3-3"));
    EXPECT_EQ(painted.join(QStringLiteral(", ")).toStdString(),
              "Fetching History, History 1-3, History 2-3, Quick Fetch");
}

// Esc during the second of five downloads: it is cut off, nothing further
// is downloaded, and a menu choice that came meanwhile did nothing.
TEST_F(HistoryRunTest, EscDuringADownloadStopsTheRun)
{
    highlight({kMmm, kBee, kZed, kAbc, kOil});
    int requests = 0;
    QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [&](const QString &) {
        if (++requests != 2)
            return;
        EXPECT_TRUE(App::_mrsM_Action(0)); // the mode stays on
        EXPECT_TRUE(App::_mrsM_Action(3)); // nothing is removed
        QTest::keyClick(w->equityLB, Qt::Key_Escape);
    });
    EXPECT_TRUE(App::_mrsM_Action(6));
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(captions, (QStringList{"Fetching History", "History 1-5"}));
    EXPECT_EQ(months(kMmm), 4);
    EXPECT_EQ(months(kBee), 3); // its reply came too late to count
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(w->aevents);
    EXPECT_FALSE(globalStuff::blkrunning);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_TRUE(globalStuff::bulkRemove);
    EXPECT_TRUE(list().MultipleSelection());
    for (const QString &id : {kMmm, kBee, kZed, kAbc, kOil})
        EXPECT_EQ(inMain(id).rows, 1);
    // The late reply changes nothing once the server has sent it: the
    // download it answers has returned, and nothing is left to read it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.repliesSent(QStringLiteral("/table.csv")) == 2; }, 5000));
    EXPECT_EQ(months(kBee), 3);
}

TEST(HistorySymbolTest, TheSymbolStandsBeforeTheFirstBlank)
{
    struct Case {
        const char *text, *symbol;
    } cases[] = {
        {"*ABC-T Abc Oil .....12.00", "ABC-T"},
        {"ABC-T Abc Oil .....12.00", "ABC-T"},
        {"ABC-T - Abc Oil", "ABC-T"},
        {"XYZ", "XYZ"},   // no blank: the whole text
        {"*XYZ", "XYZ"},
        {"* XYZ", "*"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(multisel::symbolOf(QString::fromLatin1(c.text)), QString::fromLatin1(c.symbol)) << c.text;
}
