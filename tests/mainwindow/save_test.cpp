// The Save command end to end against a temporary database: its refusals,
// the days written into new and existing month records, the equity fields,
// a database error, and the window's state afterwards.

#include "SaveFixture.h"

#include "menus/TBmain.h"
#include "platform/ui/Screens.h"

#include <QAction>
#include <QProgressBar>

namespace {
// A Quote left at its defaults belongs to kAbx. Rows for another equity set the id themselves.
const QString kAbx = QStringLiteral("20070101.000001");
const QString kBhp = QStringLiteral("20070101.000002");
} // namespace

// Both refusals come before anything is written. An unchecked row leaves nothing to save, and one
// checked row without a posted date stops the whole save, the complete rows around it included.
TEST_F(SaveTest, NothingCheckedOrACheckedRowNotFetchedRefuses)
{
    storeEquity(kAbx);
    Quote q;
    q.checked = false;
    fetchedRow(q);
    w->SaveRecords();
    EXPECT_EQ(messages.last(), plat::MessageText(QStringLiteral("Missing Information"),
                                                 {QStringLiteral("There are no records selected (checked) to be saved.")}));
    EXPECT_FALSE(w->saveAttempt);

    // Three checked rows, the second not fetched yet.
    lb->DeleteAllRows();
    fetchedRow(Quote{});
    q = Quote{};
    // A row without a posted date counts as not fetched yet.
    q.posted.clear();
    fetchedRow(q);
    fetchedRow(Quote{});
    syncSet();
    messages.clear();
    EXPECT_FALSE(w->FetchPrices());
    EXPECT_EQ(messages.texts(),
              QStringList{plat::MessageText(QStringLiteral("Missing Information"),
                                            {QStringLiteral("There are one or more equities that have yet to be fetched."),
                                             QStringLiteral("Fetch before saving or uncheck the particular equity(s).")})});
    // The selection moves to the row that stopped the save, the second of the three.
    EXPECT_EQ(lb->ListIndex(), 1);
    EXPECT_EQ(priceRows(), 0);
    EXPECT_TRUE(w->pbA->isHidden());
    // The fetched letter is "f", so a stored "c" shows that the equity was not touched.
    EXPECT_EQ(equityField(kAbx, QStringLiteral("PerfDB")), QStringLiteral("cOutPerform4"));
}

TEST_F(SaveTest, AFirstSaveMakesTheMonthAndWritesTheEquity)
{
    storeEquity(kAbx);
    fetchedRow(Quote{});
    syncSet();
    w->SaveRecords();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(globalStuff::resVal);
    // The default quote is posted on 5 December 2008. One string holds close and volume as
    // "12.50*340", the other low and high as "12.10*12.80", each in the slot of its day.
    EXPECT_EQ(days(kAbx, 12, 2008), frameWith(31, QStringLiteral("12.50*340")));
    EXPECT_EQ(days(kAbx, 12, 2008, true), frameWith(31, QStringLiteral("12.10*12.80")));
    EXPECT_EQ(equityField(kAbx, QStringLiteral("HighDB")), QStringLiteral("15.00"));
    EXPECT_EQ(equityField(kAbx, QStringLiteral("LowDB")), QStringLiteral("9.50"));
    EXPECT_EQ(equityField(kAbx, QStringLiteral("DivdDB")), QStringLiteral("0.42"));
    // Only the leading sector letter changes, from "c" to "f". The rest of the stored text stays.
    EXPECT_EQ(equityField(kAbx, QStringLiteral("PerfDB")), QStringLiteral("fOutPerform4"));
}

