// Index rows at the end of a batch update, end to end through the local
// server, and the end of the index phase when a trade date cannot be had.

#include "StreamFixture.h"

#include "support/FixedClock.h"

#include <QDir>

TEST_F(StreamTest, CompositeIndexRows)
{
    server.serve("/invest/investSQL/gx.symbol_rep", pages::compositePage());
    // The second symbol doubles its ampersand, as Qt label text does to show a single one, and
    // must still find the S&P/TSX row. The expected zone is EDT on the same page that gives EST in
    // the parser tests, because the zone comes from the caller's context.
    const struct {
        const char *symbol, *name, *text;
    } cases[] = {
        {"Nasdaq COMP-I", " NASDAQ Composite Index",
         " NASDAQ Composite Index   Last Trade: $2,415.83 USD - Tue, Dec 5, 2006 4:20pm EDT Chng: -3.21"},
        {"S&&P/TSX TSX-I", " S&P/TSX Composite Index",
         " S&P/TSX Composite Index   Last Trade: $12,870.55 CAD - Tue, Dec 5, 2006 4:20pm EDT Chng: +45.10"},
        {"Amex XAX-I", " AMEX Composite Index", " AMEX Composite Index   Last Trade: $2,100.40 USD - Tue, Dec 5, 2006 9:00am EDT"},
    };
    // Each pass adds a row to the same list, so the checks look at the last row rather than at a
    // fixed one.
    for (const auto &c : cases) {
        forEquity(0, c.symbol, c.name);
        ASSERT_TRUE(request(quotes::urls::compositeIndexPage()));
        EXPECT_EQ(last(FetchCell::Text), QString::fromUtf8(c.text));
        EXPECT_EQ(last(FetchCell::SortKey), QStringLiteral("zz"));
        EXPECT_EQ(list()->CellTag(rows() - 1, FetchCell::Check).toString(), QString::fromLatin1(kPlainTextCellTag));
        EXPECT_EQ(globalStuff::controldate, QStringLiteral("05DEC06"));
    }
    // The address names no single index: all three cases fetch the same page, and the symbol set
    // by forEquity picks the row afterwards.
    EXPECT_EQ(server.requests().first(),
              QStringLiteral("/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go"));
    for (bool mark : globalStuff::marketupdate)
        EXPECT_FALSE(mark); // index rows mark nothing
}

TEST_F(StreamTest, DowJonesRowAndErrorRow)
{
    server.serve("/globe-investor/markets/indexes/summary/", pages::djiaPage());
    forEquity(0, "DJIA DJIA-I", " Dow Jones Industrial Average");
    ASSERT_TRUE(request(quotes::urls::djiaIndexPage()));
    EXPECT_EQ(last(FetchCell::Text),
              QStringLiteral(" Dow Jones Industrial Average  Last Trade: $13,000.12 USD - Fri, Oct 12, 2007 4:30pm EDT Chng: +45.67"));
    EXPECT_EQ(last(FetchCell::PostingDate), QStringLiteral("12OCT2007"));
    EXPECT_EQ(list()->CellTag(0, FetchCell::Check).toString(), QString::fromLatin1(kPlainTextCellTag));
    // The handler leaves the shortened page in the stream, so text after the time is gone once the
    // row is built.
    EXPECT_TRUE(globalStuff::stream->htmltext.endsWith("4:30 PM")); // the cut, blanks kept
    EXPECT_EQ(server.requests().first(), QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I"));

    // A one-digit day on the page: the posting date carries it as two.
    QByteArray early = pages::djiaPage();
    early.replace("Oct 12, 2007", "Oct 5, 2007");
    // Serving the same path again replaces the earlier answer for the next request.
    server.serve("/globe-investor/markets/indexes/summary/", early);
    ASSERT_TRUE(request(quotes::urls::djiaIndexPage()));
    EXPECT_TRUE(last(FetchCell::Text).endsWith(QStringLiteral("Fri, Oct 5, 2007 4:30pm EDT Chng: +45.67")));
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("05OCT2007"));

    server.serve("/globe-investor/markets/indexes/summary/", "<html>Service unavailable</html>", 500);
    // A marker value, set after the good fetches, shows that a failed page leaves the control date
    // alone. The request itself still returns true; the failure appears only as an error row.
    globalStuff::controldate = "unchanged";
    ASSERT_TRUE(request(quotes::urls::djiaIndexPage()));
    EXPECT_EQ(last(FetchCell::Text),
              QStringLiteral("  Dow Jones Industrial Average   Error encountered while retrieving information..."));
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("unchanged"));
}

