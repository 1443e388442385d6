// The index pages: the composite table's rows, the Dow Jones summary and the
// S&P/ASX 200 and FTSE 100 pages.

#include "support/QuotePages.h"
#include "TestCalendar.h"

#include "mainwindow/FetchCells.h"
#include "quotes/IndexPages.h"
#include "quotes/PageText.h"

#include <gtest/gtest.h>

using namespace quotes;
using namespace quotes::index;

namespace {
// The year and the clock match the sample page's As-of date, 5 December 2006, so an unchanged page
// passes the check against last year's figures. Move them together with the date in the page.
CompositeContext composite(const QString &symbol, const QString &name)
{
    CompositeContext c;
    c.symbol = symbol;
    c.displayName = name;
    c.currencyPrefix = "$";
    c.zone = "EST";
    c.currentYear = 2006;
    c.now = plat::Date(2006, 12, 5, 17, 0, 0);
    return c;
}
// The name starts with a blank of its own. Ordinary rows show it unchanged, while the composite
// error row puts one more blank in front.
const QString kNasdaq = " NASDAQ Composite Index";
} // namespace

TEST(CompositePage, RowCellsOfOneIndex)
{
    const QByteArray page = StripSpaces(pages::compositePage());
    // The inner search finds the index name, the outer one the first centred cell from there on,
    // and reading starts 18 past that hit. The name alone therefore decides which row is read,
    // here and in the two lookups below.
    const QStringList d = readCompositeRow(page, plat::InStrB(plat::InStrB(page, "NASDAQ"), page, QByteArray(kCentredCell)) + 18);
    // The list runs change, 52-week high, day high, 52-week low, day low, volume, percent change,
    // time and a closing 0. The cells are still as the page writes them, so the volume has its
    // commas and the time is on the 24-hour clock.
    EXPECT_EQ(d, QStringList({"-3.21", "2470.00", "2430.00", "2020.00", "2400.00", "1,987,654,321", "-0.13", "16:20", "0"}));
    const QStringList tsx = readCompositeRow(page, plat::InStrB(plat::InStrB(page, "S&P/TSX"), page, QByteArray(kCentredCell)) + 18);
    EXPECT_EQ(tsx[0], QStringLiteral("+45.10"));
    const QStringList amex = readCompositeRow(page, plat::InStrB(plat::InStrB(page, "AMEX"), page, QByteArray(kCentredCell)) + 18);
    EXPECT_EQ(amex[0], QString());     // no change
    EXPECT_EQ(amex[7], QStringLiteral("05")); // a day instead of a time
    // Nowhere to read from: zeros, never a failure.
    EXPECT_EQ(readCompositeRow("<html></html>", 1).value(5), QStringLiteral("0"));
}

// Takes the same row through the whole parser and checks what becomes of the raw cells: the value
// 2,415.83 loses its comma in the Last cell but keeps it in the text, and the volume becomes plain
// digits.
TEST(CompositePage, NasdaqRow)
{
    const CompositeResult r = parseComposite(StripSpaces(pages::compositePage()),
                                             composite("Nasdaq COMP-I", kNasdaq), testcal::calendar());
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.postingDate, QStringLiteral("05DEC06"));
    EXPECT_EQ(r.row.text, kNasdaq + "   Last Trade: $2,415.83 USD - Tue, Dec 5, 2006 4:20pm EST Chng: -3.21");
    EXPECT_EQ(r.row.cell(FetchCell::PostingDate), QStringLiteral("05DEC06"));
    EXPECT_EQ(r.row.cell(FetchCell::Last), QStringLiteral("2415.83"));
    EXPECT_EQ(r.row.cell(FetchCell::Volume), QStringLiteral("1987654321"));
    EXPECT_EQ(r.row.cell(FetchCell::High52), QStringLiteral("2470.00"));
    EXPECT_EQ(r.row.cell(FetchCell::DayHigh), QStringLiteral("2430.00"));
    EXPECT_EQ(r.row.cell(FetchCell::Low52), QStringLiteral("2020.00"));
    EXPECT_EQ(r.row.cell(FetchCell::DayLow), QStringLiteral("2400.00"));
    EXPECT_EQ(r.row.cell(FetchCell::ChangePct), QStringLiteral("-0.13"));
    EXPECT_EQ(r.row.cell(FetchCell::SortKey), QStringLiteral("zz"));
    // The assertion guards the dereference that follows. Slot 7 is also the time slot of
    // readCompositeRow, but by now 16:20 has become 4:20pm.
    ASSERT_TRUE(r.otherData);
    EXPECT_EQ(r.otherData->at(7), QStringLiteral("4:20pm"));
}