// A new month has one slot more than the month table's length (February
// has 29 there); a zero close still makes it, every day empty.
TEST_F(SaveTest, NewMonthsByLengthAndTheDayVariants)
{
    struct Case {
        const char *posted, *close, *volume, *low;
        int month, year, length; // the month table's days
        QString content, contentHL;
    };
    // Each row leaves something out. A volume of 0 drops the "*" part and leaves "12.50", a low of
    // 0 leaves the low and high slot empty, and a close of 0 empties both strings although volume
    // and low are there.
    const Case cases[] = {
        {"05DEC2008", "12.50", "340", "12.10", 12, 2008, 31, "12.50*340", "12.10*12.80"},
        {"05APR2008", "12.50", "0", "12.10", 4, 2008, 30, "12.50", "12.10*12.80"},
        {"05FEB2007", "12.50", "340", "0", 2, 2007, 29, "12.50*340", ""},
        {"05JAN2008", "0", "340", "12.10", 1, 2008, 31, "", ""},
    };
    storeEquity(kAbx);
    for (const Case &c : cases) {
        Quote q;
        q.posted = QString::fromLatin1(c.posted);
        q.close = QString::fromLatin1(c.close);
        q.volume = QString::fromLatin1(c.volume);
        q.low = QString::fromLatin1(c.low);
        fetchedRow(q);
    }
    // The four rows are one equity in four different months, saved in a single run, so each has to
    // find or make its own record.
    syncSet();
    ASSERT_TRUE(w->FetchPrices());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.posted);
        EXPECT_EQ(days(kAbx, c.month, c.year), frameWith(c.length, c.content));
        EXPECT_EQ(days(kAbx, c.month, c.year, true), frameWith(c.length, c.contentHL));
    }
}

