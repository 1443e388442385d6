// The stream object's request protocol through the local server: the
// request sent, pages read whole, transport failures, and requests given up
// by Esc or a time-out.

#include "StreamFixture.h"

#include "platform/net/Http.h"
#include "support/TransferLog.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

TEST_F(StreamTest, RequestAddressesAndSchemes)
{
    server.serve("/q", pages::yahooPage(3));
    serveCsv("IBM", "6/15/2007", "4:00pm");

    // Symbols cannot add parameters or change the path.
    forEquity(kIbmRow, "A&B #1/x?y=z", " Odd...");
    ASSERT_TRUE(request(quotes::urls::quotePage("A&B #1/x?y=z")));
    EXPECT_EQ(server.requests().first(), QStringLiteral("/q?s=A%26B%20%231%2Fx%3Fy%3Dz"));

    // Without a scheme "http://" is put in front; an empty address sends
    // nothing and changes no flag.
    server.clearRequests();
    forEquity(kIbmRow, "IBM", " Ibm...");
    ASSERT_TRUE(request(server.baseUrl().mid(7) + "/q?s=IBM"));
    EXPECT_EQ(server.requests().first(), QStringLiteral("/q?s=IBM"));

    server.clearRequests();
    globalStuff::done = false;
    globalStuff::streamerr = true;
    CFReadStream::replaceCurrent()->fetchUrl(QString());
    EXPECT_FALSE(globalStuff::done);
    EXPECT_TRUE(globalStuff::streamerr);
    EXPECT_TRUE(messages.texts().isEmpty());
    // A request of the next stream is the first the server sees.
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    EXPECT_EQ(server.requests().value(0), QStringLiteral("/q?s=IBM"));
}

TEST_F(StreamTest, LargePageInPiecesIsReadWhole)
{
    QByteArray page = pages::yahooPage(3);
    page.insert(page.indexOf("<body>"), "<!-- " + QByteArray(6000, 'x') + " -->\n");
    server.serveChunked("/q?s=IBM", page, 700, 5);
    serveCsv("IBM", "6/15/2007", "4:00pm");
    forEquity(kIbmRow, "IBM", " Ibm...");
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Ask), QStringLiteral("125.60")); // near the page's end
    EXPECT_EQ(globalStuff::stream->htmltext.size(), QByteArray(page).replace(" ", "").size());
}

TEST_F(StreamTest, EventsWithoutBytesOrOfOtherKindsChangeNothing)
{
    CFReadStream *s = CFReadStream::replaceCurrent();
    s->htmltext = "kept";
    for (int type : {0, 3, 32, int(CFReadStream::kHasBytesAvailable), int(CFReadStream::kCanAcceptBytes)})
        s->Event_Callback(type);
    EXPECT_EQ(s->htmltext, QByteArray("kept"));
    EXPECT_FALSE(globalStuff::done);
    EXPECT_EQ(rows(), 0);
}

