// The daily-history readers on pages of our own in the two services'
// layouts, and their end handlers on the stream: how many days, which day
// each price belongs to, and the page without history.

#include "StreamFixture.h"
#include "TestCalendar.h"

#include "support/FixedClock.h"
#include "support/HistoryPageBuilder.h"

#include "quotes/HistoryPages.h"
#include "quotes/PageText.h"

#include <QComboBox>

using namespace quotes::history;
using historypages::AuxRow;
using historypages::GlobeRow;

namespace {

const plat::Date kToday(2009, 1, 21, 10, 0, 0);

GlobeRow globeRow(const char *date, const char *close, const char *volume = "250,000")
{
    return {date, "9.90", "9.10", "9.50", close, volume};
}

AuxRow auxRow(const char *date, const char *close, const char *volume = "250,000")
{
    return {date, "9.50", "9.90", "9.10", close, volume};
}

std::vector<Day> globe(const QByteArray &page, int count, int market = 2)
{
    auto days = investorDays(quotes::StripSpaces(page), kToday, count, market, testcal::calendar());
    return days ? *days : std::vector<Day>{};
}

std::vector<Day> aux(const QByteArray &page, int count, int market = 6)
{
    auto days = auxDays(quotes::StripSpaces(page), kToday, count, market, testcal::calendar());
    return days ? *days : std::vector<Day>{};
}

// "date values" per entry, for compact comparisons.
QStringList summary(const std::vector<Day> &days)
{
    QStringList out;
    for (const Day &d : days)
        out << d.date + QLatin1Char(' ') + d.values;
    return out;
}

} // namespace

class HistoryPagesTest : public ::testing::Test {
protected:
    void TearDown() override { testcal::holidays().clear(); }
};

TEST_F(HistoryPagesTest, InvestorRowsLandOnTheDaysTheirDatesName)
{
    testcal::holidays().insert(QStringLiteral("us:2009-01-19")); // a rejected holiday, no row
    const auto days = globe(historypages::globePage("Jan 20, 2009", {
        globeRow("Jan 20, 2009", "10.00"), globeRow("Jan 16, 2009", "9.00"),
        globeRow("Jan 15, 2009", "8.00", "0"),     // volume 0, with a range: traded
        globeRow("Jan 13, 2009", "7.00"),           // the 14th is missing
        globeRow("Jan 12, 2009", "1,234.50", "1,234,500"),
        globeRow("Jan 9, 2009", "6.00", "n/a"),    // a volume without a number
    }), 8);
    EXPECT_EQ(summary(days), (QStringList{
        "01 20 2009 10.00*2500", "01 19 2009 nothing", "01 16 2009 9.00*2500", "01 15 2009 8.00",
        "01 14 2009 nothing", "01 13 2009 7.00*2500", "01 12 2009 1234.50*12345", "01 09 2009 6.00"}));
    EXPECT_EQ(days[0].range, "9.10*9.90") << "the lower range value first";
    EXPECT_EQ(days[1].range, QString());
    EXPECT_EQ(days[3].range, "9.10*9.90");
    EXPECT_EQ(days[4].range, QString());
}

TEST_F(HistoryPagesTest, InvestorMonthsLaterThanTheCursorsAreLastYears)
{
    const auto days = globe(historypages::globePage("Jan 2, 2009", {
        globeRow("Jan 2, 2009", "3.00"), globeRow("Dec 31, 2008", "2.00"), globeRow("Dec 30, 2008", "1.00")}), 5);
    EXPECT_EQ(summary(days), (QStringList{"01 02 2009 3.00*2500", "01 01 2009 nothing", "12 31 2008 2.00*2500",
                                          "12 30 2008 1.00*2500", "12 29 2008 nothing"}));
}

