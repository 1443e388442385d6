// Saving the price-history lines a page parse left: which equity and how
// many entries, month by month, and only lines this request's parse marked.

#include "HistoryFixture.h"

#include "update/History.h"

#include <algorithm>

namespace {

// Weekday entries from `from` back: close = day number, volume 5, range
// 1*2; "nothing" on the days listed.
void fillWeekdays(plat::Date from, int count, std::initializer_list<int> nothingOn = {})
{
    // The three lists run in parallel: dates, close with volume, and low with high. Starting from
    // empty strings leaves the entries from count onwards without a date, and that is where the
    // save stops.
    globalStuff::hist.assign(3, QStringList(30));
    for (int k = 0; k < count; ++k) {
        // Steps back over weekends one day (86400 seconds) at a time: after Monday 10 March come
        // the 9th and the 8th, which are skipped, and the next entry is Friday the 7th.
        while (from.DayOfWeek() == 1 || from.DayOfWeek() == 7)
            from.setTotalSeconds(from.TotalSeconds() - 86400);
        globalStuff::hist[0][k] = QStringLiteral("%1 %2 %3")
                                      .arg(from.Month(), 2, 10, QLatin1Char('0'))
                                      .arg(from.Day(), 2, 10, QLatin1Char('0'))
                                      .arg(from.Year());
        // Compares the day of the month alone, so in a run across two months a listed number
        // matches in both.
        const bool nothing = std::find(nothingOn.begin(), nothingOn.end(), from.Day()) != nothingOn.end();
        // The word is in capitals here while the CSV merge leaves it in lower case; the save has
        // to recognise it in this form too.
        globalStuff::hist[1][k] = nothing ? QStringLiteral("NOTHING") : QStringLiteral("%1.00*5").arg(from.Day());
        globalStuff::hist[2][k] = nothing ? QString() : QStringLiteral("1.00*2.00");
        // Moves on after the entry is filled; without it every entry would get the same day.
        from.setTotalSeconds(from.TotalSeconds() - 86400);
    }
    // Stands in for the page parse, which marks its lines. SaveSingleHistory stores nothing while
    // the mark is off.
    globalStuff::histMarked = true;
}

} // namespace

class SaveSingleHistoryTest : public HistoryTest {};