TEST_F(StreamTest, AsxAndFtseRowsTakeTheirTimeFromTheLookup)
{
    server.serve("/q?s=^AXJO", pages::asxFtsePage(true));
    server.serve("/q?s=^FTSE", pages::asxFtsePage(false));
    // The two lookups answer in different layouts: this one has quoted fields with the date before
    // the time, the London one has plain fields with the time before the date.
    server.serve("/d/quotes.csv?s=^AXJO&f=sl1d1t1c1ohgv&e=.csv", "\"^AXJO\",5234.5,\"3/6/2008\",\"3:10pm\",-12.3,0,0,0,0\r\n");
    server.serve("/d/quotes.csv?s=^FTSE&f=sl1d1t1c1ohgv&e=.csv", "^FTSE,FTSE 100,5900.1,4:35pm,3/6/2008\r\n");

    // The index's CSV answer gives New York's time of today; Sydney is 15
    // hours ahead.
    FixedClock clock(2008, 3, 6, 12, 0, 0);
    forEquity(0, "", " Australian S&P/ASX 200 Index");
    ASSERT_TRUE(request(quotes::urls::asxIndexPage()));
    // 3:10pm on Thursday, March 6, plus 15 hours is 6:10am on Friday, March 7, so the date and the
    // weekday move along with the hour.
    EXPECT_EQ(last(FetchCell::Text),
              QStringLiteral(" Australian S&P/ASX 200 Index  Last Trade: $5,234.50 AUD - Fri, Mar 7, 2008 6:10am EDST Chng: -12.30"));
    EXPECT_EQ(last(FetchCell::DayLow), QStringLiteral("5200.10"));
    EXPECT_EQ(last(FetchCell::SortKey), QStringLiteral("zz"));
    EXPECT_EQ(list()->CellTag(0, FetchCell::Check).toString(), QString::fromLatin1(kPlainTextCellTag));

    forEquity(0, "", " FTSE 100 Index (London)");
    ASSERT_TRUE(request(quotes::urls::ftseIndexPage()));
    // London's 4:35pm is used without any shift. The price is the page's 5,234.50 and not the
    // 5900.1 of the lookup, which supplies the trade time only.
    EXPECT_EQ(last(FetchCell::Text),
              QStringLiteral(" FTSE 100 Index (London)  Last Trade: £5,234.50 GBP - Thu, Mar 6, 2008 4:35pm BST Chng: -12.30"));
    EXPECT_EQ(last(FetchCell::PostingDate), QStringLiteral("06MAR2008"));
    EXPECT_EQ(globalStuff::controldate, QStringLiteral("06MAR2008"));
    EXPECT_TRUE(server.requests().contains(QStringLiteral("/q?s=%5EFTSE")));

    // The lookup still answers with a good time, so the error row here comes from the index page
    // alone. Compare the next test, where the page is good and the lookup fails.
    server.serve("/q?s=^FTSE", "<html>No such page</html>", 404);
    ASSERT_TRUE(request(quotes::urls::ftseIndexPage()));
    EXPECT_EQ(last(FetchCell::Text), QStringLiteral(" FTSE 100 Index (London)   Error encountered while retrieving information..."));
}

TEST_F(StreamTest, IndexWithoutTradeDateEndsTheIndexPhase)
{
    server.serve("/q?s=^FTSE", pages::asxFtsePage(false));
    // Registered without a query, this answers the lookup whatever its parameters are, and it
    // contains no date or time to use.
    server.serve("/d/quotes.csv", "^FTSE,N/A,N/A,N/A,N/A,N/A\r\n");
    w->FetchTimer->setPeriod(60000);
    // The timer and autofetch are switched on first, so that finding them off afterwards proves
    // the handler stopped them.
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    globalStuff::autofetch = true;
    // Older content shows that the warning file is replaced and not added to.
    data.write("aWarning.txt", "an older page");

    forEquity(0, "", " FTSE 100 Index (London)");
    ASSERT_TRUE(request(quotes::urls::ftseIndexPage()));
    // A missing trade date adds no row at all, not even the error row that a bad page gives.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(w->dt->text(), QStringLiteral("yahoo0\rIncomplete Fetch: Internet gone or lost...++"));
    EXPECT_FALSE(globalStuff::stopexchange);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_FALSE(globalStuff::testvar);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    // The file receives the index page with its blanks removed, not the lookup's answer.
    EXPECT_EQ(data.read("aWarning.txt"), QByteArray(pages::asxFtsePage(false)).replace(" ", ""));
    EXPECT_TRUE(data.exists("quotes.csv")); // a failed London lookup leaves its file
    EXPECT_TRUE(messages.texts().isEmpty());

    // When the warning file cannot be written the fetch ends all the same,
    // without a message.
    data.clear();
    // A directory of that name makes opening the file for writing fail. The data folder is emptied
    // first because the file from the first run would block mkdir.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("aWarning.txt")));
    // Cleared so that the check below cannot pass on the text left by the first run.
    w->dt->setText(QString());
    ASSERT_TRUE(request(quotes::urls::ftseIndexPage()));
    EXPECT_EQ(w->dt->text(), QStringLiteral("yahoo0\rIncomplete Fetch: Internet gone or lost...++"));
    EXPECT_TRUE(messages.texts().isEmpty());
}