TEST_F(SaveTest, AnExistingDayIsSplicedByTheVolumeRules)
{
    // A slot is a slash, two digits for the day and then the content: "/0512.00*300" is day 05 at
    // 12.00 with a volume of 300.
    const QString stored = QStringLiteral("/01/02/03/04/0512.00*300/06/");
    const QString storedHL = QStringLiteral("/01/0211.0*11.5/03/04/0511.90*12.20/06/");
    struct Case {
        const char *what, *volume, *posted, *before, *low;
        QString after, afterHL;
    };
    // A fetched volume replaces the stored one. Without one, an earlier day keeps its volume, so
    // "12.00*300" becomes "12.50*300", while on the save day, the 9th here, it is dropped and only
    // "12.50" remains. With no volume on either side just the close is written.
    const Case cases[] = {
        {"a volume", "340", "05DEC2008", "12.00*300", "12.10", "12.50*340", "12.10*12.80"},
        {"no volume, an earlier day", "0", "05DEC2008", "12.00*300", "12.10", "12.50*300", "12.10*12.80"},
        {"no volume, the save day", "0", "09DEC2008", "12.00*300", "12.10", "12.50", "12.10*12.80"},
        {"no volume stored either", "0", "05DEC2008", "12.00", "0", "12.50", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lb->DeleteAllRows();
        // Each case starts from empty tables, so a single price row at the end means the existing
        // month was updated and no second one added.
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Equity"));
        storeEquity(kAbx);
        const int day = QString::fromLatin1(c.posted).left(2).toInt();
        QString s = stored, hl = storedHL;
        s.replace(QStringLiteral("12.00*300"), QString::fromLatin1(c.before));
        // The case posted on the 9th needs a slot for that day, with neighbours on both sides:
        // "/08/0912.00*300/10/" must become "/08/0912.50/10/".
        if (day == 9) {
            s = QStringLiteral("/08/09") + QString::fromLatin1(c.before) + QStringLiteral("/10/");
            hl = QStringLiteral("/08/0911.90*12.20/10/");
        }
        storeMonth(kAbx, 12, 2008, s, hl);
        Quote q;
        q.posted = QString::fromLatin1(c.posted);
        q.volume = QString::fromLatin1(c.volume);
        q.low = QString::fromLatin1(c.low);
        fetchedRow(q);
        syncSet();
        ASSERT_TRUE(w->FetchPrices());
        // The expected strings are the stored ones with one slot exchanged, so the comparison also
        // proves that the other days are unchanged.
        QString expected = s, expectedHL = hl;
        expected.replace(QString::fromLatin1(c.before), c.after);
        // With a low of 0 there is nothing to write, and the stored low and high must stay as they
        // were.
        if (!c.afterHL.isEmpty())
            expectedHL.replace(QStringLiteral("11.90*12.20"), c.afterHL);
        EXPECT_EQ(days(kAbx, 12, 2008), expected);
        EXPECT_EQ(days(kAbx, 12, 2008, true), expectedHL);
        EXPECT_EQ(priceRows(), 1);
    }
}

TEST_F(SaveTest, MissingDaysAreInsertedAndAZeroCloseLeavesTheMonth)
{
    storeEquity(kAbx);
    storeEquity(kBhp);
    // This month has no slot for day 05. The new one has to go in after day 03, in both strings.
    storeMonth(kAbx, 12, 2008, QStringLiteral("/01/0312.0/"), QStringLiteral("/01/03/"));
    storeMonth(kBhp, 12, 2008, QStringLiteral("/0511.0*10/"), QStringLiteral("/05/"));
    fetchedRow(Quote{});
    Quote zero;
    zero.id = kBhp;
    zero.close = QStringLiteral("0");
    fetchedRow(zero);
    syncSet();
    ASSERT_TRUE(w->FetchPrices());
    // The slot goes in day order, never in front of the string.
    EXPECT_EQ(days(kAbx, 12, 2008), QStringLiteral("/01/0312.0/0512.50*340/"));
    EXPECT_EQ(days(kAbx, 12, 2008, true), QStringLiteral("/01/03/0512.10*12.80/"));
    // A zero close does not overwrite the stored 11.0, but the equity's own fields are still
    // written from the same row.
    EXPECT_EQ(days(kBhp, 12, 2008), QStringLiteral("/0511.0*10/"));
    EXPECT_EQ(equityField(kBhp, QStringLiteral("HighDB")), QStringLiteral("15.00"));
}

TEST_F(SaveTest, TwoRowsOfOneMonthAndTheSectorRules)
{
    struct Case {
        QString id, old, letter, expected;
    };
    // A leading letter is replaced, while text starting with a digit gets the letter put in front,
    // so "4abc" becomes "f4abc". An empty text becomes the letter alone, with the blanks around it
    // trimmed.
    const Case cases[] = {
        {kAbx, "cOutPerform4", "f", "fOutPerform4"},
        {kBhp, "4abc", "f", "f4abc"},
        {QStringLiteral("20070101.000003"), "", " f ", "f"},
        // A starred equity's row carries "*": the stored letter stays.
        {QStringLiteral("20070101.000004"), "cOutPerform4", "*", "cOutPerform4"},
    };
    for (const Case &c : cases) {
        storeEquity(c.id, c.old);
        Quote q;
        q.id = c.id;
        q.letter = c.letter;
        fetchedRow(q);
    }
    // A second row for kAbx in the same month. It has to build on the string the first row has
    // just written, or one of the two days would be lost.
    Quote second;
    second.posted = QStringLiteral("08DEC2008");
    second.close = QStringLiteral("13.00");
    fetchedRow(second);
    syncSet();
    ASSERT_TRUE(w->FetchPrices());
    for (const Case &c : cases)
        EXPECT_EQ(equityField(c.id, QStringLiteral("PerfDB")), c.expected) << c.old.toStdString();
    const QString both = days(kAbx, 12, 2008);
    EXPECT_TRUE(both.contains(QStringLiteral("/0512.50*340/"))) << both.toStdString();
    EXPECT_TRUE(both.contains(QStringLiteral("/0813.00*340/"))) << both.toStdString();
    // Five rows make four records, as the two of kAbx share December.
    EXPECT_EQ(priceRows(), 4);
}

TEST_F(SaveTest, ARowWhoseEquityWasRemovedIsPassedOver)
{
    storeEquity(kBhp);
    fetchedRow(Quote{}); // kAbx, not stored
    Quote bhp;
    bhp.id = kBhp;
    fetchedRow(bhp);
    syncSet();
    ASSERT_TRUE(w->FetchPrices());
    // No month may be made for an equity that has no Equity row.
    EXPECT_EQ(days(kAbx, 12, 2008), QString());
    EXPECT_EQ(priceRows(), 1);
    EXPECT_EQ(equityField(kBhp, QStringLiteral("PerfDB")), QStringLiteral("fOutPerform4"));
    // The bar counts both checked rows, the one passed over included.
    EXPECT_EQ(w->pbA->maximum(), 2);
}

TEST_F(SaveTest, ADatabaseErrorKeepsNothingAndLetsSaveBeTriedAgain)
{
    storeEquity(kAbx);
    storeEquity(kBhp);
    Quote q;
    q.id = kBhp;
    q.posted = QStringLiteral("05NOV2008");
    fetchedRow(Quote{});
    fetchedRow(q);
    syncSet();
    // December goes through and November fails, so the error comes with a good row ahead of it in
    // the list.
    globalStuff::mDb->SqlExecute(QStringLiteral("create trigger fail_nov before insert on Price when new.MonthDB = 11 "
                                                "begin select raise(abort, 'disk full'); end"));
    EXPECT_FALSE(w->FetchPrices());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("disk full")));
    // The save is all or nothing: neither the December month nor the new letter of kAbx may
    // remain.
    EXPECT_EQ(priceRows(), 0);
    EXPECT_EQ(equityField(kAbx, QStringLiteral("PerfDB")), QStringLiteral("cOutPerform4"));
    EXPECT_TRUE(w->pbA->isHidden());
    EXPECT_FALSE(w->savedailyfetch);
    // Check marks, fetched marks and the list of rows to save all survive the failure. The second
    // FetchPrices below relies on this, as nothing is fetched or set up again before it.
    EXPECT_TRUE(lb->CellCheck(0, FetchCell::Check));
    EXPECT_EQ(lb->Cell(1, FetchCell::Fetched), QStringLiteral("T"));
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{0, 1}));
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI2->isEnabled());

    globalStuff::mDb->SqlExecute(QStringLiteral("drop trigger fail_nov"));
    EXPECT_TRUE(w->FetchPrices());
    EXPECT_EQ(priceRows(), 2);
}

