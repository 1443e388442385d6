// Equity quote pages of a batch update, end to end: the local server sends
// the page, the stream reads it, the dispatch chooses the parser and the row
// lands in the update list.

#include "StreamFixture.h"

#include <QFile>

namespace {
// Each name starts with a blank and ends in dots because the row text is the bare symbol followed
// directly by the name: "IBM" + kIbm reads "IBM Intl Business Machines...".
const QString kIbm = QStringLiteral(" Intl Business Machines...");
const QString kXyz = QStringLiteral(" Xyz Energy...");
const QString kBhp = QStringLiteral(" Bhp Billiton...");
const QString kVod = QStringLiteral(" Vodafone...");
const QString kAbc = QStringLiteral(" Abc Mining...");
} // namespace

// Three sources meet in one row: the page gives the figures, the CSV lookup the trade date, and
// the equity list and globals the id, note, target and sort key. request() returns once done is
// set, so the checks can read the list straight away.
TEST_F(StreamTest, UnitedStatesQuotePageGivesTheEquityRow)
{
    server.serve("/q?s=IBM", pages::yahooPage(3));
    serveCsv("IBM", "6/15/2007", "4:00pm");
    forEquity(kIbmRow, "IBM", kIbm);
    globalStuff::archnote = "Watch the dividend";
    globalStuff::targetvalue = 140.5;
    // The mark in entry 0 goes with list row 1, the first equity. A "*" takes the place of the
    // sector letter at the front of the sort key, so the key below starts with "*IBM" and not
    // "tIBM"; the fixture's "#" leaves the letter in place.
    globalStuff::starTrack[0] = "*";

    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Text),
              "IBM" + kIbm + " Last Trade: $125.50 USD - Fri, Jun 15, 2007 4:00pm EDT Chng: -.25");
    // EquityId, Market and SectorLetter repeat columns 4, 5 and 9 of the equity list, and ListRow
    // is the row number there (kIbmRow). That number ties the fetched row back to its equity,
    // which the completion test further down depends on.
    const struct {
        int cell;
        const char *text;
    } cells[] = {
        {FetchCell::EquityId, "20070101.100000"}, {FetchCell::Market, "2"}, {FetchCell::PostingDate, "15JUN2007"},
        {FetchCell::Last, "125.50"}, {FetchCell::Volume, "12345"}, {FetchCell::High52, "130.00"},
        {FetchCell::Low52, "98.10"}, {FetchCell::Yield, "2.10"}, {FetchCell::DayHigh, "126.50"},
        {FetchCell::Dividend, ".50"}, {FetchCell::PE, "15.20"}, {FetchCell::EPS, "8.25"},
        {FetchCell::Open, "125.00"}, {FetchCell::Bid, "125.40"}, {FetchCell::Ask, "125.60"},
        {FetchCell::ChangePct, ".20%"}, {FetchCell::DayLow, "124.00"}, {FetchCell::Note, "Watch the dividend"},
        {FetchCell::Target, "140.5"}, {FetchCell::SectorLetter, "t"}, {FetchCell::SortKey, "*IBM Intl Business Machines..."},
        {FetchCell::SectorName, "Technology"}, {FetchCell::ListRow, "1"}, {FetchCell::Fetched, "T"},
        {FetchCell::DateTime, "Fri, Jun 15, 2007 4:00pm EDT"},
    };
    // The loop uses EXPECT and prints the cell number, so one wrong cell is named and the
    // remaining ones are still compared.
    for (const auto &c : cells)
        EXPECT_EQ(last(c.cell), QString::fromUtf8(c.text)) << c.cell;
    EXPECT_TRUE(list()->CellCheck(0, FetchCell::Check));
    // The posting date is also kept globally, in the same form as the PostingDate cell. The retry
    // test below relies on it staying put when a page brings no date.
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("15JUN2007"));
    EXPECT_FALSE(globalStuff::checkGlobe);
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{kIbmRow});
    EXPECT_TRUE(globalStuff::marketupdate[1]); // NYSE: the Dow Jones row
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(server.requests().contains("/d/quotes.csv?s=IBM&f=sl1d1t1c1ohgv&e=.csv"));
}

