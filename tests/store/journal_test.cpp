// The journal row, the reload of the equity list and the equity id.

#include "StoreTest.h"

#include "support/FixedClock.h"
#include "store/journal.h"

namespace {

// Both helpers that write go straight to the equity table, and the tests read back through queries
// of their own, so a check sees the stored row and not a value left in a field object.
class JournalTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The override hides the base set-up, so it has to be called by hand.
        StoreTest::SetUp();
        openMain();
    }

    // The one mEq object serves every call, so SetBlank comes before the two fields are set. Flush
    // follows AddRecord because the tests look for the row through separate cursors.
    void addEquity(const QString &id, const QString &description)
    {
        Equity *equity = globalStuff::mDb->mEq;
        equity->SetBlank();
        equity->dbdescript->setString(description);
        equity->dbequityID->setString(id);
        equity->AddRecord();
        equity->Flush();
    }

    // Counts the rows instead of asking whether one exists, so a second journal row shows up as 2.
    int journalRows()
    {
        return globalStuff::mDb
            ->SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {globalStuff::kJournalID})
            ->RecordCount();
    }

    // The journal row must exist before this is called, since the result of FirstRecord is not
    // looked at.
    void setJournalText(const QString &text)
    {
        auto row = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"),
                                               {globalStuff::kJournalID});
        row->FirstRecord();
        row->setField(QStringLiteral("NoteDB"), text);
        row->UpdateRecord();
    }
};

} // namespace

TEST_F(JournalTest, TheJournalRowIsMadeOnceWithOnlyItsIdAndDescription)
{
    globalStuff::CreateJournal();

    auto rows = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"));
    // The query has no where clause, so 1 also means that no other equity was added.
    ASSERT_EQ(rows->RecordCount(), 1);
    rows->FirstRecord();
    EXPECT_EQ(rows->field(QStringLiteral("equityIDDB")), QStringLiteral("00000000.000000"));
    EXPECT_EQ(rows->field(QStringLiteral("DescriptDB")), QStringLiteral("Journal"));
    for (const char *field : {"HighDB", "LowDB", "TargDB", "DivdDB", "PerfDB", "BuyDB", "NoteDB"})
        EXPECT_EQ(rows->field(QString::fromUtf8(field)), QString()) << field;

    // A row deleted and made again would still give a count of 1; only the text shows that the
    // second call left the old row alone.
    setJournalText(QStringLiteral("first entry\rsecond line"));
    globalStuff::CreateJournal();
    EXPECT_EQ(journalRows(), 1);
    auto again = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"));
    again->FirstRecord();
    EXPECT_EQ(again->field(QStringLiteral("NoteDB")), QStringLiteral("first entry\rsecond line"));
}

TEST_F(JournalTest, TheListIsReloadedFromEveryRowAndTheCursorIsReleased)
{
    globalStuff::CreateJournal();
    addEquity(QStringLiteral("20080105.101500"), QStringLiteral("ABX-T - Barrick Gold"));
    // This description differs from the journal's only in case, but the id is an ordinary one, so
    // it must come through as a row of its own.
    addEquity(QStringLiteral("20080106.101500"), QStringLiteral("JOURNAL"));

    QStringList seen;
    bool cursorHeldDuringLoad = false;
    int prefsApplied = 0;
    globalStuff::LoadBaseHook = [&](plat::db::Cursor &cursor) {
        // Comparing addresses shows that the hook gets the very cursor that rsLB owns, not a
        // second one.
        cursorHeldDuringLoad = globalStuff::rsLB.get() == &cursor;
        for (bool ok = cursor.FirstRecord(); ok; ok = cursor.NextRecord())
            seen << cursor.field(QStringLiteral("DescriptDB"));
    };
    globalStuff::SetPrefsHook = [&] {
        ++prefsApplied;
        EXPECT_TRUE(globalStuff::rsLB); // still held until the window is sized
    };

    globalStuff::GetBase();

    // The order of loading is not under test. QString sorts by code unit, so "JOURNAL" comes
    // before "Journal".
    seen.sort();
    EXPECT_EQ(seen, QStringList({QStringLiteral("ABX-T - Barrick Gold"), QStringLiteral("JOURNAL"),
                                 QStringLiteral("Journal")}));
    EXPECT_TRUE(cursorHeldDuringLoad);
    EXPECT_EQ(prefsApplied, 1);
    EXPECT_FALSE(globalStuff::rsLB);

    // Without a main window nothing is loaded, and nothing fails.
    globalStuff::LoadBaseHook = nullptr;
    // Both hooks refer to local variables of this test and must not outlive it.
    globalStuff::SetPrefsHook = nullptr;
    globalStuff::GetBase();
    EXPECT_FALSE(globalStuff::rsLB);
}

TEST_F(JournalTest, OpeningTheJournalShowsItsTextAndMakesAMissingRowFirst)
{
    struct Opened {
        QString title, id, market, text;
    };
    std::vector<Opened> opened;
    globalStuff::DoDynNotesNBHook = [&](const QString &title, const QString &id, const QString &market,
                                        const QString &text) { opened.push_back({title, id, market, text}); };

    globalStuff::OpenJournal(); // no row yet
    EXPECT_EQ(journalRows(), 1);
    setJournalText(QStringLiteral("Sold half.\rKeep the rest."));
    globalStuff::OpenJournal();

    // Stops here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].title, QStringLiteral("Journal"));
    EXPECT_EQ(opened[0].id, QStringLiteral("00000000.000000"));
    EXPECT_EQ(opened[0].market, QStringLiteral("1"));
    EXPECT_EQ(opened[0].text, QString());
    EXPECT_EQ(opened[1].text, QStringLiteral("Sold half.\rKeep the rest."));
    EXPECT_EQ(journalRows(), 1);
}

TEST_F(JournalTest, EquityIdsAreTheMomentWithTwoDigitParts)
{
    // Shows the padding: month 1, day 5 and second 5 become 01, 05 and 05, and midnight stays
    // 0000.
    EXPECT_EQ(globalStuff::MakeEquityID(plat::Date(2008, 1, 5, 0, 0, 5)), QStringLiteral("20080105.000005"));
    EXPECT_EQ(globalStuff::MakeEquityID(plat::Date(2026, 12, 31, 23, 59, 58)), QStringLiteral("20261231.235958"));
    const QString id = globalStuff::MakeEquityID(plat::Date(2008, 1, 5, 0, 0, 5));
    // Eight digits of date, the point and six digits of time make 15.
    EXPECT_EQ(id.size(), 15);
    EXPECT_EQ(id.right(7), QStringLiteral(".000005"));
}

TEST_F(JournalTest, ANewIdStepsPastIdsAlreadyInUse)
{
    // The clock stands still, so only the stored ids can change the result.
    FixedClock clock(2008, 12, 31, 23, 59, 58);
    EXPECT_EQ(globalStuff::NewEquityID(), QStringLiteral("20081231.235958"));

    addEquity(QStringLiteral("20081231.235958"), QStringLiteral("A-T - First"));
    // Seconds 58 and 59 are taken, so the step has to carry through minute, hour, day, month and
    // year. Adding 1 to the digits would give .235960, which is no time of day.
    addEquity(QStringLiteral("20081231.235959"), QStringLiteral("B-T - Second"));
    // Two taken seconds: the next free one is in the new year.
    EXPECT_EQ(globalStuff::NewEquityID(), QStringLiteral("20090101.000000"));
}