TEST_F(SaveTest, AfterwardsNothingIsCheckedAndTheFirstFetchedRowIsShown)
{
    storeEquity(kAbx);
    row(QStringLiteral("Mining..."));
    // The list is now a sector header in row 0, this index in row 1 and the equity in row 2.
    indexRow(QStringLiteral(" Dow Jones Industrial Average")); // fetched, never checked
    fetchedRow(Quote{});
    syncSet();
    // Automatic fetching is switched on with its timer running, because the save has to stop both.
    globalStuff::autofetch = true;
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->SaveRecords();
    // The index row was never checked, but its fetched mark must go as well.
    for (int r = 0; r < lb->ListCount(); ++r) {
        EXPECT_FALSE(lb->CellCheck(r, FetchCell::Check)) << r;
        EXPECT_EQ(lb->Cell(r, FetchCell::Fetched), QString()) << r;
    }
    EXPECT_TRUE(globalStuff::countRecords.empty());
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    // The header in row 0 is passed over, since it was never fetched. The name appears without its
    // leading blank.
    EXPECT_EQ(lb->ListIndex(), 1);
    EXPECT_EQ(w->stInfo[0][0], QStringLiteral("Dow Jones Industrial Average"));
    // Only the checked equity counts here, not the fetched index.
    EXPECT_EQ(w->pbA->maximum(), 1);
    EXPECT_TRUE(w->pbA->isHidden());
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    // The equity list was reloaded from the database: the equity under its
    // sector's header.
    EXPECT_EQ(w->equityLB->ListCount(), 2);
}

namespace {
// The bar's width each time it is shown.
struct ShownWidths : QObject {
    std::vector<int> widths;
    // Returns false so that the bar still gets its events. The cast relies on the filter being
    // installed on a widget, as it is on the bar below.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            widths.push_back(static_cast<QWidget *>(watched)->width());
        return false;
    }
};
} // namespace

TEST_F(SaveTest, TheBarIsNarrowerOnASmallScreen)
{
    storeEquity(kAbx);
    ShownWidths shown;
    w->pbA->installEventFilter(&shown);
    // A screen 1152 wide gives a bar of 211 and one 1280 wide gives 251. The width is read at the
    // moment of showing, so it has to be set before the bar appears.
    for (const QRect screen : {QRect(0, 0, 1152, 870), QRect(0, 0, 1280, 1024)}) {
        plat::SetTestScreens({screen}, {});
        lb->DeleteAllRows();
        fetchedRow(Quote{});
        syncSet();
        ASSERT_TRUE(w->FetchPrices());
    }
    w->pbA->removeEventFilter(&shown);
    // Two entries for two saves also prove that the bar is shown once in each.
    EXPECT_EQ(shown.widths, (std::vector<int>{211, 251}));
}
