// The bounded wait of a single page request: completed, cancelled, timed
// out, and the quick-quote panel's clean-up after an index or a currency.

#include "FetchRunFixture.h"

#include "platform/system/Wait.h"
#include "update/HistoryUrls.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QSignalSpy>

class CallWaitTest : public FetchRunTest {
protected:
    void SetUp() override
    {
        FetchRunTest::SetUp();
        w->equityTP->setCurrentIndex(0);
        server.serve("/q?s=^DJI", "<html>index</html>");
    }
    // A quick quote's request, then the wait.
    void quote(const QString &caption)
    {
        w->quickGB->setTitle(caption);
        globalStuff::qwkOn = true;
        globalStuff::KillFetch = false;
        globalStuff::done = false;
        CFReadStream::replaceCurrent()->fetchUrl(quotes::urls::quotePage("^DJI"));
        globalStuff::CallWait();
    }
};

TEST_F(CallWaitTest, ACompletedQuoteOfAnIndexOrACurrencyIsClearedASecondLater)
{
    plat::Timer::setScale(0.05);
    const struct {
        const char *caption;
        bool cleanUp;
    } cases[] = {{"DJIA", true}, {"S&&P/TSX", true}, {"USD $ =", true}, {"GBP £ =", true}, {"IBM", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        w->FetchTimer->setMode(plat::Timer::ModeOff);
        QSignalSpy ticks(w->FetchTimer, &plat::Timer::Action);
        quote(QString::fromUtf8(c.caption));
        EXPECT_TRUE(globalStuff::done);
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        // The clean-up ticks once, during the closing pause.
        EXPECT_EQ(ticks.count(), c.cleanUp ? 1 : 0);
        EXPECT_EQ(w->FetchTimer->period(), c.cleanUp ? 1000 : w->FetchTimer->period());
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

TEST_F(CallWaitTest, ACancelEndsTheWaitWithoutABox)
{
    plat::Timer::setScale(0.05);
    server.serveHanging("/q?s=^DJI");
    onRequest("/q", [] { globalStuff::KillFetch = true; });
    QSignalSpy ticks(w->FetchTimer, &plat::Timer::Action);
    quote(QStringLiteral("DJIA"));
    EXPECT_TRUE(globalStuff::done);
    EXPECT_TRUE(globalStuff::KillFetch); // left for the caller
    EXPECT_TRUE(globalStuff::stream.isNull());
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The time-out bounds the whole transfer: a page that drips in without a
// long silence ends at it as a silent server does.
TEST_F(CallWaitTest, ATimeOutShowsItsBox)
{
    plat::Timer::setScale(0.005); // 30 s become 150 ms
    globalStuff::svInt = QStringLiteral("1");
    const struct Case {
        const char *name;
        std::function<void()> serve;
    } cases[] = {
        {"hanging", [this] { server.serveHanging("/q?s=^DJI"); }},
        {"slow drip", [this] { server.serveChunked("/q?s=^DJI", QByteArray(1000, 'x'), 5, 20); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        quote(QStringLiteral("DJIA"));
        // The time-out under test: load only lengthens the wait, so it can
        // fail this bound, never pass it.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_TRUE(globalStuff::done);
        EXPECT_TRUE(globalStuff::stream.isNull());
        EXPECT_EQ(messages.texts(),
                  QStringList{"Brackwell\rInternet Information\r\rThe server you are attempting to reach seems to "
                              "be unavailable or is busy.  The 'Timeout Setting' of 30 seconds has been reached and "
                              "the connection terminated.\rThis setting can be increased from the Main Menu....... "
                              "'Session Settings-Internet Timeout Setting' to a maximum of 45 seconds.\rThis "
                              "preference can be permanently set to 15, 30 or 45 seconds in Brackwell-Preferences"});
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    }
}

// The history page arrives at once and has none: its handler tells so in a
// box the user leaves open well past the time-out. The page came, so there
// is no time-out box, and the request is not abandoned. The 15 s time-out
// becomes 750 ms: the page must come within it even on a loaded machine, where
// a process's first request loads the network plug-ins.
TEST_F(CallWaitTest, AHandlersBoxHeldOpenPastTheTimeOutIsNoTimeOut)
{
    plat::Timer::setScale(0.05);
    server.serve("/invest/investSQL/gx.price_history?pi_symbol=HALV", "<html>Not Found</html>", 404);
    // The user's pause is the input: load only lengthens it past the time-out.
    messages.whileOpen([] { plat::ProcessEventsFor(plat::Timer::scaled(3 * 15000)); });
    globalStuff::gthist = true;
    globalStuff::eqsymbol = QStringLiteral("HALV");
    globalStuff::KillFetch = false;
    globalStuff::done = false;
    CFReadStream::replaceCurrent()->fetchUrl(update::InvestorHistoryPage(QStringLiteral("HALV")));
    globalStuff::CallWait();

    ASSERT_EQ(messages.texts().size(), 1) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("There is no history available for...")));
    EXPECT_TRUE(globalStuff::done);
    EXPECT_FALSE(w->timeOver);
    EXPECT_FALSE(globalStuff::KillFetch);
    EXPECT_FALSE(globalStuff::stream.isNull());
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
}