// Masks without "-" write sizes only; a loss keeps its sign because the
// reader puts it in front.
TEST_F(StreamTest, LossesKeepTheirSign)
{
    // Both figures are turned negative in an otherwise good page. The two patterns include the ">"
    // in front of the number, so that only the start of a cell's text can match.
    QByteArray page = pages::yahooPage(3);
    page.replace(">8.25<", ">-8.25<").replace(">15.20", ">-15.20");
    server.serve("/q?s=IBM", page);
    serveCsv("IBM", "6/15/2007", "4:00pm");
    forEquity(kIbmRow, "IBM", kIbm);
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::EPS), QStringLiteral("-8.25"));
    EXPECT_EQ(last(FetchCell::PE), QStringLiteral("-15.20"));
    EXPECT_EQ(last(FetchCell::ChangePct), QStringLiteral(".20%")); // the change's size, as the page gives it
}

// Two symbols are in play: the page is requested with XYZ.TO, while the date lookup has to use
// eqGlobe, here XYZ-UN.TO. They differ on purpose, so the request check shows which one was used.
// The CSV is served by path alone, so it answers whatever symbol the query carries.
TEST_F(StreamTest, TorontoPageUsesTheCanadianSymbolForItsDate)
{
    server.serve("/q?s=XYZ.TO", pages::yahooPage(0));
    serveCsv("XYZ.TO", "6/15/2007", "3:59pm");
    forEquity(kXyzRow, "XYZ.TO", kXyz);
    globalStuff::eqGlobe = "XYZ-UN.TO";

    ASSERT_TRUE(request(quotes::urls::quotePage("XYZ.TO")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Text), "XYZ" + kXyz + " Last Trade: $12.34 CAD - Fri, Jun 15, 2007 3:59pm EDT Chng: +.12");
    // Without a star the key starts with the sector letter, "e" from the equity list, so rows sort
    // by sector first and by symbol within it.
    EXPECT_EQ(last(FetchCell::SortKey), "eXYZ" + kXyz);
    EXPECT_EQ(last(FetchCell::Yield), QStringLiteral("3.24"));
    EXPECT_EQ(last(FetchCell::Low52), QStringLiteral("10.30"));
    // The page's handling cuts the market suffix off the global symbol. A test that requests the
    // same Toronto equity again therefore has to call forEquity() first.
    EXPECT_EQ(globalStuff::eqsymbol, QStringLiteral("XYZ"));
    EXPECT_TRUE(server.requests().contains("/d/quotes.csv?s=XYZ-UN.TO&f=sl1d1t1c1ohgv&e=.csv"));
    EXPECT_TRUE(globalStuff::marketupdate[0]);
}

// The lookup answers January 4 and the row must show January 5, so the one-day difference proves
// that the date came from the page. The CSV line also has no quotes and puts the time before the
// date, unlike the answers serveCsv() builds.
TEST_F(StreamTest, LondonPageTakesItsTradeDayFromThePage)
{
    server.serve("/q?s=VOD.L", pages::yahooPage(7));
    server.serve("/d/quotes.csv", "VOD.L,512.00,4:35pm,1/4/2008\r\n");
    forEquity(kVodRow, "VOD.L", kVod);

    ASSERT_TRUE(request(quotes::urls::quotePage("VOD.L")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::PostingDate), QStringLiteral("05JAN2008"));
    EXPECT_EQ(last(FetchCell::Text), "VOD" + kVod + " Last Trade: 512.00p GBX - Sat, Jan 5, 2008 4:35pm BST Chng: +3.50");
    EXPECT_EQ(last(FetchCell::Dividend), QStringLiteral("10.24"));
    // The figures agree with each other: 10.24 / 512.00 is 2.00 percent, with price and dividend
    // both in pence.
    EXPECT_EQ(last(FetchCell::Yield), QStringLiteral("2.00"));
    EXPECT_EQ(last(FetchCell::PE), QStringLiteral("14.20"));
    EXPECT_EQ(last(FetchCell::Volume), QStringLiteral("456789"));
    EXPECT_FALSE(data.exists("quotes.csv")); // a successful lookup removes its file
    EXPECT_TRUE(globalStuff::marketupdate[5]);
}

