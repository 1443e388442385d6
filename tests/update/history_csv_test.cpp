// The daily-history CSV: what is refused, how a day line becomes a day
// entry, and the month merge into stored rows.

#include "HistoryFixture.h"

#include "update/HistoryCsv.h"

namespace {

// The header ends in a line break, so day lines can be appended to it directly. On its own it is
// also a test input: a reply of just this line holds no day and is refused.
const QByteArray kHeader = "Date,Open,High,Low,Close,Volume,Adj Close\n";

// Puts a line break after each line, the last one included. An empty string in the list therefore
// becomes an empty line inside the reply, which the parser takes as the end of the days.
QByteArray reply(std::initializer_list<const char *> lines)
{
    QByteArray r = kHeader;
    for (const char *l : lines)
        r += QByteArray(l) + '\n';
    return r;
}

} // namespace

// The capitals and server-error cases carry a well-formed day line after their marker, so their
// refusal has to come from the text and not from a lack of days. The header, the empty reply and
// "Not Found" are refused because no day can be read from them.
TEST(HistoryCsv, RefusedReplies)
{
    struct Case {
        const char *name;
        QByteArray text;
        bool refused;
    } cases[] = {
        {"an html page", "<!DOCTYPE html>\n<p>2008-03-07,1,2,3,4,500,4</p>\n", true},
        {"html in capitals", "<HTML><BODY>\n2008-03-07,1,2,3,4,500,4\n", true},
        {"a server error in any case", "internal server error\n2008-03-07,1,2,3,4,500,4\n", true},
        {"a header alone", kHeader, true},
        {"an empty reply", "", true},
        {"an HTTP error page that is no CSV", "Not Found\n", true},
        {"a reply with a day", reply({"2008-03-07,1,2,3,4,500,4"}), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(update::ParseHistoryCsv(c.text).refused, c.refused) << c.name;
}

// An entry holds the date as "MM DD YYYY", the close with the volume in hundreds, and the low
// before the high. Volume 123456 gives "12.50*1234", cut and not rounded. Volume 45 leaves nothing
// after the star, while volume 0 drops the star as well. The open of 12.00 lies below the low of
// 12.25 in the first line and still does not enter the range.
TEST(HistoryCsv, DayLinesBecomeEntries)
{
    const auto csv = update::ParseHistoryCsv(reply({
        "2008-03-07,12.00,12.90,12.25,12.50,123456,12.50",
        "2008-03-06,12.00,12.90,12.25,12.40,45,12.40",
        "0000-00-00,1,1,1,1,1000,1",
        "Totals,1,1,1,1,1000,1",
        "2008-03-05,11,11.5,10.5,11.25,0,11.25",
        "2008-03-04,11,11.5,10.5,11.25,7,11.25",
        "2008-02-30,11,11.5,10.5,11.25,700,11.25",
        "",
        "2008-03-03,9,9,9,9,900,9",
    }));
    ASSERT_FALSE(csv.refused);
    // The count is of lines, not days: the header plus the nine lines given, including the empty
    // one and the day after it that is not parsed. The final line break adds no eleventh line.
    EXPECT_EQ(csv.lineCount, 10);
    struct Expected {
        const char *date, *values, *range;
    } expected[] = {
        {"03 07 2008", "12.50*1234", "12.25*12.90"}, // cut to hundreds, the reply's own digits
        {"03 06 2008", "12.40*", "12.25*12.90"},     // two digits cut to nothing
        {"03 05 2008", "11.25", "10.5*11.5"},        // volume 0 with a range: the close alone
        {"03 04 2008", "11.25*", "10.5*11.5"},
    };
    // Has to stop the test on a mismatch, because the loop below indexes the entries by the
    // expected count.
    ASSERT_EQ(csv.entries.size(), std::size(expected)) << "no month 0, no 30 February, nothing after the empty line";
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(csv.entries[k].date, expected[k].date);
        EXPECT_EQ(csv.entries[k].values, expected[k].values);
        EXPECT_EQ(csv.entries[k].range, expected[k].range);
    }
}

TEST(HistoryCsv, WindowsLineEndsReadAsLines)
{
    const auto csv = update::ParseHistoryCsv("Date,Open,High,Low,Close,Volume,Adj Close\r\n2008-03-07,1,2,1,2,300,2\r\n");
    ASSERT_EQ(csv.entries.size(), 1u);
    EXPECT_EQ(csv.entries[0].range, "1*2");
}

// Adds a one-call merge for the IBM equity on top of the common fixture, which supplies the empty
// Price table and the data folder the reply is written to.
class CsvMergeTest : public HistoryTest {
protected:
    // The merge reads a file, so the reply is first written to the data folder. The result is
    // false for a refused reply; a database error comes out as an exception instead.
    bool merge(const QByteArray &text)
    {
        data.write(QStringLiteral("history.csv"), text);
        return update::MergeHistoryCsv(data.file(QStringLiteral("history.csv")), kIbmId);
    }
};

// A month without a row starts from the empty frame of 32 slots and gets slot 7 filled in both
// strings. The merge leaves its parsed lines in hist but unmarked, so a later SaveSingleHistory,
// which stores marked lines only, does not store them a second time.
TEST_F(CsvMergeTest, OneDayLineMakesOneMonthRow)
{
    ASSERT_TRUE(merge(reply({"2008-03-07,12.00,12.90,12.25,12.50,123456,12.50"})));
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{7, "12.50*1234"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008, true), filled(31, {{7, "12.25*12.90"}}));
    EXPECT_EQ(priceRows(), 1);
    EXPECT_EQ(globalStuff::hist[0].value(0), "03 07 2008");
    EXPECT_FALSE(globalStuff::histMarked);
}