TEST_F(HistoryPagesTest, InvestorPageWithoutItsMarkers)
{
    EXPECT_FALSE(investorDays("<html>Nosuchsymbol</html>", kToday, 5, 2, testcal::calendar()));
    // No end marker: the table runs to the page's end.
    QByteArray page = quotes::StripSpaces(historypages::globePage("Jan 16, 2009", {globeRow("Jan 16, 2009", "5.00")}));
    page.replace("end#priceHistory", "");
    const auto days = investorDays(page, kToday, 2, 2, testcal::calendar());
    ASSERT_TRUE(days);
    EXPECT_EQ(summary(*days), (QStringList{"01 16 2009 5.00*2500", "01 15 2009 nothing"}));
}

TEST_F(HistoryPagesTest, AuxTableWalksTheCalendarToEachRow)
{
    const auto days = aux(historypages::auxPage({
        auxRow("16-Jan-09", "5.00"), auxRow("14-Jan-09", "4.00"), auxRow("13-Jan-09", "3.00", "0"),
        auxRow("12-Jan-09", "1,234.50", "1,234,500"), auxRow("9-Jan-09", "1.00")}), 6);
    EXPECT_EQ(summary(days), (QStringList{"01 16 2009 5.00*2500", "01 15 2009 nothing", "01 14 2009 4.00*2500",
                                          "01 13 2009 3.00", "01 12 2009 1234.50*12345", "01 09 2009 1.00*2500"}));
    EXPECT_EQ(days[0].range, "9.10*9.90") << "the table lists High before Low";
    EXPECT_EQ(days[1].range, QString());
}

TEST_F(HistoryPagesTest, AuxFillersNeverPassTheLastEntry)
{
    // Only five entries: the filler counts as one of them.
    EXPECT_EQ(summary(aux(historypages::auxPage({auxRow("16-Jan-09", "5.00"), auxRow("14-Jan-09", "4.00"),
                                                 auxRow("13-Jan-09", "3.00"), auxRow("12-Jan-09", "2.00")}), 5)),
              (QStringList{"01 16 2009 5.00*2500", "01 15 2009 nothing", "01 14 2009 4.00*2500",
                           "01 13 2009 3.00*2500", "01 12 2009 2.00*2500"}));
    // A table that ends early: every later weekday a filler, exactly N.
    const auto days = aux(historypages::auxPage({auxRow("16-Jan-09", "5.00")}), 4);
    EXPECT_EQ(summary(days), (QStringList{"01 16 2009 5.00*2500", "01 15 2009 nothing", "01 14 2009 nothing",
                                          "01 13 2009 nothing"}));
}

TEST_F(HistoryPagesTest, AuxRowOnARejectedDayHasNoPrice)
{
    testcal::holidays().insert(QStringLiteral("us:2009-01-15"));
    const auto days = aux(historypages::auxPage({auxRow("16-Jan-09", "5.00"), auxRow("15-Jan-09", "4.00"),
                                                 auxRow("14-Jan-09", "3.00")}), 3, 2);
    EXPECT_EQ(summary(days), (QStringList{"01 16 2009 5.00*2500", "01 15 2009 nothing", "01 14 2009 3.00*2500"}));
    EXPECT_FALSE(auxDays("<html>Nosuchtable</html>", kToday, 5, 6, testcal::calendar()));
}

// One January 2009 day's prices, put on both services' pages.
struct PriceRow {
    int day;
    QByteArray open, high, low, close, volume;
};

// What each reader makes of the same rows (investor page, then the table).
std::vector<std::vector<Day>> bothReaders(const QList<PriceRow> &rows)
{
    QList<GlobeRow> globeRows;
    QList<AuxRow> auxRows;
    for (const PriceRow &r : rows) {
        globeRows.append({"Jan " + QByteArray::number(r.day) + ", 2009", r.high, r.low, r.open, r.close, r.volume});
        auxRows.append({QByteArray::number(r.day) + "-Jan-09", r.open, r.high, r.low, r.close, r.volume});
    }
    const int count = int(rows.size());
    return {globe(historypages::globePage(globeRows.first().date, globeRows), count),
            aux(historypages::auxPage(auxRows), count)};
}

