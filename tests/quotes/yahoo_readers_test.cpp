// The first quote service's field readers on our pages of each layout.

#include "support/QuotePages.h"

#include "quotes/PageText.h"
#include "quotes/YahooReaders.h"

#include <gtest/gtest.h>

using namespace quotes;
using namespace quotes::yahoo;

namespace {
const ImageHosts kHosts{pages::kImageHostA, pages::kImageHostB};

QByteArray page(int market) { return StripSpaces(pages::yahooPage(market)); }
} // namespace

TEST(YahooReaders, EachLayoutReadsItsQuoteCells)
{
    struct Expect {
        int market;
        const char *last, *change, *volume, *open, *bid, *ask, *low52, *high52, *dayLow, *dayHigh;
    };
    const Expect cases[] = {
        {UnitedStates, "125.50", "0.25", "1234567", "125.00", "125.40", "125.60", "98.10", "130.00", "124.00", "126.50"},
        {Toronto, "12.34", "0.12", "1234567", "12.25", "12.33", "12.35", "10.30", "15.60", "12.30", "12.50"},
        {Australia, "41.20", "0.30", "8765400", "41.00", "41.19", "41.21", "30.00", "45.00", "40.80", "41.50"},
        {London, "512.00", "3.50", "45678900", "509.00", "511.50", "512.50", "450.00", "560.00", "505.00", "515.00"},
    };
    for (const Expect &e : cases) {
        const QByteArray p = page(e.market);
        SCOPED_TRACE(e.market);
        EXPECT_EQ(lastTrade(p, e.market), QByteArray(e.last));
        EXPECT_EQ(changeText(p, e.market, kHosts), QByteArray(e.change));
        EXPECT_EQ(volume(p, e.market), QByteArray(e.volume));
        EXPECT_EQ(open(p), QByteArray(e.open));
        EXPECT_EQ(bid(p, e.market), QByteArray(e.bid));
        EXPECT_EQ(ask(p, e.market), QByteArray(e.ask));
        EXPECT_EQ(range52(p, e.market).low, QByteArray(e.low52));
        EXPECT_EQ(range52(p, e.market).high, QByteArray(e.high52));
        EXPECT_EQ(dayRange(p, e.market).low, QByteArray(e.dayLow));
        EXPECT_EQ(dayRange(p, e.market).high, QByteArray(e.dayHigh));
    }
}

TEST(YahooReaders, DividendYieldAndEarnings)
{
    // Australia reads P/E and earnings from its quote-detail page and its
    // dividend from the exchange's dividends page (see the stream tests);
    // "-" marks a cell the layout does not read from the quote page.
    const QByteArray detail = StripSpaces(pages::ausQuoteDetail());
    struct Expect {
        int market;
        const char *dividend, *yield, *pe, *eps;
    };
    const Expect cases[] = {
        {UnitedStates, "0.50", "2.10", "15.20", "8.25"},
        {Toronto, "0.40", "3.24", "11.50", "1.07"},
        {London, "10.24", "-", "14.20", "36.05"},
        {Australia, "-", "-", "18.40", "2.24"},
    };
    for (const Expect &e : cases) {
        SCOPED_TRACE(e.market);
        const QByteArray p = page(e.market);
        if (qstrcmp(e.dividend, "-") != 0) {
            EXPECT_EQ(dividend(p, e.market), QByteArray(e.dividend));
        }
        if (qstrcmp(e.yield, "-") != 0) {
            EXPECT_EQ(yieldText(p, e.market), QByteArray(e.yield));
        }
        // Some layouts leave a tag's remnant after the number: compare values.
        EXPECT_DOUBLE_EQ(Value(peRatio(p, e.market, detail)), Value(QByteArray(e.pe)));
        EXPECT_DOUBLE_EQ(Value(earnings(p, e.market, detail)), Value(QByteArray(e.eps)));
    }
    EXPECT_EQ(peRatio(page(London), London), QByteArray("14.20"));
    EXPECT_EQ(earnings(page(UnitedStates), UnitedStates), QByteArray("8.25"));
    EXPECT_EQ(londonTradeDay(page(London)), QByteArray("5Jan"));
}

TEST(YahooReaders, EdgeCasesOfTheCells)
{
    // London: a dividend without "(" gives nothing.
    QByteArray london = pages::yahooPage(London);
    london.replace("10.24 (2.00%)", "10.24");
    EXPECT_EQ(dividend(StripSpaces(london), London), QByteArray());

    // Toronto: a price followed by "CAD" loses it; a day range behind a tag.
    QByteArray toronto = pages::yahooPage(Toronto);
    toronto.replace("<b>12.34</b>", "<b>12.34CAD</b>");
    toronto.replace("12.30 - 12.50", "<b>12.30 - 12.50");
    EXPECT_EQ(lastTrade(StripSpaces(toronto), Toronto), QByteArray("12.34"));
    EXPECT_EQ(dayRange(StripSpaces(toronto), Toronto).low, QByteArray("12.30"));

    // Without "1y Target" the ask ends at its row.
    QByteArray us = pages::yahooPage(UnitedStates);
    us.replace("1y Target Est:", "Target:");
    EXPECT_EQ(ask(StripSpaces(us), UnitedStates), QByteArray("125.60"));

    // The change: a numeric prefix stops at the tag; a letter gives nothing;
    // the US image host moves the change to a later field.
    us = pages::yahooPage(UnitedStates);
    us.replace("<b>0.25</b>", "<b>n/a</b>");
    EXPECT_EQ(changeText(StripSpaces(us), UnitedStates, kHosts), QByteArray());
    us = pages::yahooPage(UnitedStates);
    us.replace("<span class=\"change-down\"><b>0.25</b></span>",
               "<img src=\"http://img-b.test/down_r.gif\"><b style=\"color:#cc0000;\"><span>0.25</b></span>");
    const QByteArray stripped = StripSpaces(us);
    EXPECT_EQ(changeText(stripped, UnitedStates, kHosts), QByteArray("0.25"));
    EXPECT_TRUE(isDown(changeSlice(stripped)));
    EXPECT_FALSE(isDown(changeSlice(page(Australia))));

    // Australia's dividend is given in cents.
    EXPECT_DOUBLE_EQ(australianDividend("<tdclass=\"a\">12.5c</td><td>FRANK"), 0.125);
    EXPECT_DOUBLE_EQ(australianDividend(QByteArray()), 0.0);

    // A page of another kind reads as nothing and never fails.
    const QByteArray other = "<html>Moved</html>";
    for (int m : {Toronto, UnitedStates, Australia, London}) {
        EXPECT_TRUE(lastTrade(other, m).isEmpty());
        EXPECT_TRUE(dayRange(other, m).low.isEmpty());
        EXPECT_TRUE(range52(other, m).high.isEmpty());
        EXPECT_TRUE(yieldText(other, m).isEmpty());
    }
}
