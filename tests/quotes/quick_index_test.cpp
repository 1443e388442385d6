// The quick quote's index readers: the composite table, the Dow Jones
// summary, the S&P/ASX 200 information page, the FTSE 100 quote page, and
// the cells they share.

#include "QuickFixture.h"

#include "support/FixedClock.h"
#include "support/QuotePages.h"

#include "store/markets.h"

#include <QDate>
#include <QLocale>

namespace {

using QuickIndexTest = QuickTest;

// Hands index pages to the fixture's endOfPage under an index's symbol and checks what the reader
// leaves in the entries: value, change, volume, percentage and time, with the colour key beside
// them. The key is 9 for a rise, 255 for a fall and 0 for no change. A bad date does not cost a
// readable value. The done flag is raised even for an abandoned page. Results stay in globalStuff
// from one case to the next.
TEST_F(QuickIndexTest, CompositeRowsRiseFallAndZero)
{
    struct Case {
        const char *symbol;
        const char *value, *change, *volume, *percent, *key;
    };
    const Case cases[] = {
        {"S&&P/TSX TSX-I", "$12,870.55", "+45.10", "234,567,000", ".35% ", "9"},
        {"Nasdaq COMP-I", "$2,415.83", "-3.21", "1,987,654,321", "-.13% ", "255"},
        {"Amex XAX-I", "$2,100.40", ".00", "98,765", ".00% ", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        endOfPage(QString::fromLatin1(c.symbol), pages::compositePage());
        EXPECT_TRUE(globalStuff::done);
        EXPECT_EQ(value(0), QString::fromUtf8(c.value));
        EXPECT_EQ(value(1), QString::fromLatin1(c.change));
        EXPECT_EQ(value(2), QString::fromLatin1(c.volume));
        EXPECT_EQ(value(3), QString::fromLatin1(c.percent));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
    }
}

TEST_F(QuickIndexTest, CompositeTimeForms)
{
    // Holidays are no trading days; the calendar is loaded as at start-up.
    globalStuff::holidays = QStringLiteral("0 0 0");
    // Has to follow the holidays text and come before the pages, because the step back over Good
    // Friday below depends on the calendar.
    globalStuff::LoadHolidays();
    // A timed row: day/month/year and the 12-hour time.
    endOfPage(QStringLiteral("S&&P/TSX TSX-I"), pages::compositePage());
    EXPECT_EQ(value(5), QStringLiteral("05/12/06 4:20pm EDT"));

    // A row without a time on the As-of day: the morning of that day, in
    // the system's short date.
    endOfPage(QStringLiteral("Amex XAX-I"), pages::compositePage());
    // Built from the current locale, so the test does not depend on one system's date format.
    const QString dec5 = QLocale().toString(QDate(2006, 12, 5), QLocale::ShortFormat);
    EXPECT_EQ(value(5), dec5 + QStringLiteral(" 9:00am EDT"));

    // Another day: the close of the trading day before, over a weekend and
    // over Good Friday (Monday 9 April 2007 back to Thursday 5 April).
    const struct {
        const char *asOf;
        QDate expected;
    } back[] = {{"Dec&nbsp;4,&nbsp;2006", QDate(2006, 12, 1)}, {"Apr&nbsp;9,&nbsp;2007", QDate(2007, 4, 5)}};
    for (const auto &b : back) {
        SCOPED_TRACE(b.asOf);
        QByteArray page = pages::compositePage();
        page.replace("Dec&nbsp;5,&nbsp;2006", b.asOf);
        // Sets the row's day to 01, which differs from the As-of day in both cases. The result
        // steps back from the As-of day and does not repeat the row's: for 9 April it is the 5th,
        // not the 1st.
        page.replace(">05</FONT>", ">01</FONT>");
        endOfPage(QStringLiteral("Amex XAX-I"), page);
        EXPECT_EQ(value(5), QLocale().toString(b.expected, QLocale::ShortFormat) + QStringLiteral(" 4:00pm EDT"));
    }
}

// Without a row for the symbol the time and the key stay empty too. An unreadable month costs only
// the time, and the value is still read.
TEST_F(QuickIndexTest, CompositeNotFoundAndBadStamp)
{
    endOfPage(QStringLiteral("Other ZZZ-I"), pages::compositePage());
    EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
    EXPECT_EQ(value(5), QString());
    EXPECT_TRUE(globalStuff::cv1value.isEmpty());

    QByteArray page = pages::compositePage();
    page.replace("Dec&nbsp;", "Xyz&nbsp;");
    endOfPage(QStringLiteral("Nasdaq COMP-I"), page);
    EXPECT_EQ(value(5), QStringLiteral("Date/Time Error "));
    EXPECT_EQ(value(0), QStringLiteral("$2,415.83"));
}

TEST_F(QuickIndexTest, ChangeCellNeverCarriesPlusBeforeAFall)
{
    // A falling change next to a "green" picture.
    QByteArray page = pages::compositePage();
    // The Nasdaq change brings its own minus, so a plus added on the strength of the picture would
    // give +-3.21.
    page.replace("/i/red_down.gif", "/i/green_up.gif");
    endOfPage(QStringLiteral("Nasdaq COMP-I"), page);
    EXPECT_EQ(value(1), QStringLiteral("-3.21"));
    EXPECT_EQ(stream->OtherData.value(0), QStringLiteral("-3.21"));
}

// Each case alters one piece of the good page. A change that is no number counts as .00 with key
// 0. Without a value the change and the key stay empty but the time is still filled; without the
// index's name the time is empty as well.
TEST_F(QuickIndexTest, DowJones)
{
    endOfPage(QStringLiteral("DJIA DJIA-I"), pages::djiaPage());
    EXPECT_EQ(value(0), QStringLiteral("$13,000.12"));
    EXPECT_EQ(value(1), QStringLiteral("+45.67"));
    EXPECT_EQ(value(2), QStringLiteral("123,456,789"));
    EXPECT_EQ(value(3), QStringLiteral(".35% "));
    EXPECT_EQ(value(5), QStringLiteral("12/10/07 4:30pm EDT"));
    EXPECT_EQ(globalStuff::cv1value, QStringLiteral("9"));

    const struct {
        const char *from, *to;
        const char *entry0, *entry1, *entry5, *key;
    } cases[] = {
        {"change up\"><span class=\"label\">Change</span><span class=\"val\">45.67",
         "change down\"><span class=\"label\">Change</span><span class=\"val\">-45.67", "$13,000.12", "-45.67",
         "12/10/07 4:30pm EDT", "255"},
        {"45.67", "n/a", "$13,000.12", ".00", "12/10/07 4:30pm EDT", "0"},
        {"4:30 PM", "9:45 AM", "$13,000.12", "+45.67", "12/10/07 9:45am EDT", "9"},
        // Days 1 to 9 are written with one digit.
        {"Oct 12,", "Oct 5,", "$13,000.12", "+45.67", "05/10/07 4:30pm EDT", "9"},
        {"Oct 12,", "Okt 12,", "$13,000.12", "+45.67", "Date/Time Error ", "9"},
        {"13,000.12", "n/a", "Nothing found...", "", "12/10/07 4:30pm EDT", ""},
        {"Dow Jones Industrials", "Other", "Nothing found...", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        QByteArray page = pages::djiaPage();
        page.replace(c.from, c.to);
        // An empty expected key proves something only if the key of the case before is gone.
        globalStuff::cv1value.clear();
        endOfPage(QStringLiteral("DJIA DJIA-I"), page);
        EXPECT_EQ(value(0), QString::fromLatin1(c.entry0));
        EXPECT_EQ(value(1), QString::fromLatin1(c.entry1));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
    }
}

// The per cent cell is fixed at -0.22 whatever change is passed in, so an expected .22% or .00%
// shows that the reader works the figure out and does not copy the cell.
QByteArray asxInfoPage(const char *stamp, const char *value, const char *change)
{
    return filledPage(R"(<html><body><h2>Index information</h2>
<p class="stamp">Prices as at <b>STAMP.
</p>
<table><tr><th>Index</th><th>Last</th><th>Change</th><th>%</th></tr>
<tr><td><a href="#">S&P/ASX 200</a></td><td class="v"><span>VALUE</td><td class="c">CHANGE</td><td>-0.22</td></tr>
</table></body></html>
)",
                      {{"STAMP", stamp}, {"VALUE", value}, {"CHANGE", change}});
}

// The percentage is the change over the value: 12.3 / 5678.90 is .2166%, shown as .22%. The hour
// loses its leading zero, 04:10PM becoming 4:10pm, and the volume entry stays empty.
TEST_F(QuickIndexTest, AsxTwoHundred)
{
    const struct {
        const char *stamp, *value, *change;
        const char *entry0, *entry1, *entry3, *entry5, *key;
    } cases[] = {
        {"February 14 2007 04:10PM EST", "5,678.90", "-12.3", "$5,678.90", "-12.30", "-.22% ", "14/02/07 4:10pm EST", "255"},
        {"February 7 2007 11:05AM EST", "5,678.90", "12.3", "$5,678.90", "+12.30", ".22% ", "07/02/07 11:05am EST", "9"},
        {"March 1 2007 10:00AM EST", "5,678.90", "0", "$5,678.90", ".00", ".00% ", "01/03/07 10:00am EST", "0"},
        // A value of 0: the mask's zero per cent.
        {"March 1 2007 10:00AM EST", "0.00", "1.5", "$.00", "+1.50", ".00% ", "01/03/07 10:00am EST", "9"},
        {"Smarch 1 2007 10:00AM EST", "5,678.90", "0", "$5,678.90", ".00", ".00% ", "Date/Time Error ", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stamp);
        // A doubled ampersand is how Qt writes a plain one in a title, so this symbol has to match
        // S&P/ASX 200 in the page.
        endOfPage(QStringLiteral("S&&P/ASX 200-I"), asxInfoPage(c.stamp, c.value, c.change));
        EXPECT_EQ(value(0), QString::fromLatin1(c.entry0));
        EXPECT_EQ(value(1), QString::fromLatin1(c.entry1));
        EXPECT_EQ(value(2), QString());
        EXPECT_EQ(value(3), QString::fromLatin1(c.entry3));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
    }
}

TEST_F(QuickIndexTest, AsxRedirectBothWaysAndMissingRow)
{
    // The address has to be registered before the pages arrive: a notice naming it gives the
    // maintenance text, and one naming another address gives a different text. Both are compared
    // letter by letter with what the reader writes.
    plat::SetHost(QString::fromLatin1(quotes::urls::kAsxMaintenanceKey), QStringLiteral("http://down.asx.test/index.html"));
    const QByteArray notice = "<html><body><p>Your request is being redirected to ";
    endOfPage(QStringLiteral("S&&P/ASX 200-I"), notice + "http://down.asx.test/index.html</p></body></html>");
    EXPECT_EQ(value(0), QStringLiteral("ASX not avialable"));
    endOfPage(QStringLiteral("S&&P/ASX 200-I"), notice + "http://elsewhere.test/</p></body></html>");
    EXPECT_EQ(value(0), QStringLiteral("Nothnig found..."));
    EXPECT_EQ(value(5), QString());

    endOfPage(QStringLiteral("S&&P/ASX 200-I"), "<html><body>Prices as at <b>March 1 2007 10:00AM EST.\n</p></body></html>");
    EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
    EXPECT_TRUE(globalStuff::done);
}

// The direction becomes a class name, and the tests pass the change without a sign, so the reader
// has to take the sign from the class.
QByteArray ftsePage(const char *value, const char *direction, const char *change)
{
    return filledPage(R"(<html><body><div class="IndexValue"><span class="a"><big><b><span id="v">VALUE</span></b></big></span>
<div class="chg"><span class="l">Change:</span><span class="x"><span class="DIR"><b><i>CHANGE</span></i></b></span></span></div>
<p class="ecn_warning">Delayed quote.</p></div></body></html>
)",
                      {{"VALUE", value}, {"DIR", direction}, {"CHANGE", change}});
}

// A rise keeps the page's digits, +23.4, while a fall is written with two decimals, -23.40. The
// percentage divides by the value: 23.4 / 5123.45 is .4567%, hence .46%.
TEST_F(QuickIndexTest, FtseWithTheQuoteRecordsTime)
{
    const struct {
        const char *time, *direction, *change;
        const char *entry1, *entry3, *entry5, *key;
    } cases[] = {
        {"4:35pm", "Down", "23.4", "-23.40", "-.46% ", "14/03/08 4:35pm BST", "255"},
        {"9:05am", "up", "23.4", "+23.4", ".46% ", "14/03/08 9:05am BST", "9"},
        {"12:00pm", "flat", "0.00", "0.00", ".00% ", "14/03/08 12:00pm BST", "0"},
        {"10:15am", "flat", "0.00", "0.00", ".00% ", "14/03/08 10:15am BST", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        // The index page has no time of its own, so it comes from this CSV, which must be served
        // before endOfPage. 3/14/2008 comes out as 14/03/08.
        server.serve(QStringLiteral("/d/quotes.csv"),
                     QStringLiteral("\"^FTSE\",\"FTSE 100\",5123.45,%1,3/14/2008\r\n").arg(QString::fromLatin1(c.time)).toLatin1());
        endOfPage(QStringLiteral("^FTSE-I"), ftsePage("5,123.45", c.direction, c.change));
        EXPECT_EQ(value(0), QStringLiteral("£5,123.45"));
        EXPECT_EQ(value(1), QString::fromLatin1(c.entry1));
        EXPECT_EQ(value(2), QString());
        EXPECT_EQ(value(3), QString::fromLatin1(c.entry3));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
    }
}

// Without a time the value is withheld as well: the second page holds 5,123.45, yet entry 0 stays
// empty.
TEST_F(QuickIndexTest, FtseWithoutValueOrTime)
{
    endOfPage(QStringLiteral("^FTSE-I"), "<html><body>No quote</body></html>");
    EXPECT_EQ(value(0), QString());
    EXPECT_EQ(value(5), QStringLiteral("Date/Time Error "));

    server.serve(QStringLiteral("/d/quotes.csv"), "Internal Server Error\r\n", 500);
    // Switched on beforehand so that ModeOff below proves the timer was stopped although the
    // request for the time failed.
    w->internetTimer->setMode(plat::Timer::ModeSingle);
    endOfPage(QStringLiteral("^FTSE-I"), ftsePage("5,123.45", "up", "23.4"));
    EXPECT_EQ(value(0), QString());
    EXPECT_EQ(value(5), QStringLiteral("Date/Time Error "));
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
    EXPECT_TRUE(globalStuff::done);
}

// The letters play an earlier result. KillFetch, set before the page ends, must leave them alone,
// while done is still raised and the page's text stays in the stream.
TEST_F(QuickIndexTest, AbandonedPageChangesNothing)
{
    globalStuff::quickVars = QStringList{"a", "b", "c", "d", "e", "f"};
    globalStuff::KillFetch = true;
    endOfPage(QStringLiteral("DJIA DJIA-I"), pages::djiaPage());
    EXPECT_TRUE(globalStuff::done);
    EXPECT_EQ(globalStuff::quickVars, (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(stream->htmltext, pages::djiaPage());
}

} // namespace