// A day with volume 0 is a day without trading only when its open, high, low
// and close are one price; with a range it traded and keeps its close, alone.
TEST_F(HistoryPagesTest, ZeroVolumeDaysAreEmptiedOnlyWithoutTrading)
{
    for (const auto &days : bothReaders({
             {16, "5.00", "5.00", "5.00", "5.00", "0"},   // the service's filler
             {15, "5.00", "5.10", "4.90", "5.05", "0"},   // traded without a volume count
             {14, "5.00", "5.00", "5.00", "5.00", "300"}, // one price, but it traded
         })) {
        EXPECT_EQ(summary(days), (QStringList{"01 16 2009 nothing", "01 15 2009 5.05", "01 14 2009 5.00*3"}));
        EXPECT_EQ(days[0].range, QString());
        EXPECT_EQ(days[1].range, "4.90*5.10");
    }
}

// An index history: no volume on any row, every day kept.
TEST_F(HistoryPagesTest, APageWithoutVolumeKeepsEveryDay)
{
    for (const auto &days : bothReaders({
             {16, "8,020.00", "8,150.00", "8,010.00", "8,100.50", "0"},
             {15, "8,000.00", "8,090.00", "7,990.00", "8,050.25", "0"},
             {14, "8,010.00", "8,060.00", "7,950.00", "8,000.00", "0"},
         })) {
        EXPECT_EQ(summary(days), (QStringList{"01 16 2009 8100.50", "01 15 2009 8050.25", "01 14 2009 8000.00"}));
        EXPECT_EQ(days[0].range, "8010.00*8150.00");
        EXPECT_EQ(days[2].range, "7950.00*8060.00");
    }
}