TEST(CompositePage, TimeCellsAndDaysOfTheMonth)
{
    struct Case {
        const char *cell, *time;
    };
    // Without a suffix the hour alone decides: 16:20 loses twelve hours and becomes pm, 12:05
    // keeps its 12 and is pm too, and 4:20 is early morning. A leading zero makes no difference.
    const Case cases[] = {{"16:20", "4:20pm"}, {"12:05", "12:05pm"}, {"09:45", "9:45am"}, {"9:45", "9:45am"}, {"4:20", "4:20am"}};
    for (const Case &c : cases) {
        QByteArray page = pages::compositePage();
        // The search text begins at the NASDAQ value so that only that row's time cell changes. It
        // has to match the sample page byte for byte, line ends included; otherwise nothing is
        // replaced and every case reads 16:20.
        page.replace("2,415.83\n</TD><TD><NOBR>-3.21\n</NOBR><IMG SRC=\"/i/red_down.gif\"></TD><TD><NOBR>-0.13</NOBR>%</TD><TD ALIGN=\"CENTER\">16:20",
                     QByteArray("2,415.83\n</TD><TD><NOBR>-3.21\n</NOBR><IMG SRC=\"/i/red_down.gif\"></TD><TD><NOBR>-0.13</NOBR>%</TD><TD ALIGN=\"CENTER\">") + c.cell);
        const CompositeResult r = parseComposite(StripSpaces(page), composite("Nasdaq COMP-I", kNasdaq), testcal::calendar());
        ASSERT_TRUE(r.otherData) << c.cell;
        EXPECT_EQ(r.otherData->at(7), QString::fromLatin1(c.time)) << c.cell;
    }

    // AMEX shows the As-of day: 9:00am on the As-of date, no change part.
    CompositeResult r = parseComposite(StripSpaces(pages::compositePage()),
                                       composite("Amex XAX-I", " AMEX Composite Index"), testcal::calendar());
    ASSERT_FALSE(r.error);
    // The time cell holds 05, the same day as the As-of date, which selects the 9:00am form. The
    // change cell is empty, so the text ends at the time zone.
    EXPECT_EQ(r.row.text, QStringLiteral(" AMEX Composite Index   Last Trade: $2,100.40 USD - Tue, Dec 5, 2006 9:00am EST"));

    // Another day (an As-of Monday): the trading day before, skipping a
    // holiday of the index's own market group only.
    QByteArray page = pages::compositePage();
    // The AMEX cell still says 05 while the As-of day is now the 4th. The two no longer agree, and
    // the row goes back to the close of an earlier trading day.
    page.replace("Dec&nbsp;5,&nbsp;2006", "Dec&nbsp;4,&nbsp;2006");
    // The holiday set is shared between tests, and a plain TEST has no TearDown to empty it. Keep
    // to EXPECT until the clear below: a failing ASSERT would return early and leave the holiday
    // for later tests.
    testcal::holidays() = {QStringLiteral("us:2006-12-01")};
    r = parseComposite(StripSpaces(page), composite("Amex XAX-I", " AMEX Composite Index"), testcal::calendar());
    // From Monday, December 4, the walk passes Sunday and Saturday, then Friday the 1st as a
    // holiday, and stops at Thursday, November 30.
    EXPECT_TRUE(r.row.text.contains(QStringLiteral("Thu, Nov 30, 2006 4:00pm EST"))) << r.row.text.toStdString();
    // Only the displayed trade date moves back; the posting date stays the As-of date.
    EXPECT_EQ(r.row.cell(FetchCell::PostingDate), QStringLiteral("04DEC06"));
    testcal::holidays().clear();
}

