// The day table as a whole: which days of which year are listed, each
// row's four cells, separators between months, today's fetched row, the
// captions, and the fill's sound forms (a range string short of tags, a
// failing query, the flag that keeps Esc away while it runs).

#include "TableFixture.h"

#include "store/currency.h"

namespace tabletest {
namespace {

// Each text is one list row with its four cells joined by '|', so "|||" is the empty row that
// separates two months.
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

TEST_F(TableTest, YearUpToTodaysDayWithMonthsApart)
{
    // Wednesday 12 June 2024, the year 2023 asked for: Monday 12 June 2023
    // back to Friday 10 June 2022 (365 days earlier fell on a Sunday).
    storeDays(kAbc, 2022, 6, {{9, day("9.00*10")}, {10, day("10.00*15", "9.50*10.50")}});
    // A price with a star but no volume leaves the volume cell empty, and a day with empty
    // contents, 5 January, gets no row.
    storeDays(kAbc, 2023, 1, {{3, day("12.5*")}, {4, day("13.00")}, {5, day("")}});
    // The volume is stored in hundreds, so 7 shows as 700. The 13th lies one day after the end
    // and, like July below, must not be listed.
    storeDays(kAbc, 2023, 6, {{12, day("1234.5*7", "1200.00*1301.00")}, {13, day("14.00*1")}});
    storeDays(kAbc, 2023, 7, {{3, day("15.00*1")}});
    table()->FillBoxETP(kAbc, QStringLiteral("2023"), 2);
    EXPECT_EQ(rows(), lines({"Fri, Jun 10, 2022|$10.00|1500|9.50 - 10.50", "|||",
                             "Tue, Jan 3, 2023|$12.50||", "Wed, Jan 4, 2023|$13.00||", "|||",
                             "Mon, Jun 12, 2023|$1,234.50|700|1200 - 1301"}));
    // The caption gives the first and last day of the span the fill worked out.
    EXPECT_EQ(alb().Heading(0), QStringLiteral("10 Jun '22 - 12 Jun '23"));
    EXPECT_EQ(alb().Heading(3), QStringLiteral("$ Range"));
    EXPECT_EQ(table()->ytext, QStringLiteral("2023"));
    EXPECT_EQ(table()->TmpID, kAbc + QStringLiteral("2"));
    EXPECT_EQ(alb().ListIndex(), -1) << "the update list is not shown: nothing selected";
    // The flag is down again once the fill has returned; left up, it would keep Esc from closing
    // the window.
    EXPECT_FALSE(globalStuff::stopActivate);
}

// The last day is found by walking back from the clock's date over weekends and, with holidays at
// "0", over holidays too. Sunday 31 March thus ends at Friday the 29th with "1", but at Thursday
// the 28th with "0". The start is 365 days before the end: 29 March 2023 for 28 March 2024, as 29
// February lies between.
TEST_F(TableTest, EndDayFollowsWeekendsAndHolidays)
{
    struct Case {
        plat::Date now;
        const char *holidays;
        const char *lastRow, *caption;
    };
    // Good Friday, 29 March 2024, is a holiday of every market.
    const Case cases[] = {
        {plat::Date(2024, 3, 29, 9), "0", "Thu, Mar 28, 2024", "29 Mar '23 - 28 Mar '24"},
        {plat::Date(2024, 3, 29, 9), "1", "Fri, Mar 29, 2024", "30 Mar '23 - 29 Mar '24"},
        {plat::Date(2024, 3, 31, 9), "1", "Fri, Mar 29, 2024", "30 Mar '23 - 29 Mar '24"},
        {plat::Date(2024, 3, 31, 9), "0", "Thu, Mar 28, 2024", "29 Mar '23 - 28 Mar '24"},
    };
    // The 30th, a Saturday, is stored as well, so that a fill which failed to walk back from the
    // Sunday would show it as the last row.
    storeDays(kAbc, 2024, 3, {{27, day("1.00")}, {28, day("2.00")}, {29, day("3.00")}, {30, day("4.00")}});
    for (const Case &c : cases) {
        SCOPED_TRACE((c.now.SQLDate() + QStringLiteral(" holidays ") + QString::fromLatin1(c.holidays)).toStdString());
        clock->set(c.now);
        globalStuff::holidays = QString::fromLatin1(c.holidays);
        table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
        // An empty list would make the row index below -1, so the test stops here instead.
        ASSERT_GT(alb().ListCount(), 0);
        EXPECT_EQ(alb().Cell(alb().ListCount() - 1, 0), QString::fromLatin1(c.lastRow));
        EXPECT_EQ(alb().Heading(0), QString::fromLatin1(c.caption));
    }
}

// Three dates on which going back a year needs care. For the trading New Year's Day, 365 days back
// is 1 January 2023, a Sunday, so the start moves to Friday 30 December 2022. In the first case
// the year shown becomes 2023 although 2024 was asked for.
TEST_F(TableTest, FirstOfJanuaryAndTwentyNinthOfFebruary)
{
    struct Case {
        plat::Date now;
        const char *holidays;
        int year;
        const char *ytext, *caption, *first, *last;
    };
    const Case cases[] = {
        // New Year's Day a holiday: the whole previous year.
        {plat::Date(2024, 1, 1, 9), "0", 2024, "2023", "   Jan 2023 - Dec 2023", "Tue, Jan 3, 2023", "Fri, Dec 29, 2023"},
        // A trading day: the year back from it; the start's own year.
        {plat::Date(2024, 1, 1, 9), "1", 2024, "2024", "30 Dec '22 - 1 Jan '24", "Tue, Jan 3, 2023", "Mon, Jan 1, 2024"},
        // 29 February in a common year asked for is 28 February.
        {plat::Date(2024, 2, 29, 9), "1", 2023, "2023", "28 Feb '22 - 28 Feb '23", "Tue, Jan 3, 2023", "Tue, Feb 28, 2023"},
    };
    // Nothing is stored for 2022, so the first row is 3 January 2023 in each case, even where the
    // span starts earlier.
    storeDays(kAbc, 2023, 1, {{3, day("1.00")}});
    storeDays(kAbc, 2023, 2, {{28, day("2.00")}});
    storeDays(kAbc, 2023, 12, {{29, day("3.00")}});
    storeDays(kAbc, 2024, 1, {{1, day("4.00")}});
    for (const Case &c : cases) {
        SCOPED_TRACE((c.now.SQLDate() + QStringLiteral(" holidays ") + QString::fromLatin1(c.holidays)).toStdString());
        clock->set(c.now);
        globalStuff::holidays = QString::fromLatin1(c.holidays);
        table()->FillBoxETP(kAbc, QString::number(c.year), 1);
        EXPECT_EQ(table()->ytext, QString::fromLatin1(c.ytext));
        EXPECT_EQ(alb().Heading(0), QString::fromLatin1(c.caption));
        EXPECT_EQ(alb().Cell(0, 0), QString::fromLatin1(c.first));
        EXPECT_EQ(alb().Cell(alb().ListCount() - 1, 0), QString::fromLatin1(c.last));
    }
}

TEST_F(TableTest, DayContentsMissingTagsAndShortRangeStrings)
{
    // Written by hand: tags out of the frame the writers keep.
    const QString days = QStringLiteral("/0101.00*2/0202.00/0303.00*/04/05/0606.00*6/0808.00/09/10/");
    // In both strings a slash and two digits tag a day, and its contents run up to the next day's
    // tag. "/0101.00*2" is day 1 with price 01.00 and volume 2, shown as 1.00p and 200. Day 6 is
    // followed by the tag of day 8, not 7, and so gets no row.
    const QString ranges = QStringLiteral("/011.00*2.00/02999.99*1000.00/03/");
    storeMonth(kAbc, 6, 2024, days, ranges);
    // The clock is moved past the days in the strings, so that none of them is left out for being
    // later than today.
    clock->set(plat::Date(2024, 6, 28, 9));
    table()->FillBoxETP(kAbc, QStringLiteral("2024"), 7);
    // The range of day 2 reaches 1000, so both ends lose their decimals; they are cut and not
    // rounded, which makes 999.99 into 999.
    EXPECT_EQ(rows(), lines({"Sat, Jun 1, 2024|1.00p|200|1.00 - 2.00", "Sun, Jun 2, 2024|2.00p||999 - 1000",
                             "Mon, Jun 3, 2024|3.00p||", "Sat, Jun 8, 2024|8.00p||"}))
        << "stored weekend days are listed; day 6 lacks its following tag; the range string ends at day 3";
}

// The same stored figures are shown under two country codes: 7 puts a p behind the price, 6 a
// dollar sign in front. The range cell carries no sign, so its heading names the currency.
TEST_F(TableTest, LondonAndDollarStylesAndSeparatorsOfThousands)
{
    storeDays(kAbc, 2024, 6, {{3, day("2345.60*1234", "12.50*13.00")}, {4, day("950.00*1", "950.00*1200.00")}});
    for (int country : {7, 6}) {
        table()->FillBoxETP(kAbc, QStringLiteral("2024"), country);
        const bool london = country == 7;
        EXPECT_EQ(alb().Cell(0, 1), london ? QStringLiteral("2,345.60p") : QStringLiteral("$2,345.60"));
        // The volume, 1234 hundreds, has no separator of thousands, unlike the price beside it.
        EXPECT_EQ(alb().Cell(0, 2), QStringLiteral("123400"));
        EXPECT_EQ(alb().Cell(0, 3), QStringLiteral("12.50 - 13.00"));
        // The high of 1200 takes the decimals from the low of 950 too, while the range in the row
        // above keeps its own.
        EXPECT_EQ(alb().Cell(1, 3), QStringLiteral("950 - 1200"));
        EXPECT_EQ(alb().Heading(3), london ? QStringLiteral("Range p") : QStringLiteral("$ Range"));
    }
}

TEST_F(TableTest, NothingAtAllShowsThePlaceholder)
{
    table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
    EXPECT_EQ(rows(), lines({"No records found...|||"}));
    // The caption comes from the dates alone and is there even when no row was found.
    EXPECT_EQ(alb().Heading(0), QStringLiteral("13 Jun '23 - 12 Jun '24"));
    showUpdateTab();
    // A quote is on hand for today, but under a different id, so it must not replace the
    // placeholder.
    fetchedQuote(kDef, QStringLiteral("12JUN2024"), QStringLiteral("3.00"), QStringLiteral("5"), {}, {});
    table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
    EXPECT_EQ(rows(), lines({"No records found...|||"})) << "another equity's quote";
}

// A fetched quote is added below the stored days when it belongs to this equity, carries a posted
// date in the span's year and is not already the last row.
TEST_F(TableTest, TodaysFetchedRowComesLast)
{
    struct Case {
        const char *name;
        std::vector<std::array<const char *, 6>> quotes; // id, posted, last, volume, low, high
        QStringList expected;
        int selected;
    };
    const QString abc = kAbc;
    const auto id = [&](const char *which) { return QString::fromLatin1(which) == "abc" ? abc : kDef; };
    storeDays(kAbc, 2024, 5, {{31, day("9.00*1", "8.00*9.50")}});
    storeDays(kAbc, 2024, 6, {{11, day("10.00*2", "9.00*10.50")}});
    const QStringList stored = lines({"Fri, May 31, 2024|$9.00|100|8.00 - 9.50", "|||",
                                      "Tue, Jun 11, 2024|$10.00|200|9.00 - 10.50"});
    // Of two quotes for one equity the first counts: 1234.5 is shown and 99.00 is not. Without a
    // low the range stays empty, and the volume with it, although 31 was fetched. A posted date
    // equal to the last stored day adds nothing.
    const Case cases[] = {
        {"new day", {{"def", "12JUN2024", "7.00", "1", "", ""}, {"abc", "12JUN2024", "1234.5", "31", "1001.25", "1299.99"},
                      {"abc", "12JUN2024", "99.00", "1", "", ""}},
         stored + lines({"Wed, Jun 12, 2024|$1,234.50|3100|1001 - 1299"}), 3},
        {"already last", {{"abc", "11JUN2024", "11.00", "1", "1.00", "2.00"}}, stored, 2},
        {"empty low", {{"abc", "12JUN2024", "11.00", "31", "", "12.00"}}, stored + lines({"Wed, Jun 12, 2024|$11.00||"}), 3},
        {"not fetched yet", {{"abc", "", "11.00", "31", "", ""}}, stored, 2},
        {"another year", {{"abc", "12JUN2023", "11.00", "31", "", ""}}, stored, 2},
    };
    showUpdateTab();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Quotes of the case before would otherwise be found first.
        w->fetchLB->DeleteAllRows();
        for (const auto &q : c.quotes)
            fetchedQuote(id(q[0]), QString::fromLatin1(q[1]), QString::fromLatin1(q[2]), QString::fromLatin1(q[3]),
                         QString::fromLatin1(q[4]), QString::fromLatin1(q[5]));
        table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
        const QStringList all = rows();
        // The comparison covers the end of the list, as many rows as the case expects.
        EXPECT_EQ(all.mid(all.size() - c.expected.size()), c.expected);
        // With the update list shown the newest row is selected, whether it was fetched or stored.
        EXPECT_EQ(alb().ListIndex(), alb().ListCount() - 1);
    }
}

// The separator has to come before a fetched row too when its month differs from the last stored
// day's. The posted date is in small letters here and is read all the same.
TEST_F(TableTest, TodaysRowInANewMonthGetsASeparator)
{
    storeDays(kAbc, 2024, 5, {{31, day("9.00")}});
    showUpdateTab();
    fetchedQuote(kAbc, QStringLiteral("12jun2024"), QStringLiteral("3.00"), QStringLiteral("5"), {}, {});
    table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
    const QStringList all = rows();
    EXPECT_EQ(all.mid(all.size() - 3), lines({"Fri, May 31, 2024|$9.00||", "|||", "Wed, Jun 12, 2024|$3.00||"}));
}

// The error reaches the caller, but the window must be left in order: placeholder and caption in
// place, the tabs untouched and the flag lowered.
TEST_F(TableTest, AFailingQueryLeavesThePlaceholderAndCaption)
{
    storeDays(kAbc, 2024, 6, {{11, day("10.00")}});
    // The table is dropped after the day was stored, so the placeholder below can't come from a
    // lack of data.
    globalStuff::mDb->SqlExecute(QStringLiteral("drop table Price"));
    EXPECT_ANY_THROW(table()->FillBoxETP(kAbc, QStringLiteral("2024"), 2));
    EXPECT_EQ(rows(), lines({"No records found...|||"}));
    EXPECT_EQ(alb().Heading(0), QStringLiteral("13 Jun '23 - 12 Jun '24"));
    EXPECT_FALSE(globalStuff::stopActivate);
    EXPECT_EQ(int(strip().tabList.size()), 0) << "no tab removed";
    EXPECT_TRUE(boxes.texts().isEmpty()) << "no \"ok\" box";
}

TEST_F(TableTest, EscIsIgnoredWhileAFillRuns)
{
    storeDays(kAbc, 2024, 6, {{11, day("10.00")}});
    showUpdateTab();
    fetchedQuote(kAbc, QStringLiteral("12JUN2024"), QStringLiteral("3.00"), QStringLiteral("5"), {}, {});
    TableWindow *t = table();
    // The fill selects today's row while it still runs.
    int pressed = 0;
    // Changes made outside the fill are passed over, so pressed counts the Esc keys sent while the
    // flag was up.
    QObject::connect(t->alb(), &plat::Listbox::Change, t, [&] {
        if (!globalStuff::stopActivate)
            return;
        ++pressed;
        t->Event_KeyDown(QChar(27), false);
    });
    t->FillBoxETP(kAbc, QStringLiteral("2024"), 2);
    // A close that had been queued by the key would take effect here.
    QCoreApplication::processEvents();
    // Without this check the test would also pass if no key had been sent during the fill.
    EXPECT_GT(pressed, 0);
    EXPECT_TRUE(globalStuff::tablewinopen);
    EXPECT_TRUE(TableWindow::exists());
}

} // namespace tabletest