TEST_F(StreamTest, RefusedConnectionOnTheUpdateTabResetsIt)
{
    const QString refused = server.refusedBaseUrl();
    list()->AddRow(QStringLiteral("IBM fetched row"));
    w->dt->setText(QStringLiteral("Fetching..."));
    globalStuff::setupFetch = true;
    globalStuff::autofetch = true;
    globalStuff::marketupdate[3] = true;
    w->FetchTimer->setPeriod(60000);
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    forEquity(kIbmRow, "IBM", " Ibm...");

    ASSERT_TRUE(request(refused + "/q?s=IBM"));
    EXPECT_EQ(messages.texts(),
              QStringList{plat::MessageText(QStringLiteral("Communications Error"),
                                            {QStringLiteral("The Internet connection has been lost or an unrecoverable error has occurred.")})});
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Brackwell\rCommunications Error\r\r")));
    EXPECT_TRUE(globalStuff::streamerr == false); // the reloaded list clears it
    EXPECT_FALSE(globalStuff::stopexchange);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_FALSE(globalStuff::setupFetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
    for (bool mark : globalStuff::marketupdate)
        EXPECT_FALSE(mark);
    EXPECT_EQ(w->dt->text(), QString());
    EXPECT_EQ(list()->ColumnAlignment(FetchCell::Text), plat::Listbox::AlignLeft);
    EXPECT_EQ(rows(), w->equityLB->ListCount()); // the update list reloaded
    EXPECT_EQ(list()->Cell(kIbmRow, FetchCell::Text), w->equityLB->Cell(kIbmRow, 0));
    EXPECT_TRUE(globalStuff::stream.isNull());
}

TEST_F(StreamTest, TransportFailuresOnThePortfolioTabAndDuringQuickQuotes)
{
    const QString refused = server.refusedBaseUrl();
    w->equityTP->setCurrentIndex(0);
    list()->AddRow(QStringLiteral("kept"));
    ASSERT_TRUE(request(refused + "/q?s=IBM"));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(globalStuff::streamerr);
    EXPECT_EQ(rows(), 1); // no reset of the update tab

    // A quick quote: timers and auto-fetch off, the wait told to give up;
    // done is left to the quick quote's wait.
    messages.clear();
    globalStuff::qwkOn = true;
    globalStuff::gthist = true;
    globalStuff::autofetch = true;
    globalStuff::done = false;
    CFReadStream::replaceCurrent()->fetchUrl(refused + "/q?s=IBM");
    ASSERT_TRUE(plat::WaitUntil([] { return globalStuff::KillFetch; }, 5000));
    EXPECT_FALSE(globalStuff::done);
    EXPECT_FALSE(globalStuff::gthist);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(messages.texts().size(), 1);

    // An address that cannot make a request: the creation failure, done.
    messages.clear();
    globalStuff::KillFetch = false;
    globalStuff::done = false;
    CFReadStream::replaceCurrent()->fetchUrl(QStringLiteral("http://"));
    EXPECT_TRUE(globalStuff::done);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_TRUE(messages.last().endsWith(QStringLiteral("Creation of the communication stream failed.")));
}

// A page past the cap ends as a lost connection does, and the stream holds
// no more of it than the cap.
TEST_F(StreamTest, PagesPastTheCapEndAsATransportFailure)
{
    const qint64 past = LocalHttpServer::fillPast(plat::net::cap::Page);
    TransferLog transfers;
    server.serveEndless("/q?s=IBM", past);
    server.serveHugeLength("/q?s=MSFT", past);
    w->equityTP->setCurrentIndex(0);
    for (const char *target : {"/q?s=IBM", "/q?s=MSFT"}) {
        SCOPED_TRACE(target);
        messages.clear();
        QPointer<CFReadStream> s = CFReadStream::replaceCurrent();
        globalStuff::done = false;
        s->fetchUrl(server.baseUrl() + target);
        ASSERT_TRUE(plat::WaitUntil([] { return globalStuff::streamerr; }, 20000));
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().endsWith(
            QStringLiteral("The Internet connection has been lost or an unrecoverable error has occurred.")));
        ASSERT_TRUE(s);
        EXPECT_LE(s->htmltext.size(), plat::net::cap::Page);
        globalStuff::streamerr = false;
    }
    // Each transfer against the page cap: the endless body read to the cap,
    // the huge length refused before a byte of it.
    const QList<plat::net::TransferTaken> taken = transfers.to(QStringLiteral("/q"));
    ASSERT_EQ(taken.size(), 2);
    EXPECT_TRUE(LeftAtTheCap(taken[0], plat::net::cap::Page));
    EXPECT_TRUE(RefusedUnread(taken[1], plat::net::cap::Page));
}

// What Esc and the page time-out do to the stream in flight.
static void giveUp()
{
    CFReadStream::releaseCurrent();
    globalStuff::done = true;
}