TEST(CompositePage, ErrorRows)
{
    const QString error = QStringLiteral("  NASDAQ Composite Index   Error encountered while retrieving information...");
    struct Case {
        const char *from, *to, *symbol;
    };
    // The first case replaces a text with itself, so its page is unchanged and only the unknown
    // symbol causes the error. Each other case damages one part of the page and keeps a symbol
    // that would be found.
    const Case cases[] = {
        {"Dec&nbsp;5,", "Dec&nbsp;5,", "Nasdaq SPX-I"},      // no such index row
        {"Dec&nbsp;5,&nbsp;2006", "Dec&nbsp;5,&nbsp;2005", "Nasdaq COMP-I"}, // last year's figures
        {"Dec&nbsp;5,", "Xyz&nbsp;5,", "Nasdaq COMP-I"},     // no month
        {"Dec&nbsp;5,", "Nov&nbsp;31,", "Nasdaq COMP-I"},    // no such day
        {"2,415.83", "n/a", "Nasdaq COMP-I"},                // no value
        {"As of", "Date", "Nasdaq COMP-I"},                  // no As-of line
    };
    for (const Case &c : cases) {
        QByteArray page = pages::compositePage();
        page.replace(c.from, c.to);
        const CompositeResult r = parseComposite(StripSpaces(page), composite(c.symbol, kNasdaq), testcal::calendar());
        EXPECT_TRUE(r.error) << c.to;
        EXPECT_EQ(r.row.text, error) << c.to;
        // An error row consists of its text cell alone, so code that reads prices from a row has
        // to check the error flag first.
        EXPECT_EQ(r.row.cells.size(), 1);
        EXPECT_FALSE(r.otherData);
    }
    // February 29 of a common year is no As-of date, though the month
    // table allows a 29th.
    QByteArray page = pages::compositePage();
    // The year stays 2006, so the check on the year cannot be what rejects this page; the day
    // itself has to fail.
    page.replace("Dec&nbsp;5,&nbsp;2006", "Feb&nbsp;29,&nbsp;2006");
    EXPECT_TRUE(parseComposite(StripSpaces(page), composite("Nasdaq COMP-I", kNasdaq), testcal::calendar()).error);
    // The lower-case symbol still finds its row.
    EXPECT_FALSE(parseComposite(StripSpaces(pages::compositePage()), composite("nasdaq comp-i", kNasdaq), testcal::calendar()).error);
}

namespace {
DjiaContext djia()
{
    return {"DJIA DJIA-I", " Dow Jones Industrial Average", "$", "EDT"};
}
} // namespace

TEST(DjiaPage, RowFromTheSummary)
{
    // The page goes in with its blanks, unlike the composite and S&P/ASX pages, which pass through
    // StripSpaces first.
    const DjiaResult r = parseDjia(pages::djiaPage(), djia(), testcal::calendar());
    ASSERT_FALSE(r.error);
    // Two blanks stand before "Last Trade" when a change follows at the end, and three when there
    // is none, as the unchanged case in the next test shows.
    EXPECT_EQ(r.row.text, QStringLiteral(" Dow Jones Industrial Average  Last Trade: $13,000.12 USD - Fri, Oct 12, 2007 4:30pm EDT Chng: +45.67"));
    EXPECT_EQ(*r.postingDate, QStringLiteral("12OCT2007"));
    EXPECT_EQ(r.row.cell(FetchCell::Last), QStringLiteral("13000.12"));
    EXPECT_EQ(r.row.cell(FetchCell::Volume), QStringLiteral("123456789"));
    // 45.67 points at a level of about 13,000 are roughly 0.35 percent, written without a zero
    // before the decimal point.
    EXPECT_EQ(r.row.cell(FetchCell::ChangePct), QStringLiteral(".35"));
    EXPECT_EQ(r.row.cell(FetchCell::High52), QString());
    EXPECT_TRUE(r.cut->endsWith("4:30 PM"));
    EXPECT_FALSE(r.cut->contains("No symbol found")); // after the cut: no effect
}