// One request() covers three pages: the quote page, the detail page and the dividend page. All of
// them must be served beforehand, since done is awaited only once and the row is expected to hold
// the figures of all three.
TEST_F(StreamTest, AustralianPageTakesDividendAndEarningsFromTheOtherPages)
{
    server.serve("/q?s=BHP.AX", pages::yahooPage(6));
    server.serve("/apps/qt/quote.ac", pages::ausQuoteDetail());
    server.serve("/asx/markets/dividends.do", pages::asxDividends());
    forEquity(kBhpRow, "BHP.AX", kBhp);

    ASSERT_TRUE(request(quotes::urls::quotePage("BHP.AX")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Text), "BHP" + kBhp + " Last Trade: $41.20 AUD - Fri, Mar 7, 2008 10:20am EDST Chng: +.30");
    EXPECT_EQ(last(FetchCell::Dividend), QStringLiteral(".25")); // 25 cents
    // The 25 cents have to become .25 dollars before the division: .25 / 41.20 is .61 percent,
    // whereas 25 would give about 60.68.
    EXPECT_EQ(last(FetchCell::Yield), QStringLiteral(".61"));
    EXPECT_EQ(last(FetchCell::PE), QStringLiteral("18.40"));
    EXPECT_EQ(last(FetchCell::EPS), QStringLiteral("2.24"));
    // Both follow-up requests use the bare code BHP, without the .AX of the quote page.
    EXPECT_TRUE(server.requests().contains("/apps/qt/quote.ac?section=quotedetail&sy=tpl&type=delayedquote&code=BHP"));
    EXPECT_TRUE(server.requests().contains("/asx/markets/dividends.do?by=asxCodes&asxCodes=BHP&view=all"));
}

// The steps share one list and one set of globals, so the row counts add up from step to step and
// their order matters. checkGlobe tells the outcomes apart: set without a new row means that the
// second service comes next, cleared with a row means that the equity is finished.
TEST_F(StreamTest, PagesTheServiceRefusesOrCannotServe)
{
    // A moved page (the redirect is not followed) for a Toronto symbol: no
    // row, the second service is asked next.
    LocalHttpServer::Reply moved;
    moved.status = 301;
    moved.body = "<html><body><h1>The document has moved</h1><a href=\"/elsewhere\">here</a></body></html>";
    moved.headers = {{"Location", "/elsewhere"}};
    server.serve("/q?s=XYZ.TO", moved);
    forEquity(kXyzRow, "XYZ.TO", kXyz);
    ASSERT_TRUE(request(quotes::urls::quotePage("XYZ.TO")));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::checkGlobe);
    EXPECT_FALSE(server.requests().contains("/elsewhere"));

    // The same for an Australian symbol: the not-found row.
    server.serve("/q?s=BHP.AX", moved);
    forEquity(kBhpRow, "BHP.AX", kBhp);
    // The Toronto step left the flag set. It has to be false here, or the check after the request
    // could not show that an Australian symbol never asks for the second service.
    globalStuff::checkGlobe = false;
    ASSERT_TRUE(request(quotes::urls::quotePage("BHP.AX")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Text), "BHP" + kBhp + "   No information was found...");
    EXPECT_EQ(last(FetchCell::SortKey), "mBHP" + kBhp);
    EXPECT_EQ(last(FetchCell::SectorName), QStringLiteral("Mining"));
    EXPECT_EQ(last(FetchCell::EquityId), QStringLiteral("20070101.100002"));
    EXPECT_EQ(last(FetchCell::ListRow), QStringLiteral("3"));
    // Empty Fetched and Market cells and a cleared check mark set a not-found row apart from an
    // error row, which has "T", the market and the check mark.
    EXPECT_EQ(last(FetchCell::Fetched), QString());
    EXPECT_EQ(last(FetchCell::Market), QString());
    EXPECT_FALSE(list()->CellCheck(0, FetchCell::Check));
    EXPECT_FALSE(globalStuff::checkGlobe);
    EXPECT_FALSE(globalStuff::marketupdate[4]);

    // A server error page for a US symbol: first a retry on the second
    // service, and on the retry the equity error row.
    server.serve("/q?s=IBM", "<html><h1>Internal Server Error</h1></html>", 500);
    forEquity(kIbmRow, "IBM", kIbm);
    globalStuff::checkGlobe = false;
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    // The one row is still BHP's; the first failure adds none.
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(globalStuff::checkGlobe);
    // checkGlobe is deliberately not reset: its value from the first failure makes this one final.
    // IBM has no market suffix to lose, so forEquity() isn't needed again either.
    ASSERT_TRUE(request(quotes::urls::quotePage("IBM")));
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(last(FetchCell::Text), "IBM" + kIbm + "   Error encountered while retrieving information");
    EXPECT_TRUE(list()->CellCheck(1, FetchCell::Check));
    EXPECT_EQ(last(FetchCell::Market), QStringLiteral("2"));
    EXPECT_EQ(last(FetchCell::Fetched), QStringLiteral("T"));
    EXPECT_FALSE(globalStuff::checkGlobe);

    // A 404 page of a London symbol: the error row at once.
    server.serve("/q?s=VOD.L", "<html><h1>Not Found</h1></html>", 404);
    forEquity(kVodRow, "VOD.L", kVod);
    ASSERT_TRUE(request(quotes::urls::quotePage("VOD.L")));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(last(FetchCell::Text), "VOD" + kVod + "   Error encountered while retrieving information");
    // Only equities that ended in an error row are counted. The moved pages, the not-found row and
    // IBM's first failed try leave no entry, so IBM appears once despite its two requests.
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{kIbmRow, kVodRow}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StreamTest, QuoteWithoutTradeDateOrPriceIsRetried)
{
    // No date from the lookup: the posting date stays.
    server.serve("/q?s=XYZ.TO", pages::yahooPage(0));
    server.serve("/d/quotes.csv", "\"XYZ.TO\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n");
    forEquity(kXyzRow, "XYZ.TO", kXyz);
    // A date unlike any the pages give, so that an overwritten posting date would show up.
    globalStuff::controldate = "01JAN2007";
    ASSERT_TRUE(request(quotes::urls::quotePage("XYZ.TO")));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::checkGlobe);
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("01JAN2007"));

    // A time beyond any whole number: no date (never one in a wrapped year).
    serveCsv("XYZ.TO", "6/15/2007", "99999999999:00pm");
    // The earlier request shortened the symbol to XYZ, so the equity is set up afresh along with
    // the flag.
    forEquity(kXyzRow, "XYZ.TO", kXyz);
    globalStuff::checkGlobe = false;
    ASSERT_TRUE(request(quotes::urls::quotePage("XYZ.TO")));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::checkGlobe);
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("01JAN2007"));

    // A last trade of 0: rejected once the posting date was read.
    QByteArray page = pages::yahooPage(0);
    page.replace("<b>12.34</b>", "<b>0.00</b>");
    server.serve("/q?s=XYZ.TO", page);
    serveCsv("XYZ.TO", "6/15/2007", "4:00pm");
    forEquity(kXyzRow, "XYZ.TO", kXyz);
    globalStuff::checkGlobe = false;
    ASSERT_TRUE(request(quotes::urls::quotePage("XYZ.TO")));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(globalStuff::checkGlobe);
    EXPECT_EQ(globalStuff::eqsymbol, QStringLiteral("XYZ"));
    // The date has moved on although no row was added: the posting date is stored before the price
    // is checked, so a rejected quote still updates it.
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("15JUN2007"));
}