TEST_F(StreamTest, PageArrivingAfterEscIsNeverParsed)
{
    server.serveHeld("/q?s=IBM", pages::yahooPage(3));
    serveCsv("IBM", "6/15/2007", "4:00pm");
    forEquity(kIbmRow, "IBM", " Ibm...");
    globalStuff::done = false;
    QPointer<CFReadStream> s = CFReadStream::replaceCurrent();
    s->fetchUrl(quotes::urls::quotePage("IBM"));
    ASSERT_TRUE(server.waitForRequests(1));

    giveUp(); // Esc
    // The page comes after; the stream let go of its request.
    ASSERT_EQ(server.release(QStringLiteral("/q?s=IBM")), 1);
    ASSERT_TRUE(server.waitForReply(QStringLiteral("/q?s=IBM")));
    ASSERT_TRUE(plat::WaitUntil([&s] { return s.isNull(); }, 5000));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(server.requestCount("/d/quotes.csv"), 0);
    EXPECT_TRUE(s.isNull()); // freed once back in the event loop
}

TEST_F(StreamTest, PageArrivingAfterTheTimeOutIsNeverParsed)
{
    plat::Timer::setScale(0.01); // the 15 s page time-out becomes 150 ms
    plat::Timer timeout;
    QObject::connect(&timeout, &plat::Timer::Action, giveUp);
    timeout.setPeriod(15000);
    timeout.setMode(plat::Timer::ModeSingle);
    QSignalSpy timedOut(&timeout, &plat::Timer::Action);
    server.serveHeld("/q?s=IBM", pages::yahooPage(3));
    serveCsv("IBM", "6/15/2007", "4:00pm");
    forEquity(kIbmRow, "IBM", " Ibm...");
    globalStuff::done = false;
    QPointer<CFReadStream> s = CFReadStream::replaceCurrent();
    s->fetchUrl(quotes::urls::quotePage("IBM"));
    ASSERT_TRUE(plat::WaitUntil([] { return globalStuff::done; }, 5000));
    EXPECT_EQ(timedOut.count(), 1);
    // The page is sent after the time-out, to a stream that let go of it.
    ASSERT_EQ(server.release(QStringLiteral("/q?s=IBM")), 1);
    ASSERT_TRUE(server.waitForReply(QStringLiteral("/q?s=IBM")));
    ASSERT_TRUE(plat::WaitUntil([&s] { return s.isNull(); }, 5000));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(server.requestCount("/d/quotes.csv"), 0);
}

TEST_F(StreamTest, EscDuringTheTradeDateLookupEndsTheParserSafely)
{
    plat::Timer::setScale(0.5); // the lookup would wait 5 s
    server.serve("/q?s=IBM", pages::yahooPage(3));
    server.serveHanging("/d/quotes.csv");
    forEquity(kIbmRow, "IBM", " Ibm...");
    globalStuff::done = false;
    QPointer<CFReadStream> s = CFReadStream::replaceCurrent();
    // Esc comes while the parser waits for the lookup's answer, inside the
    // stream's own end-of-page handler.
    QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [](const QString &target) {
        if (target.startsWith(QStringLiteral("/d/quotes.csv")))
            QTimer::singleShot(0, giveUp);
    });
    QElapsedTimer clock;
    clock.start();
    s->fetchUrl(quotes::urls::quotePage("IBM"));
    ASSERT_TRUE(plat::WaitUntil([&s] { return s.isNull(); }, 4000));
    // The lookup was given up, not waited out to its 5 s: load only
    // lengthens the run, so it can fail this bound, never pass it.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(server.requestCount("/d/quotes.csv"), 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(globalStuff::checkGlobe); // the parser ended without a retry
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StreamTest, LookupTimeOutCountsAsNoDate)
{
    plat::Timer::setScale(0.02); // 10 s become 0.2 s
    server.serve("/q?s=IBM", pages::yahooPage(3));
    server.serveHanging("/d/quotes.csv");
    forEquity(kIbmRow, "IBM", " Ibm...");
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM"), 3000));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::checkGlobe);
}