TEST(DjiaPage, ChangeVolumeAndTimeVariants)
{
    QByteArray page = pages::djiaPage();
    // A fall needs both the class and the figure altered to give a consistent page. The percentage
    // then carries the minus sign as well, and a volume that is no number becomes 0.
    page.replace("change up", "change down").replace(">45.67<", ">-45.67<").replace("123,456,789", "n/a");
    DjiaResult r = parseDjia(page, djia(), testcal::calendar());
    EXPECT_TRUE(r.row.text.endsWith(QStringLiteral(" Chng: -45.67")));
    EXPECT_EQ(r.row.cell(FetchCell::ChangePct), QStringLiteral("-.35"));
    EXPECT_EQ(r.row.cell(FetchCell::Volume), QStringLiteral("0"));

    page = pages::djiaPage();
    // A word in place of the change counts as no change: the "Chng" part is dropped and the
    // percentage is .00.
    page.replace(">45.67<", ">unch<");
    r = parseDjia(page, djia(), testcal::calendar());
    EXPECT_TRUE(r.row.text.contains(QStringLiteral("Average   Last Trade: ")));
    EXPECT_FALSE(r.row.text.contains(QStringLiteral("Chng")));
    EXPECT_EQ(r.row.cell(FetchCell::ChangePct), QStringLiteral(".00"));

    page = pages::djiaPage();
    page.replace("4:30 PM", "9:45 AM");
    r = parseDjia(page, djia(), testcal::calendar());
    EXPECT_TRUE(r.row.text.contains(QStringLiteral("9:45am EDT")));

    page = pages::djiaPage();
    page.replace("Oct 12, 2007", "Oct 12, 1999");
    r = parseDjia(page, djia(), testcal::calendar());
    EXPECT_TRUE(r.row.text.contains(QStringLiteral("Oct 12, 2099")));
    EXPECT_EQ(*r.postingDate, QStringLiteral("12OCT1999"));
}

// Days 1 to 9 are written with one digit; they are read as their two-digit
// form, so the row is an ordinary index row.
TEST(DjiaPage, OneDigitDayIsReadAsTwoDigits)
{
    QByteArray page = pages::djiaPage();
    page.replace("Oct 12, 2007", "Oct 5, 2007");
    const DjiaResult r = parseDjia(page, djia(), testcal::calendar());
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.postingDate, QStringLiteral("05OCT2007"));
    EXPECT_EQ(r.row.cell(FetchCell::PostingDate), QStringLiteral("05OCT2007"));
    // The zero is for the posting date only; the displayed date shows the day as 5 again.
    EXPECT_EQ(r.row.text, QStringLiteral(" Dow Jones Industrial Average  Last Trade: $13,000.12 USD - Fri, Oct 5, 2007 4:30pm EDT Chng: +45.67"));
}

TEST(DjiaPage, ErrorRows)
{
    const QString error = QStringLiteral("  Dow Jones Industrial Average   Error encountered while retrieving information...");
    struct Case {
        const char *from, *to;
    };
    // In turn: the index name is absent, the month cannot be read, the page reports an unknown
    // symbol ahead of the cut, and the time lacks its AM or PM.
    const Case cases[] = {
        {"Dow Jones Industrials", "Dow Jones Transports"},
        {"Oct 12, 2007", "Okt 12, 2007"},
        {"<li class=\"volume\">", "<li class=\"volume\">No symbol found"},
        {"4:30 PM", "4:30"},
    };
    for (const Case &c : cases) {
        QByteArray page = pages::djiaPage();
        page.replace(c.from, c.to);
        const DjiaResult r = parseDjia(page, djia(), testcal::calendar());
        EXPECT_TRUE(r.error) << c.to;
        EXPECT_EQ(r.row.text, error) << c.to;
    }
    EXPECT_FALSE(parseDjia("<html>nothing</html>", djia(), testcal::calendar()).postingDate);
}