// Entries 0 to 5 are the March weekdays from the 10th back to the 3rd, and entries 6 to 19 run
// from 29 to 12 February. Thirty entries are asked for, but entry 20 has no date and ends the
// range.
TEST_F(SaveSingleHistoryTest, TwentyDaysFromTenthOfMarchSpanTwoMonthsNewestFirst)
{
    fillWeekdays(plat::Date(2008, 3, 10), 20);
    globalStuff::SaveSingleHistory(kIbmId, 1);

    EXPECT_EQ(days(kIbmId, 3, 2008),
              filled(31, {{3, "3.00*5"}, {4, "4.00*5"}, {5, "5.00*5"}, {6, "6.00*5"}, {7, "7.00*5"}, {10, "10.00*5"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008, true),
              filled(31, {{3, "1.00*2.00"}, {4, "1.00*2.00"}, {5, "1.00*2.00"}, {6, "1.00*2.00"}, {7, "1.00*2.00"},
                          {10, "1.00*2.00"}}));
    // The oldest entry, 12 February, is stored although entries 6 to 19 are
    // February's; the month of a leap year has its 29th.
    const QString february = days(kIbmId, 2, 2008);
    EXPECT_TRUE(february.startsWith(QStringLiteral("/01/02/03/04/05/06/07/08/09/10/11/1212.00*5/1313.00*5/")))
        << february.toStdString();
    EXPECT_TRUE(february.endsWith(QStringLiteral("/2929.00*5/30/")));
    // Row ids grow in the order of insertion here, so the first row shows which month was written
    // first.
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select MonthDB from Price order by rowid"));
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->FirstRecord();
    EXPECT_EQ(rs->intField(QStringLiteral("MonthDB")), 3) << "March is written first";
}

// The entries cover 7 back to 3 March. The 3rd is marked as nothing and loses its stored close and
// range together; the 20th is outside the entries and keeps both.
TEST_F(SaveSingleHistoryTest, NothingEmptiesBothStringsAndOtherDaysStay)
{
    storeMonth(kIbmId, 3, 2008, filled(31, {{3, "9.00*9"}, {20, "8.00*8"}}), filled(31, {{3, "8*9"}, {20, "7*8"}}));
    fillWeekdays(plat::Date(2008, 3, 7), 5, {3});
    globalStuff::SaveSingleHistory(kIbmId, 1);
    EXPECT_EQ(days(kIbmId, 3, 2008),
              filled(31, {{4, "4.00*5"}, {5, "5.00*5"}, {6, "6.00*5"}, {7, "7.00*5"}, {20, "8.00*8"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008, true),
              filled(31, {{4, "1.00*2.00"}, {5, "1.00*2.00"}, {6, "1.00*2.00"}, {7, "1.00*2.00"}, {20, "7*8"}}));
    EXPECT_EQ(priceRows(), 1);
}

// The row's equity and retrvdays count only when the update tab is open and the mode is 0. The
// other two cases use the id passed in and all 30 entries, although retrvdays is 10.
TEST_F(SaveSingleHistoryTest, WhichEquityAndHowManyEntries)
{
    struct Case {
        const char *name;
        int tab, mode;
        QString expectedId;
        int stored; // entries stored, all in March 2008
    } cases[] = {
        {"mode 1 on the update tab: the given id, 30 entries", 1, 1, kIbmId, 30},
        {"mode 0 on the portfolio tab: the given id, 30 entries", 0, 0, kIbmId, 30},
        {"mode 0 on the update tab: the fetched row's equity, retrvdays", 1, 0, kAbcId, 10},
    };
    for (const Case &c : cases) {
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        w->equityTP->setCurrentIndex(c.tab);
        globalStuff::retrvdays = 10;
        // Rows count from 0 and the fixture adds IBM first, so row 1 is ABC. The id passed to the
        // save is IBM's, which makes the two sources tell apart.
        globalStuff::archlbrow = 1; // ABC
        // Thirty calendar days of one month (no weekday rule in the lines).
        globalStuff::hist.assign(3, QStringList(30));
        // Runs from 31 March down to the 2nd, so each of the thirty entries has its own slot and
        // all share one row.
        for (int k = 0; k < 30; ++k) {
            globalStuff::hist[0][k] = QStringLiteral("03 %1 2008").arg(31 - k, 2, 10, QLatin1Char('0'));
            globalStuff::hist[1][k] = QStringLiteral("1*1");
        }
        globalStuff::histMarked = true;
        globalStuff::SaveSingleHistory(kIbmId, c.mode);
        const QString stored = days(c.expectedId, 3, 2008);
        // Each stored day contributes one "1*1", so the count is the number of entries taken.
        EXPECT_EQ(stored.count(QStringLiteral("1*1")), c.stored) << c.name;
        EXPECT_EQ(priceRows(), 1) << c.name;
    }
}

// Only the dates are cleared from entry 3 on; the closes of the later entries are still there. The
// missing date alone must end the range, which leaves the 14th, 13th and 12th.
TEST_F(SaveSingleHistoryTest, AnEntryWithoutADateEndsTheRange)
{
    fillWeekdays(plat::Date(2008, 3, 14), 10);
    for (int k = 3; k < 30; ++k)
        globalStuff::hist[0][k].clear();
    globalStuff::SaveSingleHistory(kIbmId, 1);
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{12, "12.00*5"}, {13, "13.00*5"}, {14, "14.00*5"}}));
}

// A page's shortened year ("01 16 6", "01 16 20") or one outside the
// records' years is no month to store; the entries with a real year are.
TEST_F(SaveSingleHistoryTest, DatesOutsideTheRecordsYearsAreNotStored)
{
    // The four bad years come first, so the save has to pass over them and go on; if it stopped at
    // the first, the last two entries would be lost. 1899 and 2101 are outside the range, 2100 is
    // still inside.
    globalStuff::hist.assign(3, QStringList(30));
    const QStringList dates{"01 16 6", "01 16 20", "01 16 1899", "01 16 2101", "01 16 2009", "01 15 2100"};
    for (int k = 0; k < dates.size(); ++k) {
        globalStuff::hist[0][k] = dates[k];
        globalStuff::hist[1][k] = QStringLiteral("5.00*25");
        globalStuff::hist[2][k] = QStringLiteral("4.00*6.00");
    }
    globalStuff::histMarked = true;
    globalStuff::SaveSingleHistory(kIbmId, 1);
    EXPECT_EQ(days(kIbmId, 1, 2009), filled(31, {{16, "5.00*25"}}));
    EXPECT_EQ(days(kIbmId, 1, 2100), filled(31, {{15, "5.00*25"}}));
    EXPECT_EQ(priceRows(), 2);
}

// The three calls use the same lines. Unmarked they store nothing, marked they are stored for IBM,
// and that save clears the mark, so a further call for ABC finds nothing to store.
TEST_F(SaveSingleHistoryTest, OnlyLinesThisRequestsParseMarkedAreStoredOnce)
{
    fillWeekdays(plat::Date(2008, 3, 14), 5);
    globalStuff::histMarked = false; // an earlier request's lines
    globalStuff::SaveSingleHistory(kAbcId, 1);
    EXPECT_EQ(priceRows(), 0);

    globalStuff::histMarked = true;
    globalStuff::SaveSingleHistory(kIbmId, 1);
    EXPECT_EQ(priceRows(), 1);
    globalStuff::SaveSingleHistory(kAbcId, 1);
    EXPECT_EQ(days(kAbcId, 3, 2008), QString()) << "the mark is used up";
}

TEST_F(SaveSingleHistoryTest, OneMonthOfTwoYearsStaysTwoRows)
{
    globalStuff::hist.assign(3, QStringList(30));
    // These lists hold two entries although the save may take up to thirty, so it also has to
    // respect the end of a short list. Both dates are in month 1 and only the year separates the
    // rows.
    globalStuff::hist[0] = QStringList{"01 05 2009", "01 20 2008"};
    globalStuff::hist[1] = QStringList{"5*5", "4*4"};
    globalStuff::hist[2] = QStringList{"1*2", "1*2"};
    globalStuff::histMarked = true;
    globalStuff::SaveSingleHistory(kIbmId, 1);
    EXPECT_EQ(days(kIbmId, 1, 2009), filled(31, {{5, "5*5"}}));
    EXPECT_EQ(days(kIbmId, 1, 2008), filled(31, {{20, "4*4"}}));
}

// February is the second month written, so its failure comes after March's row was already updated
// with six days. Both writes belong together: March must be back at its empty frame, and the count
// of 1 shows that no February row was left.
TEST_F(SaveSingleHistoryTest, ADatabaseErrorLeavesNoMonthWritten)
{
    storeMonth(kIbmId, 3, 2008, frame(31), frame(31));
    failWritesOf(2);
    fillWeekdays(plat::Date(2008, 3, 10), 20);
    EXPECT_THROW(globalStuff::SaveSingleHistory(kIbmId, 1), plat::DatabaseException);
    EXPECT_EQ(days(kIbmId, 3, 2008), frame(31)) << "March was written before February failed";
    EXPECT_EQ(priceRows(), 1);
}