// The reply treats the four days differently: the 3rd is replaced, the 4th is added, the 5th is
// emptied in both strings because it has volume 0 and a single price, and the 20th stays because
// the reply does not mention it. Volume 250 is cut to 2.
TEST_F(CsvMergeTest, StoredDaysTheReplyOmitsStayAndDaysWithoutTradingEmpty)
{
    storeMonth(kIbmId, 3, 2008, filled(31, {{3, "9.00*90"}, {5, "9.50*95"}, {20, "8*8"}}),
               filled(31, {{3, "8*9"}, {5, "9*10"}, {20, "7*8"}}));
    ASSERT_TRUE(merge(reply({"2008-03-05,1.5,1.5,1.5,1.5,0,1.5", "2008-03-04,1,2,1,1.75,250,1.75",
                             "2008-03-03,1,2,1,1.25,3000,1.25"})));
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{3, "1.25*30"}, {4, "1.75*2"}, {20, "8*8"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008, true), filled(31, {{3, "1*2"}, {4, "1*2"}, {20, "7*8"}}));
    EXPECT_EQ(priceRows(), 1) << "changed in place";
}

// Volume 0 empties a day only when open, high, low and close are one price
// (the service's filler for a day without trading); a day with a range
// traded and keeps its close, alone, and its range.
TEST_F(CsvMergeTest, ZeroVolumeDaysWithARangeKeepTheirClose)
{
    storeMonth(kIbmId, 3, 2008, filled(31, {{5, "9.50*95"}, {6, "9.60*96"}}), filled(31, {{5, "9*10"}, {6, "9*10"}}));
    // The four prices are compared as numbers, so 12.5, 12.50 and 12.500 count as one price and
    // empty the 6th. The 4th also has a single price but a volume of 4500, so it traded and keeps
    // the range "12.00*12.00".
    ASSERT_TRUE(merge(reply({
        "2008-03-07,12.00,12.90,12.25,12.50,0,12.50",
        "2008-03-06,12.5,12.50,12.500,12.5,0,12.5", // one price, however written
        "2008-03-05,12.00,12.00,12.00,12.00,0,12.00",
        "2008-03-04,12.00,12.00,12.00,12.00,4500,12.00",
    })));
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{4, "12.00*45"}, {7, "12.50"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008, true), filled(31, {{4, "12.00*12.00"}, {7, "12.25*12.90"}}));
    // Index 1 is the second day line, 6 March. The word "nothing" in place of a close marks a day
    // whose slot is to be emptied.
    EXPECT_EQ(globalStuff::hist[1].value(1), "nothing");
}

// An index history is served with volume 0 on every line: every day is
// stored, and the merge is a merge.
TEST_F(CsvMergeTest, AReplyWithoutVolumeKeepsEveryDay)
{
    ASSERT_TRUE(merge(reply({
        "2009-01-16,8020.00,8150.00,8010.00,8100.50,0,8100.50",
        "2009-01-15,8000.00,8090.00,7990.00,8050.25,0,8050.25",
        "2008-12-30,8010.00,8060.00,7950.00,8000.00,0,8000.00",
    })));
    EXPECT_EQ(days(kIbmId, 1, 2009), filled(31, {{15, "8050.25"}, {16, "8100.50"}}));
    EXPECT_EQ(days(kIbmId, 1, 2009, true), filled(31, {{15, "7990.00*8090.00"}, {16, "8010.00*8150.00"}}));
    EXPECT_EQ(days(kIbmId, 12, 2008), filled(31, {{30, "8000.00"}}));
    EXPECT_EQ(days(kIbmId, 12, 2008, true), filled(31, {{30, "7950.00*8060.00"}}));
}

