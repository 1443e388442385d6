// The second quote service's stock page, as a new row and as the
// completion of an existing row.

#include "support/QuotePages.h"
#include "TestCalendar.h"

#include "mainwindow/FetchCells.h"
#include "quotes/GlobePage.h"
#include "quotes/PageText.h"

#include <gtest/gtest.h>

using namespace quotes;
using namespace quotes::globe;

namespace {
// A request for list row 4 with a dividend of 0.84, which gives a yield of 2.00 on the page's
// price of 42.10. The current date is January 31 on purpose: it exposes a date that is set month
// by month, and it is the visible fallback when the page's own date is unusable.
Context context()
{
    Context c;
    c.requestSymbol = "=ABC-T";
    c.displayName = " Abc Mining...";
    c.starMark = "#";
    c.sectorLetter = "m";
    c.sectorName = "Mining";
    c.equityId = "20070101.101010";
    c.marketIndex = "0";
    c.equityDividend = "0.84";
    c.listRow = 4;
    c.currencyPrefix = "$";
    c.zone = "EDT";
    c.now = plat::Date(2007, 1, 31, 9, 0, 0);
    return c;
}
// The parsers expect the page without blanks, so a time reads "16:00:00EDTJun152007". Tests that
// alter the page do so before stripping, while the original spacing still matches.
QByteArray page() { return StripSpaces(pages::globePage()); }
} // namespace

TEST(GlobePage, TimesAndDates)
{
    struct Case {
        const char *time, *hm;
    };
    // Noon stays 12 and turns to pm, later hours lose 12, and midnight keeps its 0.
    const Case cases[] = {{"09:30:00", "9:30am"}, {"12:05:00", "12:05pm"}, {"16:00:00", "4:00pm"}, {"00:00:00", "0:00am"}};
    for (const Case &c : cases)
        EXPECT_EQ(hourMinute(c.time).value_or("none"), QString::fromLatin1(c.hm));
    EXPECT_EQ(postingDate("16:00:00EDTJun152007"), QStringLiteral("15JUN2007"));
    // Jan 31 with "Feb 05": set at once, never rolled into March.
    EXPECT_EQ(quoteDate("16:00:00EDTFeb052007", plat::Date(2007, 1, 31), testcal::monthNames()).SQLDate(),
              QStringLiteral("2007-02-05"));
    // No such day, or no such month: the current date, current month.
    EXPECT_EQ(quoteDate("16:00:00EDTApr312007", plat::Date(2007, 1, 31), testcal::monthNames()).SQLDate(),
              QStringLiteral("2007-01-31"));
    // An unknown month falls back to January, but the page's day 10 is still used; an impossible
    // day, as in the case above, drops the page's date altogether.
    EXPECT_EQ(quoteDate("16:00:00EDTXyz102007", plat::Date(2007, 1, 31), testcal::monthNames()).SQLDate(),
              QStringLiteral("2007-01-10"));
    EXPECT_EQ(symbolBase("=ABC-T"), QStringLiteral("ABC"));
    // Only the leading "=" and the "-T" ending are cut; a dotted suffix remains part of the
    // symbol.
    EXPECT_EQ(symbolBase("=BHP.AX"), QStringLiteral("BHP.AX"));
    EXPECT_EQ(yield(0.84, 42.0), QStringLiteral("2.00"));
    // The two zero texts differ: ".00" stands for a missing price, where a division would be
    // infinite, and "0.00" for a dividend of zero or less.
    EXPECT_EQ(yield(0.84, 0.0), QStringLiteral(".00"));
    EXPECT_EQ(yield(0.0, 42.0), QStringLiteral("0.00"));
    EXPECT_EQ(yield(-1.0, 42.0), QStringLiteral("0.00"));
}

TEST(GlobePage, NewRowCellsAndText)
{
    const Result r = parseNewRow(page(), context(), testcal::calendar());
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.row.text, QStringLiteral("ABC Abc Mining... Last Trade: $42.10 CAD - Fri, Jun 15, 2007 4:00pm EDT Chng: -0.35"));
    const ParsedRow &row = r.row;
    EXPECT_EQ(row.cell(FetchCell::PostingDate), QStringLiteral("15JUN2007"));
    EXPECT_EQ(row.cell(FetchCell::Last), QStringLiteral("42.10"));
    EXPECT_EQ(row.cell(FetchCell::Volume), QStringLiteral("0"));
    EXPECT_EQ(row.cell(FetchCell::PE), QStringLiteral("0.00"));
    EXPECT_EQ(row.cell(FetchCell::Dividend), QStringLiteral("0.84"));
    EXPECT_EQ(row.cell(FetchCell::Yield), QStringLiteral("2.00"));
    EXPECT_EQ(row.cell(FetchCell::SortKey), QStringLiteral("mABC Abc Mining..."));
    EXPECT_EQ(row.cell(FetchCell::SectorName), QStringLiteral("Mining"));
    EXPECT_EQ(row.cell(FetchCell::ListRow), QStringLiteral("4"));
    EXPECT_EQ(row.cell(FetchCell::Fetched), QStringLiteral("T"));
    EXPECT_EQ(row.cell(FetchCell::ChangePct), QStringLiteral(".83%"));
    EXPECT_EQ(row.cell(FetchCell::High52), QStringLiteral("45.50"));
    EXPECT_EQ(row.cell(FetchCell::Low52), QStringLiteral("30.00"));
    EXPECT_EQ(row.cell(FetchCell::EquityId), QStringLiteral("20070101.101010"));
    EXPECT_EQ(row.cell(FetchCell::Market), QStringLiteral("0"));
    EXPECT_TRUE(row.checked);
    // has() tells a cell that was never written from one written as empty text, so the parser must
    // leave these alone.
    for (int unwritten : {FetchCell::EPS, FetchCell::Bid, FetchCell::Ask, FetchCell::DayLow, FetchCell::Note, FetchCell::Target})
        EXPECT_FALSE(row.has(unwritten)) << unwritten;
}

