// Reading the trade date and time from the quote CSV answer, the UK quote
// file and the Australian quote-detail page.

#include "support/QuotePages.h"
#include "TestCalendar.h"

#include "quotes/TradeDate.h"

#include <gtest/gtest.h>

using namespace quotes::tradedate;

// Checks the steps from a service's answer to a trade date: choosing the source by symbol and
// market, cutting date and time out of the answer as text, and writing them into a plat::Date. The
// stamp readers give nothing when the answer holds no usable stamp. applyTime and applyDate change
// the date in place and leave it alone when the text is unusable. shiftToSydney works on a date
// whose time has already been applied.
TEST(TradeDate, PathsBySymbolAndMarket)
{
    EXPECT_EQ(pathFor("VOD.L", 7), Path::London);
    EXPECT_EQ(pathFor("^FTSE", 7), Path::London);
    EXPECT_EQ(pathFor("BHP.AX", 6), Path::Australian);
    // The Australian index takes the CSV road although its market is 6, whereas the London index
    // above stays on the London road.
    EXPECT_EQ(pathFor("^axjo", 6), Path::Csv);
    EXPECT_EQ(pathFor("IBM", 3), Path::Csv);
    EXPECT_EQ(pathFor("XYZ.TO", 0), Path::Csv);
}

TEST(TradeDate, TwelveHourTimes)
{
    struct Case {
        const char *text;
        int hour, minute;
    };
    // The two twelves are the special cases: 12am is hour 0 and 12pm stays 12, while other pm
    // hours gain 12.
    const Case cases[] = {{"12:05am", 0, 5}, {"12:30pm", 12, 30}, {"1:15pm", 13, 15}, {"9:40AM", 9, 40}};
    for (const Case &c : cases) {
        // Hour, minute and second start at values no case expects by chance, so a field left unset
        // shows up. The second must stay 33.
        plat::Date d(2007, 6, 15, 7, 7, 33);
        applyTime(d, c.text);
        EXPECT_EQ(d.Hour(), c.hour) << c.text;
        EXPECT_EQ(d.Minute(), c.minute) << c.text;
        EXPECT_EQ(d.Second(), 33);
    }
    plat::Date d(2007, 6, 15, 7, 7, 33);
    EXPECT_TRUE(applyTime(d, "4:35")); // no am or pm: the minute only
    EXPECT_EQ(d.Hour(), 7);
    EXPECT_EQ(d.Minute(), 35);
}

// Numbers beyond the Int32 range make the answer unusable and change
// nothing; they never wrap into some other year.
TEST(TradeDate, NumbersBeyondRangeMakeTheAnswerUnusable)
{
    const plat::Date start(2007, 6, 15, 7, 7, 33);
    // 2147483636 fits an Int32 by itself, but the 12 added for pm makes 2147483648, one too many.
    // 9e99 fits a double but no Int32, and 1e400 is too large even for a double.
    for (const char *time : {"99999999999:00pm", "99999999999:00am", "2147483636:00pm", "9e99:00am", "1e400:00am"}) {
        plat::Date d = start;
        EXPECT_FALSE(applyTime(d, time)) << time;
        EXPECT_EQ(d, start) << time;
    }
    for (const char *date : {"99999999999/1/2007", "6/99999999999/2007", "6/15/9e99", "1e400/1/2007"}) {
        plat::Date d = start;
        EXPECT_FALSE(applyDate(d, date)) << date;
        EXPECT_EQ(d, start) << date;
    }
    // The largest hour that fits still carries as any other hour does.
    plat::Date d = start;
    EXPECT_TRUE(applyTime(d, "2147483635:00pm"));
    // 2147483635 plus 12 is 2147483647, the Int32 maximum, counted in hours from midnight. The LL
    // keeps the product with 3600 in 64 bits.
    EXPECT_EQ(d.TotalSeconds(), plat::Date(2007, 6, 15, 0, 0, 33).TotalSeconds() + 2147483647LL * 3600);
}

TEST(TradeDate, DatesAreSetAtOnceAndOnlyWhenReal)
{
    // The 31st is the trap: setting the month first would make February 31, which carries over to
    // March 3.
    plat::Date d(2007, 1, 31, 10, 0, 0);
    applyDate(d, "2/5/2007"); // never rolls Jan 31 into March
    EXPECT_EQ(d.SQLDate(), QStringLiteral("2007-02-05"));
    applyDate(d, "4/31/2007"); // no such day: the date stays
    EXPECT_EQ(d.SQLDate(), QStringLiteral("2007-02-05"));
    applyDate(d, "0/0/2007");
    EXPECT_EQ(d.SQLDate(), QStringLiteral("2007-02-05"));
}