// A day of the month must be one or two digits, 1 to 31, and a year four
// digits of the records' years: a row without such a date is not used, as
// a row without a month is not.
TEST_F(HistoryPagesTest, InvestorRowsWithoutATrustedDateAreNotUsed)
{
    struct Case {
        const char *what;
        QByteArray lastTrade;
        QList<GlobeRow> rows;
        QStringList want;
    } const cases[] = {
        {"a day past 31 that would read as the 2nd of February", "Feb 3, 2009",
         {globeRow("Feb 3, 2009", "10.00"), globeRow("Jan 102, 2009", "9.00")},
         {"02 03 2009 10.00*2500", "02 02 2009 nothing", "01 30 2009 nothing"}},
        {"a day beyond any whole number", "Jan 16, 2009",
         {globeRow("Jan 16, 2009", "5.00"), globeRow("Jan 99999999999, 2009", "4.00")},
         {"01 16 2009 5.00*2500", "01 15 2009 nothing", "01 14 2009 nothing"}},
        // The last trade date sets the year of every row: without a
        // trusted one the rows land on their own days back from today.
        {"a last trade year of one digit", "Jan 16, 6",
         {globeRow("Jan 16, 2009", "5.00")},
         {"01 21 2009 nothing", "01 20 2009 nothing", "01 19 2009 nothing", "01 16 2009 5.00*2500"}},
        {"a last trade year outside the records' years", "Jan 16, 1850",
         {globeRow("Jan 16, 2009", "5.00")},
         {"01 21 2009 nothing", "01 20 2009 nothing", "01 19 2009 nothing", "01 16 2009 5.00*2500"}},
        {"a last trade day beyond any whole number", "Jan 99999999999, 2009",
         {globeRow("Jan 16, 2009", "5.00")},
         {"01 21 2009 nothing", "01 20 2009 nothing", "01 19 2009 nothing", "01 16 2009 5.00*2500"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(globe(historypages::globePage(c.lastTrade, c.rows), int(c.want.size()))), c.want) << c.what;
}

TEST_F(HistoryPagesTest, AuxRowsWithoutATrustedDateAreNotUsed)
{
    // The first row sets the cursor; without a trusted date the walk starts
    // from today (Wednesday the 21st) and the row's prices are not used.
    const QStringList fromToday{"01 21 2009 nothing", "01 20 2009 nothing", "01 19 2009 nothing",
                                "01 16 2009 nothing", "01 15 2009 4.00*2500"};
    struct Case {
        const char *what;
        const char *firstDate;
    } const cases[] = {
        {"a year of one digit", "16-Jan-6"},
        {"a day past 31", "32-Jan-09"},
        {"a day beyond any whole number", "99999999999-Jan-09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(aux(historypages::auxPage({auxRow(c.firstDate, "5.00"), auxRow("15-Jan-09", "4.00")}), 5)),
                  fromToday)
            << c.what;
}

// ---- the end handlers on the stream ----

class HistoryHandlerTest : public StreamTest {
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        globalStuff::gthist = true;
        globalStuff::holidays = QStringLiteral("1");
        globalStuff::histMarked = false;
        globalStuff::hist.assign(3, QStringList(30));
        globalStuff::hist[0][0] = QStringLiteral("earlier");
        server.serve(QStringLiteral("/globe"), historypages::globePage("Jan 16, 2009", {
            globeRow("Jan 16, 2009", "5.00"), globeRow("Jan 15, 2009", "4.00")}));
        server.serve(QStringLiteral("/aux"), historypages::auxPage({auxRow("16-Jan-09", "5.00")}));
        server.serve(QStringLiteral("/none"), "<html><body>Symbol not found</body></html>");
    }
    bool page(const char *path) { return request(server.url(QString::fromLatin1(path)).toString()); }
    int filledEntries() const { return int(globalStuff::hist[0].size() - globalStuff::hist[0].count(QString())); }

    FixedClock clock{2009, 1, 21, 10};
};

TEST_F(HistoryHandlerTest, EntriesPerTab)
{
    forEquity(kIbmRow, "IBM-N", "");
    // Entering the update tab puts it in manual mode, which sets the days a
    // history run fetches from the preference.
    w->equityTP->setCurrentIndex(1);
    globalStuff::retrvdays = 10;
    ASSERT_TRUE(page("/globe"));
    EXPECT_EQ(filledEntries(), 10);
    EXPECT_TRUE(globalStuff::histMarked);
    EXPECT_EQ(globalStuff::hist[1][0], "5.00*2500");

    w->equityTP->setCurrentIndex(0);
    ASSERT_TRUE(page("/globe"));
    EXPECT_EQ(filledEntries(), 30);

    w->equityTP->setCurrentIndex(1);
    globalStuff::retrvdays = 10;
    forEquity(kBhpRow, "BHP.AX", "");
    globalStuff::checkGlobe = true;
    ASSERT_TRUE(page("/aux"));
    EXPECT_EQ(filledEntries(), 10);
    EXPECT_FALSE(globalStuff::checkGlobe);
}

TEST_F(HistoryHandlerTest, APageWithoutHistoryTellsTheUserAndKeepsTheLines)
{
    struct Case {
        const char *symbol;
        int row;
        const char *cut;
    } cases[] = {{"ABC-T", kAbcRow, "ABC"}, {"BHP.AX", kBhpRow, "BHP"}, {"VOD.L", kVodRow, "VOD"}};
    for (const Case &c : cases) {
        messages.clear();
        forEquity(c.row, c.symbol, "");
        ASSERT_TRUE(page("/none"));
        ASSERT_EQ(messages.texts().size(), 1) << c.symbol;
        EXPECT_EQ(messages.last(), plat::MessageText("Information", {"There is no history available for...", "",
                                                                     QStringLiteral("'%1'.").arg(c.cut), "",
                                                                     "Check this share issue using the main Brackwell "
                                                                     "window to see if it is still a valid issue."}));
        EXPECT_EQ(globalStuff::eqsymbol, c.cut);
        EXPECT_EQ(globalStuff::hist[0][0], "earlier");
        EXPECT_FALSE(globalStuff::histMarked);
    }
}

TEST_F(HistoryHandlerTest, AnAbandonedFetchParsesNothing)
{
    forEquity(kIbmRow, "IBM-N", "");
    globalStuff::KillFetch = true;
    ASSERT_TRUE(page("/globe"));
    EXPECT_EQ(globalStuff::hist[0][0], "earlier");
    EXPECT_FALSE(globalStuff::histMarked);
    EXPECT_TRUE(globalStuff::stream.isNull());
    EXPECT_TRUE(messages.texts().isEmpty());
}