TEST(GlobePage, ChangeCurrencyStarAndRejection)
{
    Context ctx = context();
    ctx.starMark = "*";
    QByteArray p = pages::globePage();
    // A change of 0.009 is below one cent, so the text ends after the time zone with no "Chng:"
    // part; the 0.01 further down is the smallest change tried that shows.
    p.replace(">-0.35<", ">0.009<").replace(">C$<", ">US$<");
    Result r = parseNewRow(StripSpaces(p), ctx, testcal::calendar());
    ASSERT_TRUE(r.accepted);
    EXPECT_TRUE(r.row.text.endsWith(QStringLiteral(" USD - Fri, Jun 15, 2007 4:00pm EDT")));
    EXPECT_EQ(r.row.cell(FetchCell::SortKey), QStringLiteral("*ABC Abc Mining..."));

    p = pages::globePage();
    p.replace(">C$<", ">c$<").replace(">-0.35<", ">0.01<");
    r = parseNewRow(StripSpaces(p), ctx, testcal::calendar());
    EXPECT_TRUE(r.row.text.contains(QStringLiteral(" CAD - ")));
    EXPECT_TRUE(r.row.text.endsWith(QStringLiteral(" Chng: 0.01")));

    // A falling percentage keeps its sign; one that rounds to zero has none.
    for (const auto &[pct, shown] : {std::pair{"-0.83", "-.83%"}, {"-12.345", "-12.35%"}, {"-0.004", ".00%"}}) {
        // Each pass starts from a fresh page, because the replaced text would no longer be found
        // in the altered one. -12.345 rounds to -12.35, and -0.004 rounds to zero and so drops its
        // sign.
        p = pages::globePage();
        p.replace(">0.83<", QByteArray(">") + pct + "<");
        EXPECT_EQ(parseNewRow(StripSpaces(p), ctx, testcal::calendar()).row.cell(FetchCell::ChangePct), QString::fromLatin1(shown)) << pct;
    }
    // An hour beyond any whole number is no time: the page is refused.
    p = pages::globePage();
    p.replace("16:00:00 EDT Jun 15 2007", "9e99:00:00 EDT Jun 15 2007");
    EXPECT_FALSE(parseNewRow(StripSpaces(p), ctx, testcal::calendar()).accepted);
    EXPECT_FALSE(parseCompletion(StripSpaces(p), ctx, testcal::calendar(), "42.10", "0").accepted);
    p = pages::globePage();
    p.replace("Jun 15 2007", "Jun 15 9e99");
    r = parseNewRow(StripSpaces(p), ctx, testcal::calendar());
    EXPECT_TRUE(r.row.text.contains(QStringLiteral("Jan 31, 2007"))) << r.row.text.toStdString(); // no such year: the current date

    // Midnight is refused here although hourMinute() can write it as "0:00am": a page with a time
    // of all zeros counts as having no trade time, just like an empty time or one without colons.
    for (const char *bad : {"00:00:00 EDT Jun 15 2007", "", "9 EDT Jun 15 2007"}) {
        p = pages::globePage();
        p.replace("16:00:00 EDT Jun 15 2007", bad);
        r = parseNewRow(StripSpaces(p), ctx, testcal::calendar());
        EXPECT_FALSE(r.accepted) << bad;
    }
    // A page without a price but with a good time still gives a row.
    p = pages::globePage();
    // Renaming the marker makes the price impossible to find. The time alone decides acceptance,
    // so the row comes through with a price of .00.
    p.replace("quote_price_last", "quote_price_gone");
    r = parseNewRow(StripSpaces(p), ctx, testcal::calendar());
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.row.cell(FetchCell::Last), QStringLiteral(".00"));
    EXPECT_EQ(r.row.cell(FetchCell::Yield), QStringLiteral(".00")); // no price: no infinite yield
}

TEST(GlobePage, CompletionFillsDividendOnlyWhenTheRowHasNone)
{
    // The last two arguments are the existing row's price and dividend. The yield uses that price
    // and not the page's: 0.84 / 42.00 is exactly 2.00 percent.
    Completion c = parseCompletion(page(), context(), testcal::calendar(), "42.00", ".00");
    ASSERT_TRUE(c.accepted);
    ASSERT_EQ(c.cells.size(), 4);
    EXPECT_EQ(c.cells[0], (QPair<int, QString>(FetchCell::Dividend, "0.84")));
    EXPECT_EQ(c.cells[1], (QPair<int, QString>(FetchCell::Yield, "2.00")));
    EXPECT_EQ(c.cells[2], (QPair<int, QString>(FetchCell::High52, "45.50")));
    EXPECT_EQ(c.cells[3], (QPair<int, QString>(FetchCell::Low52, "30.00")));

    // A row that already has a dividend keeps it together with its yield, so the year range moves
    // up to the front of the list.
    c = parseCompletion(page(), context(), testcal::calendar(), "42.00", "1.10");
    ASSERT_EQ(c.cells.size(), 2);
    EXPECT_EQ(c.cells[0].first, int(FetchCell::High52));
}