TEST(TradeDate, CsvAnswerAndUkFile)
{
    const auto csv = csvStamp("\"IBM\",125.50,\"6/15/2007\",\"4:00pm\",-0.25,125.00,126.50,124.00,1234567\r\n");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->date, QStringLiteral("6/15/2007"));
    EXPECT_EQ(csv->time, QStringLiteral("4:00pm"));
    EXPECT_FALSE(csvStamp("\"XX\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A"));
    EXPECT_FALSE(csvStamp("<h1>Internal Server Error</h1>"));
    EXPECT_FALSE(csvStamp(""));

    // Three lines name VOD.L. The second must win: it is the last one before the blank line, and
    // what follows the blank line is not read.
    const QByteArray file = "VOD.L,512.00,9:10am,1/4/2008\r\nVOD.L,512.00,4:35pm,1/5/2008\r\n\r\nVOD.L,1,1:00pm,2/2/2002\r\n";
    const auto uk = ukStamp(file, "VOD.L");
    ASSERT_TRUE(uk);
    EXPECT_EQ(uk->time, QStringLiteral("4:35pm"));
    EXPECT_EQ(uk->date, QStringLiteral("1/5/2008"));
    // The index line has a name field, "FTSE 100", that share lines lack, so time and date sit one
    // field further along.
    const auto ftse = ukStamp("^FTSE,FTSE 100,6456.90,4:35pm,1/4/2008\n", "^FTSE");
    ASSERT_TRUE(ftse);
    EXPECT_EQ(ftse->time, QStringLiteral("4:35pm"));
    EXPECT_EQ(ftse->date, QStringLiteral("1/4/2008"));
    EXPECT_FALSE(ukStamp("\n4:35pm,1/4/2008\n", "VOD.L"));
    EXPECT_FALSE(ukStamp("^FTSE,N/A,N/A,N/A,N/A,N/A\n", "^FTSE"));
}

TEST(TradeDate, SydneyShiftOfTheAustralianIndex)
{
    plat::Date d(2008, 3, 6, 0, 0, 12);
    applyTime(d, "3:10pm");
    // 15:10 plus 15 hours is 06:10 on the next day, and the seconds are kept.
    shiftToSydney(d, 15, {"3/6/2008", "3:10pm"});
    EXPECT_EQ(d.SQLDateTime(), QStringLiteral("2008-03-07 06:10:12"));

    // Adding 15 hours to 1:10am would give 16:10 on March 9. For these hours the result is instead
    // 18:50 on the stamp's own date, March 6.
    for (const char *late : {"1:10am", "12:40am"}) {
        plat::Date e(2008, 3, 9, 0, 0, 0);
        applyTime(e, late);
        shiftToSydney(e, 15, {"3/6/2008", late});
        EXPECT_EQ(e.SQLDate(), QStringLiteral("2008-03-06")) << late;
        EXPECT_EQ(e.Hour(), 18);
        EXPECT_EQ(e.Minute(), 50);
    }
    plat::Date f(2008, 3, 9, 0, 0, 0);
    applyTime(f, "01:10am"); // "01" is not "1": the shifted time stays
    shiftToSydney(f, 14, {"3/6/2008", "01:10am"});
    EXPECT_EQ(f.SQLDateTime(), QStringLiteral("2008-03-09 15:10:00"));
}

TEST(TradeDate, AustralianQuoteDetailPage)
{
    // Its seconds, 11, reappear in the results, and its date, March 9, differs from those on the
    // page, so falling back to it is easy to tell.
    const plat::Date start(2008, 3, 9, 11, 11, 11);
    const QStringList months = testcal::monthNames();
    QByteArray page = pages::ausQuoteDetail();

    auto at = australianDate(page, "BHP", start, months);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->SQLDateTime(), QStringLiteral("2008-03-07 10:20:11")); // the stamp, same day

    page.replace("07Mar2008 10:20", "07Mar2008 08:55"); // before the open: the close
    at = australianDate(page, "BHP", start, months);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->SQLDateTime(), QStringLiteral("2008-03-07 18:50:11"));

    page = pages::ausQuoteDetail();
    page.replace("07Mar2008 10:20", "06Mar2008 10:20"); // another day with trades: the stamp
    at = australianDate(page, "BHP", start, months);
    EXPECT_EQ(at->SQLDateTime(), QStringLiteral("2008-03-06 10:20:11"));
    // Works on the page as already changed above, so the stamp still says March 6 and only the
    // volume differs.
    page.replace("8,765,400", "0"); // another day without trades: the close of the page date
    at = australianDate(page, "BHP", start, months);
    EXPECT_EQ(at->SQLDateTime(), QStringLiteral("2008-03-07 18:50:11"));

    page = pages::ausQuoteDetail();
    page.replace("<TD>07Mar2008</TD>", "<TD>31Apr2008</TD>"); // no such date: the start date stays
    // A stamp before the open leads to the close of the page date, the very date that was just
    // made impossible.
    page.replace("07Mar2008 10:20", "07Mar2008 08:00");
    at = australianDate(page, "BHP", start, months);
    EXPECT_EQ(at->SQLDate(), QStringLiteral("2008-03-09"));

    // A page without the quote gives no date at all, not the start date.
    EXPECT_FALSE(australianDate("", "BHP", start, months));
    EXPECT_FALSE(australianDate("<html>Not here</html>", "BHP", start, months));
}

TEST(TradeDate, DividendsExtract)
{
    const QByteArray extract = dividendExtract(pages::asxDividends());
    // The extract is short and has its blanks removed, which is why the tag below reads
    // "<tdclass".
    EXPECT_LE(extract.size(), 150);
    EXPECT_TRUE(extract.contains("<tdclass=\"amount\">25c"));
    EXPECT_FALSE(extract.contains(' '));
    EXPECT_TRUE(dividendExtract("<table><tr><td>no link</td></tr></table>").isEmpty());
}