TEST_F(StreamTest, SecondServicePageGivesNewRowOrNotFoundRow)
{
    server.serve("/servlet/Page/document/v5/data/stock", pages::globePage());
    forEquity(kAbcRow, "=ABC-T", kAbc);
    // A false yahoo flag marks the coming page as the second service's. It is true again after
    // each request, so it has to be cleared before every one.
    globalStuff::yahoo = false;
    ASSERT_TRUE(request(quotes::urls::investorStockPage("ABC-T")));
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(last(FetchCell::Text).startsWith("ABC" + kAbc + " Last Trade: $42.10 CAD - "));
    // The dividend is the 0.84 of the equity list: 0.84 / 42.10 is 1.995 percent, shown as 2.00.
    EXPECT_EQ(last(FetchCell::Yield), QStringLiteral("2.00"));
    EXPECT_TRUE(globalStuff::yahoo);
    EXPECT_FALSE(globalStuff::checkGlobe);
    EXPECT_TRUE(globalStuff::marketupdate[0]);
    EXPECT_TRUE(server.requests().contains("/servlet/Page/document/v5/data/stock?id=ABC-T"));

    // The marker is compared with the blanks around the symbol taken into account:
    // "Symbol(s)ABC-Tnot found" counts as a refusal, the more readable first text does not. Each
    // text replaces the page served before at the same path.
    for (const char *refusal : {"Symbol(s) ABC-T not found", "Symbol(s)ABC-Tnot found", "No symbol found",
                                "Sorry, we could not find the requested stock symbol"}) {
        server.serve("/servlet/Page/document/v5/data/stock", QByteArray("<html><p>") + refusal + "</p></html>");
        globalStuff::yahoo = false;
        globalStuff::checkGlobe = false;
        const int before = rows();
        ASSERT_TRUE(request(quotes::urls::investorStockPage("ABC-T")));
        EXPECT_TRUE(globalStuff::yahoo);
        if (QByteArray(refusal) == "Symbol(s) ABC-T not found") {
            // Blanks around the symbol: not the service's marker; the page
            // has no quote and the equity is retried / errored instead.
            EXPECT_EQ(rows(), before);
            continue;
        }
        ASSERT_EQ(rows(), before + 1) << refusal;
        EXPECT_EQ(last(FetchCell::Text), "ABC" + kAbc + "   No information was found...");
        EXPECT_TRUE(globalStuff::checkGlobe);
    }
}