TEST(AsxFtsePage, RowsOfBothIndices)
{
    const std::optional<AsxFtseValues> v = asxFtseValues(StripSpaces(pages::asxFtsePage(true)));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value, QStringLiteral("5234.50"));
    QString posting;
    // The trade time is an argument because the row does not take it from the page; the caller has
    // to obtain it separately.
    const plat::Date trade(2008, 3, 6, 16, 10, 0);
    ParsedRow row = asxFtseRow(*v, trade, {" Australian S&P/ASX 200 Index", "$", "EDST"}, testcal::calendar(), &posting);
    EXPECT_EQ(posting, QStringLiteral("06MAR2008"));
    EXPECT_EQ(row.text, QStringLiteral(" Australian S&P/ASX 200 Index  Last Trade: $5,234.50 AUD - Thu, Mar 6, 2008 4:10pm EDST Chng: -12.30"));
    EXPECT_EQ(row.cell(FetchCell::Last), QStringLiteral("5234.50"));
    EXPECT_EQ(row.cell(FetchCell::DayLow), QStringLiteral("5200.10"));
    EXPECT_EQ(row.cell(FetchCell::DayHigh), QStringLiteral("5250.00"));
    EXPECT_EQ(row.cell(FetchCell::Low52), QStringLiteral("4800.00"));
    EXPECT_EQ(row.cell(FetchCell::High52), QStringLiteral("6000.00"));
    EXPECT_EQ(row.cell(FetchCell::ChangePct), QStringLiteral("-.23"));
    EXPECT_TRUE(row.plainCheckCell);

    QByteArray up = pages::asxFtsePage(false);
    // The page prints 12.30 without a sign, so the direction has to come from the arrow. Its
    // picture name and its alt text are changed together to keep the page consistent.
    up.replace("down_r", "up_g").replace("alt=\"Down\"", "alt=\"Up\"");
    const std::optional<AsxFtseValues> f = asxFtseValues(StripSpaces(up));
    row = asxFtseRow(*f, trade, {" FTSE 100 Index (London)", "£", "GMT"}, testcal::calendar(), &posting);
    EXPECT_TRUE(row.text.endsWith(QStringLiteral(" GBP - Thu, Mar 6, 2008 4:10pm GMT Chng: +12.30")));
    EXPECT_TRUE(row.text.contains(QStringLiteral("£5,234.50")));

    QByteArray flat = pages::asxFtsePage(true);
    // 0.004 is 0.00 at two decimals, so it is treated as no change. The lower-case name also shows
    // that the currency is still AUD.
    flat.replace(" 12.30</b>", " 0.004</b>");
    row = asxFtseRow(*asxFtseValues(StripSpaces(flat)), trade, {" australian s&p/asx 200 index", "$", "EDST"},
                     testcal::calendar(), &posting);
    EXPECT_FALSE(row.text.contains(QStringLiteral("Chng")));
    EXPECT_TRUE(row.text.contains(QStringLiteral(" AUD - ")));
    EXPECT_EQ(row.cell(FetchCell::ChangePct), QStringLiteral(".00"));

    QByteArray zero = pages::asxFtsePage(true);
    // An unreadable value counts as zero, which would otherwise be a divisor for the percentage.
    zero.replace("5,234.50", "n/a");
    row = asxFtseRow(*asxFtseValues(StripSpaces(zero)), trade, {" FTSE 100 Index (London)", "£", "GMT"},
                     testcal::calendar(), &posting);
    EXPECT_EQ(row.cell(FetchCell::ChangePct), QStringLiteral(".00")); // never inf or nan
    EXPECT_EQ(row.cell(FetchCell::Last), QStringLiteral(".00"));

    EXPECT_FALSE(asxFtseValues("<html>No quote</html>"));
    // With no values to build from, the caller uses this separate error row. It keeps the name's
    // single leading blank, where the composite and Dow Jones error rows have two.
    EXPECT_EQ(asxFtseErrorRow(" FTSE 100 Index (London)").text,
              QStringLiteral(" FTSE 100 Index (London)   Error encountered while retrieving information..."));
}