// The frame follows the year as well as the month: February 2009 gets 29 slots and February 2008
// gets 30. The last line is the only one of its month, so no change of month follows it and the
// merge must still write that row at the end of the input.
TEST_F(CsvMergeTest, MonthsAcrossYearsAndBothFebruaries)
{
    ASSERT_TRUE(merge(reply({
        "2009-02-27,1,2,1,1.5,500,1.5",
        "2009-01-02,1,2,1,1.5,500,1.5",
        "2008-02-29,1,2,1,1.5,500,1.5",
        "2008-01-31,1,2,1,1.5,500,1.5", // the oldest day alone in its month
    })));
    EXPECT_EQ(days(kIbmId, 2, 2009), filled(28, {{27, "1.5*5"}}));
    EXPECT_EQ(days(kIbmId, 1, 2009), filled(31, {{2, "1.5*5"}}));
    EXPECT_EQ(days(kIbmId, 2, 2008), filled(29, {{29, "1.5*5"}}));
    EXPECT_EQ(days(kIbmId, 1, 2008), filled(31, {{31, "1.5*5"}}));
    EXPECT_EQ(priceRows(), 4);
}

// The two lines are neighbours and share the month number. A merge that started a new row only
// when the month number changed would put both days into one row.
TEST_F(CsvMergeTest, OneMonthOfTwoYearsNeverMergesIntoOneRow)
{
    ASSERT_TRUE(merge(reply({"2009-03-02,1,2,1,1.5,500,1.5", "2008-03-03,1,2,1,2.5,500,2.5"})));
    EXPECT_EQ(days(kIbmId, 3, 2009), filled(31, {{2, "1.5*5"}}));
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{3, "2.5*5"}}));
}

// The volume of 123456789012 does not fit in 32 bits and must still come out exactly as 1234567890
// after the cut to hundreds. Prices keep the reply's own three decimals.
TEST_F(CsvMergeTest, ANewMonthBeyondTheFieldLengthIsStoredWhole)
{
    QByteArray text = kHeader;
    QString want = frame(31), wantHL = frame(31);
    for (int d = 31; d >= 1; --d) {
        const plat::Date day(2008, 3, d);
        // Days 1 and 7 of the week are the weekend, which leaves 21 weekdays in March 2008. The
        // loop runs downwards because the reply lists the newest day first.
        if (day.DayOfWeek() == 1 || day.DayOfWeek() == 7)
            continue;
        const QString date = QStringLiteral("2008-03-%1").arg(d, 2, 10, QLatin1Char('0'));
        text += date.toLatin1() + ",1,1234567.250,1234567.125,1234567.125,123456789012,1\n";
        const QString key = QStringLiteral("/%1/").arg(d, 2, 10, QLatin1Char('0'));
        // Chopping the closing slash off the key keeps the opening slash and the day number, so
        // the content lands directly behind the number.
        want.replace(key, key.chopped(1) + QStringLiteral("1234567.125*1234567890/"));
        wantHL.replace(key, key.chopped(1) + QStringLiteral("1234567.125*1234567.250/"));
    }
    // Guards the premise of the test: the empty frame has 97 characters and 21 contents of 22
    // characters add 462, which makes 559.
    ASSERT_GT(want.size(), 500);
    ASSERT_TRUE(merge(text));
    EXPECT_EQ(days(kIbmId, 3, 2008), want);
    EXPECT_EQ(days(kIbmId, 3, 2008, true), wantHL);
    EXPECT_EQ(priceRows(), 1);
}

// The reply has two lines and the first counts as the header, so one empty entry remains. The old
// date must be gone, or a later reader of hist could take it for part of this reply.
TEST_F(CsvMergeTest, ARefusalStoresNothingAndEmptiesTheLines)
{
    globalStuff::hist[0][0] = QStringLiteral("03 01 2008");
    EXPECT_FALSE(merge("<html><body>Internal Server Error</body></html>\n<p>x</p>\n"));
    EXPECT_EQ(priceRows(), 0);
    ASSERT_EQ(globalStuff::hist.size(), 3u);
    EXPECT_EQ(globalStuff::hist[0], QStringList(1)) << "resized to the reply's lines, every entry empty";
}

// The lines run from March to January, so March and February have been handled before the write to
// January fails. Both must be undone: March returns to its stored frame and February has no row. A
// merge that committed month by month would leave the history half updated.
TEST_F(CsvMergeTest, ADatabaseErrorMidMergeLeavesNoMonthWritten)
{
    storeMonth(kIbmId, 3, 2008, frame(31), frame(31));
    failWritesOf(1);
    EXPECT_THROW(merge(reply({"2008-03-03,1,2,1,1.5,500,1.5", "2008-02-29,1,2,1,1.5,500,1.5",
                              "2008-01-31,1,2,1,1.5,500,1.5"})),
                 plat::DatabaseException);
    EXPECT_EQ(days(kIbmId, 3, 2008), frame(31));
    EXPECT_EQ(days(kIbmId, 2, 2008), QString());
    EXPECT_EQ(priceRows(), 1);
}