TEST_F(StreamTest, SymbolSuffixTrim)
{
    const struct {
        const char *symbol, *trimmed;
    } cases[] = {{"ABC.AX", "ABC"}, {"ABC.L", "ABC"}, {"ABC.TO", "ABC"}, {"ABC.V", "ABC"}, {"ABC.to", "ABC"},
                 {"abc.ax", "abc"}, {"ABC", "ABC"},   {"X.V", "X"},       {".L", ""},       {"L", "L"}};
    CFReadStream s;
    for (const auto &c : cases) {
        globalStuff::eqsymbol = c.symbol;
        EXPECT_EQ(s.trimYahoo(), QString::fromLatin1(c.trimmed)) << c.symbol;
        EXPECT_EQ(s.trimYahoo(), QString::fromLatin1(c.trimmed)) << c.symbol; // a second call changes nothing
        EXPECT_EQ(globalStuff::eqsymbol, QString::fromLatin1(c.trimmed));
    }
}

TEST_F(StreamTest, ServerErrorEndingsByTabAndMark)
{
    CFReadStream s;
    // Portfolio tab: the fetch ends, nothing is written.
    w->equityTP->setCurrentIndex(0);
    forEquity(kXyzRow, "XYZ.TO", " Xyz Energy...");
    s.catchServerError("0");
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::done);

    // Update tab, the equity marked with "*", a second-service symbol.
    // Entering the tab lists the equities in manual mode; the error row
    // comes after them.
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->DeleteAllRows();
    // The reload walked the equities: the equity is named again.
    forEquity(equityRow("XYZ"), "XYZ.TO", " Xyz Energy...");
    ASSERT_GE(globalStuff::archlbrow, 0);
    globalStuff::starTrack[0] = "*";
    globalStuff::checkGlobe = true;
    globalStuff::eqsymbol = "=XYZ-T";
    s.catchServerError("= XYZ ");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Text), QStringLiteral("XYZ Xyz Energy...   Error encountered while retrieving information"));
    EXPECT_EQ(last(FetchCell::SortKey), QStringLiteral("*XYZ Xyz Energy..."));
    EXPECT_EQ(last(FetchCell::SectorName), QStringLiteral("Energy"));
    EXPECT_EQ(globalStuff::eqsymbol, QStringLiteral("=XYZ-T"));

    // A numeric symbol counts as a market number.
    globalStuff::checkGlobe = true;
    globalStuff::eqsymbol = "7.TO";
    s.catchServerError("7");
    EXPECT_TRUE(last(FetchCell::Text).startsWith(QStringLiteral("7 Xyz Energy...")));
    // A market without a second service's page (Australia) errors at once;
    // a row the batch keeps no mark for sorts by its sector.
    globalStuff::starTrack.clear();
    globalStuff::checkGlobe = false;
    globalStuff::eqsymbol = "BHP.AX";
    forEquity(equityRow("BHP"), "BHP.AX", " Bhp Billiton...");
    s.catchServerError("6");
    EXPECT_EQ(last(FetchCell::SortKey), QStringLiteral("mBHP Bhp Billiton..."));
}

namespace {
QStringList g_debugLines;
void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "brackwell.stream") == 0 && text.endsWith(QLatin1String("Event")))
        g_debugLines << text;
}
} // namespace

