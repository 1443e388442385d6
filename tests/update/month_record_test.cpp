// The packed month: its frame, the one-day edit every writer uses, and the
// typed day of SaveCell.

#include "HistoryFixture.h"

#include "update/History.h"
#include "update/MonthRecord.h"

using update::EditDay;

// A month of 28 days has slots 01 to 29. For 31 days there are 32 slots, each closed by a slash,
// and the opening slash makes 33.
TEST(MonthFrame, HoldsOneSlotMoreThanTheMonthHasDays)
{
    EXPECT_EQ(update::MonthFrame(28),
              "/01/02/03/04/05/06/07/08/09/10/11/12/13/14/15/16/17/18/19/20/21/22/23/24/25/26/27/28/29/");
    EXPECT_EQ(update::MonthFrame(31).count(QLatin1Char('/')), 33);
}

// A slot is a slash and a two-digit day, and the content runs from there to the next slash. In
// "/0202.5/" the slot is therefore 02 with the content "02.5", and editing day 3 must find "/03/"
// further on. A missing slot is inserted in day order, before 04 in the example, or appended at
// the end. An empty string also gets its opening slash.
TEST(EditDay, ReplacesOnlyTheDaysContent)
{
    struct Case {
        const char *name;
        QString before;
        int day;
        QString content;
        QString after;
    } cases[] = {
        {"fills an empty slot", "/01/02/03/", 2, "12.50*120", "/01/0212.50*120/03/"},
        {"replaces, never adds beside", "/01/0212.50*120/03/", 2, "13.00", "/01/0213.00/03/"},
        {"empty content empties", "/01/0212.50*120/03/", 2, "", "/01/02/03/"},
        {"a content starting with digits is no slot", "/01/0202.5/03/", 3, "7", "/01/0202.5/037/"},
        {"the last slot", "/30/31/32/", 32, "1", "/30/31/321/"},
        {"a missing slot goes to its place", "/01/02/04/", 3, "9.00", "/01/02/039.00/04/"},
        {"a missing slot past the end", "/01/02/", 5, "9.00", "/01/02/059.00/"},
        {"an empty string gets a slot", "", 4, "1", "/041/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditDay(c.before, c.day, c.content), c.after) << c.name;
}

class SaveCellTest : public HistoryTest {};

TEST_F(SaveCellTest, TypedDaysLandInTheirSlots)
{
    const QString highLow = filled(31, {{7, "12.25*12.90"}});
    struct Case {
        const char *name;
        QString stored; // March 2008 before; empty: no row
        double price, volume;
        int day;
        QString after;
    } cases[] = {
        {"close and volume", frame(31), 12.5, 1200, 7, filled(31, {{7, "12.50*1200"}})},
        {"volume 0 stores the close alone", frame(31), 12.5, 0, 7, filled(31, {{7, "12.50"}})},
        {"price 0 empties the day", filled(31, {{7, "12.50*1200"}}), 0, 500, 7, frame(31)},
        {"no padding, no leading zero", frame(31), 0.5, 3, 7, filled(31, {{7, ".50*3"}})},
        {"rounded to the masks", frame(31), 12.346, 1200.6, 7, filled(31, {{7, "12.35*1201"}})},
        {"a new value replaces the old", filled(31, {{7, "11.00*10"}, {8, "11.50"}}), 12, 20, 7,
         filled(31, {{7, "12.00*20"}, {8, "11.50"}})},
        {"a new month gets 32 slots", QString(), 12.5, 1200, 7, filled(31, {{7, "12.50*1200"}})},
        {"price 0 still adds the month", QString(), 0, 0, 7, frame(31)},
        {"the 31st goes into slot 31", QString(), 3, 0, 31, filled(31, {{31, "3.00"}})},
        {"a stored string lacking the slot gets it", "/01/02/03/04/05/06/08/", 4, 1, 7,
         "/01/02/03/04/05/06/074.00*1/08/"},
    };
    for (const Case &c : cases) {
        // Each case starts without rows, so the count of 1 at the end shows an update in place or
        // a single insert.
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        // A null string means that the month has no row, which is a different start from a row
        // holding an empty frame.
        if (!c.stored.isNull())
            storeMonth(kIbmId, 3, 2008, c.stored, highLow);
        globalStuff::SaveCell(c.price, c.volume, plat::Date(2008, 3, c.day), kIbmId);
        EXPECT_EQ(days(kIbmId, 3, 2008), c.after) << c.name;
        // A typed day touches the close string only. The stored range of the 7th stays even when
        // the price of 0 empties that day; a new month gets an empty frame here.
        EXPECT_EQ(days(kIbmId, 3, 2008, true), c.stored.isNull() ? frame(31) : highLow) << c.name;
        EXPECT_EQ(priceRows(), 1) << c.name;
    }
}

// The 29th is the last day of February 2008, whose frame ends with slot 30. For 2009 the frame
// ends with slot 29.
TEST_F(SaveCellTest, FebruaryTakesItsCountFromTheRowsYear)
{
    globalStuff::SaveCell(9.5, 0, plat::Date(2008, 2, 29), kIbmId);
    EXPECT_EQ(days(kIbmId, 2, 2008), filled(29, {{29, "9.50"}}));
    globalStuff::SaveCell(9.5, 0, plat::Date(2009, 2, 28), kIbmId);
    EXPECT_EQ(days(kIbmId, 2, 2009), filled(28, {{28, "9.50"}}));
}

// ABC already has a row for the same month and year. A lookup that left out the equity would find
// that row and write IBM's price into it.
TEST_F(SaveCellTest, TheMonthIsTheEquitysOwn)
{
    storeMonth(kAbcId, 3, 2008, frame(31), frame(31));
    globalStuff::SaveCell(1, 1, plat::Date(2008, 3, 3), kIbmId);
    EXPECT_EQ(days(kAbcId, 3, 2008), frame(31));
    EXPECT_EQ(days(kIbmId, 3, 2008), filled(31, {{3, "1.00*1"}}));
}

TEST_F(SaveCellTest, AStringBeyondTheFieldLengthIsStoredWhole)
{
    // Fills the 31 days with contents of 17 characters each: 527 plus the 97 of the frame gives
    // 624. The edit is made on the 31st, near the end of the string, where a cut at the field
    // length would show.
    QString longMonth = frame(31);
    for (int d = 1; d <= 31; ++d)
        longMonth = EditDay(longMonth, d, QStringLiteral("123456.00*1234567"));
    ASSERT_GT(longMonth.size(), 500);
    storeMonth(kIbmId, 3, 2008, longMonth, frame(31));
    globalStuff::SaveCell(1, 0, plat::Date(2008, 3, 31), kIbmId);
    EXPECT_EQ(days(kIbmId, 3, 2008), EditDay(longMonth, 31, QStringLiteral("1.00")));
}