// A false testvar asks for completion: the page fills gaps in the last row of the update list
// instead of adding one. Whether that row is the equity's own is decided by its ListRow cell, here
// "6" for kPrefRow. The flag is true again afterwards, so each step clears it anew.
TEST_F(StreamTest, CompletionTouchesOnlyTheEquitysOwnRow)
{
    server.serve("/servlet/Page/document/v5/data/stock", pages::globePage());

    // The preferred share's own row, without 52-week figures: completed.
    QStringList own(FetchCell::Count);
    own[0] = "BCE.PR.A Bce Preferred...";
    own[FetchCell::Last] = "25.00";
    own[FetchCell::Dividend] = ".00";
    own[FetchCell::ListRow] = "6";
    list()->AddRow(own);
    forEquity(kPrefRow, "=BCE.PR.A-T", " Bce Preferred...");
    globalStuff::yahoo = false;
    globalStuff::testvar = false;
    ASSERT_TRUE(request(quotes::urls::investorStockPage("BCE.PR.A-T")));
    ASSERT_EQ(rows(), 1);
    // The row's ".00" counts as no dividend, so the 1.10 of the equity list is filled in and the
    // yield follows from the row's own price: 1.10 / 25.00 is 4.40 percent. The page supplies just
    // the year range.
    EXPECT_EQ(last(FetchCell::Dividend), QStringLiteral("1.10"));
    EXPECT_EQ(last(FetchCell::Yield), QStringLiteral("4.40"));
    EXPECT_EQ(last(FetchCell::High52), QStringLiteral("45.50"));
    EXPECT_EQ(last(FetchCell::Low52), QStringLiteral("30.00"));
    EXPECT_EQ(last(FetchCell::Text), QStringLiteral("BCE.PR.A Bce Preferred..."));

    // The last row belongs to another equity: it keeps its cells and the
    // equity gets a row of its own.
    QStringList other(FetchCell::Count);
    other[0] = "IBM row";
    other[FetchCell::Last] = "125.50";
    other[FetchCell::ListRow] = "1";
    list()->AddRow(other);
    globalStuff::yahoo = false;
    globalStuff::testvar = false;
    ASSERT_TRUE(request(quotes::urls::investorStockPage("BCE.PR.A-T")));
    // Row 0 still belongs to this equity, but only the last row is considered for completion. With
    // IBM's row last, the page is read as a new quote and lands in row 2.
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(list()->Cell(1, FetchCell::High52), QString());
    EXPECT_EQ(list()->Cell(1, FetchCell::Dividend), QString());
    EXPECT_TRUE(last(FetchCell::Text).startsWith("BCE.PR.A Bce Preferred... Last Trade:"));
    EXPECT_EQ(last(FetchCell::ListRow), QStringLiteral("6"));

    // A completion page without a usable time leaves the row alone.
    QByteArray page = pages::globePage();
    page.replace("16:00:00 EDT Jun 15 2007", "");
    server.serve("/servlet/Page/document/v5/data/stock", page);
    globalStuff::yahoo = false;
    globalStuff::testvar = false;
    // Set beforehand to show that a failed completion clears it: the equity already has its row,
    // so neither a retry nor an error row follows.
    globalStuff::checkGlobe = true;
    ASSERT_TRUE(request(quotes::urls::investorStockPage("BCE.PR.A-T")));
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(globalStuff::testvar);
    EXPECT_FALSE(globalStuff::checkGlobe);
}

TEST_F(StreamTest, PreferredShareWithoutYearRangeAsksTheSecondService)
{
    QByteArray page = pages::yahooPage(0);
    page.replace("10.30 - 15.60", "");
    // Served by path alone because the symbol in the query may be written differently from the
    // dotted one; the lookup answer below spells it BCE-PR-A.TO.
    server.serve("/q", page);
    serveCsv("BCE-PR-A.TO", "6/15/2007", "4:00pm");
    forEquity(kPrefRow, "BCE.PR.A.TO", " Bce Preferred...");
    ASSERT_TRUE(request(quotes::urls::quotePage("BCE.PR.A.TO")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(last(FetchCell::Low52), QStringLiteral(".00"));
    // The row is added and the second service is still wanted, since the missing range reads as
    // .00. marketupdate stays false, unlike after a complete Toronto page, because the equity
    // isn't finished yet.
    EXPECT_TRUE(globalStuff::checkGlobe);
    EXPECT_FALSE(globalStuff::marketupdate[0]);
}