// The debug lines are off unless a logging rule turns them on.
TEST_F(StreamTest, EveryStreamEventWritesItsDebugLineWhenDebugIsOn)
{
    QByteArray page = pages::djiaPage();
    page.append(QByteArray(3000, '\n')); // two chunks and a bit
    server.serve("/globe-investor/markets/indexes/summary/", page);
    forEquity(0, "DJIA DJIA-I", " Dow Jones Industrial Average");
    g_debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordDebug);
    const bool endedQuietly = request(quotes::urls::djiaIndexPage());
    globalStuff::stream->Event_Callback(CFReadStream::kCanAcceptBytes);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(endedQuietly);
    EXPECT_TRUE(g_debugLines.isEmpty()) << g_debugLines.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(lcStream().isDebugEnabled());
    EXPECT_TRUE(lcStream().isWarningEnabled());

    // As QT_LOGGING_RULES would set it.
    QLoggingCategory::setFilterRules(QStringLiteral("brackwell.stream.debug=true"));
    const auto rulesReset = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    qInstallMessageHandler(recordDebug);
    const bool ended = request(quotes::urls::djiaIndexPage());
    globalStuff::stream->Event_Callback(CFReadStream::kCanAcceptBytes);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);
    ASSERT_GE(g_debugLines.size(), 4);
    EXPECT_EQ(g_debugLines.first(), QStringLiteral("OpenCompleted Event"));
    EXPECT_GE(g_debugLines.count(QStringLiteral("HasBytesAvailable Event")), 2);
    EXPECT_EQ(g_debugLines.count(QStringLiteral("EndEncountered Event")), 1);
    EXPECT_EQ(g_debugLines.last(), QStringLiteral("CanAcceptBytes Event"));

    g_debugLines.clear();
    qInstallMessageHandler(recordDebug);
    request(server.refusedBaseUrl() + "/q?s=IBM");
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_debugLines, QStringList{QStringLiteral("ErrorOccurred Event")});
}

TEST_F(StreamTest, EndOfPageGoesToTheHandlerTheFlagsChoose)
{
    server.serve("/q", "<html>history or quote</html>");
    // A history page ends in its own handler: this one holds no history, so
    // the symbol loses the suffix that handler cuts and the user is told;
    // nothing reaches the update list.
    const std::pair<const char *, const char *> histories[] = {{"bhp.ax", "bhp"}, {"VOD.L", "VOD"}, {"IBM-N", "IBM"}};
    for (const auto &[symbol, cut] : histories) {
        globalStuff::gthist = true;
        globalStuff::qwkOn = true; // the history request wins
        messages.clear();
        forEquity(kIbmRow, symbol, " Ibm...");
        ASSERT_TRUE(request(server.baseUrl() + "/q?s=x")) << symbol;
        EXPECT_EQ(globalStuff::eqsymbol, cut) << symbol;
        EXPECT_EQ(messages.texts().size(), 1) << symbol;
    }
    // A quick quote's page ends in the quick-quote handler.
    globalStuff::gthist = false;
    globalStuff::qwkOn = true;
    ASSERT_TRUE(request(server.baseUrl() + "/q?s=x"));
    EXPECT_FALSE(globalStuff::stream.isNull());
    EXPECT_EQ(rows(), 0);
}

TEST_F(StreamTest, OneStreamServesAnotherRequest)
{
    server.serve("/globe-investor/markets/indexes/summary/", pages::djiaPage());
    forEquity(0, "DJIA DJIA-I", " Dow Jones Industrial Average");
    CFReadStream *s = CFReadStream::replaceCurrent();
    for (int i = 0; i < 2; ++i) {
        globalStuff::done = false;
        s->fetchUrl(quotes::urls::djiaIndexPage());
        ASSERT_TRUE(plat::WaitUntil([] { return globalStuff::done; }, 5000));
    }
    EXPECT_EQ(rows(), 2); // one end per page, the hooks installed once
}

TEST_F(StreamTest, HostsAreSettings)
{
    using namespace quotes::urls;
    plat::SetHost(QString::fromLatin1(kQuoteCsvHost), QStringLiteral("quotes.example.test/"));
    EXPECT_EQ(quoteCsv("^FTSE", false), QStringLiteral("http://quotes.example.test/d/quotes.csv?s=%5EFTSE&f=sl1d1t1c1ohgv&e=.csv"));
    plat::SetHost(QString::fromLatin1(kAsxHost), QStringLiteral("https://asx.example.test"));
    EXPECT_EQ(asxDividends("B H"), QStringLiteral("https://asx.example.test/asx/markets/dividends.do?by=asxCodes&asxCodes=B%20H&view=all"));
    EXPECT_TRUE(quoteCsv("IBM", true).startsWith(server.baseUrl()));
}
