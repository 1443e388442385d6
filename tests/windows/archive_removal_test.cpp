// Removal of the checked rows from the archive, the three record commands'
// guards, and Restore and Remove.

#include "RestoreFixture.h"

namespace {

using namespace restoretest;

// Runs the window's remove, restore, and restore-and-remove commands on checked rows and compares
// the archive, the portfolio, the list and the message boxes afterwards. SetUp writes ABC without
// months, DEF with December 2006 and January 2007, and XYZ with May 2008, and only then opens the
// window. Refusals come from SQLite triggers that make one kind of statement fail.
// Restore-and-remove copies into the portfolio first and takes out of the archive only what
// arrived there, so a refusal or a cancel at either stage leaves the record in the archive.
class RemovalTest : public RestoreTest {
protected:
    void SetUp() override
    {
        RestoreTest::SetUp();
        threeEquities();
        archive();
    }
};

TEST_F(RemovalTest, WithNothingCheckedEachCommandSaysSoAndChangesNothing)
{
    struct Case {
        void (ArchiveWindow::*command)();
        const char *sentence;
    };
    const Case cases[] = {
        {&ArchiveWindow::RestoreCheck, "There are no records selected (checked) to be restored to Brackwell."},
        {&ArchiveWindow::RemoveCheck, "There are no records selected (checked) to be removed from the Archive."},
        {&ArchiveWindow::RemoveRestoreCheck,
         "There are no records selected (checked) to be restored to Brackwell and removed from the Archive."},
    };
    // DEF stands open so that a needless refill would show: it would close DEF and take its two
    // month rows out of rows().
    expand(QStringLiteral("DEF-T"));
    const QStringList before = rows();
    const QStringList archiveBefore = archived();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence);
        boxes.clear();
        (archive()->*c.command)();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Brackwell\rMissing Information\r\r")
                                             + QString::fromLatin1(c.sentence)});
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(archived(), archiveBefore);
        EXPECT_TRUE(portfolio().isEmpty());
    }
}

TEST_F(RemovalTest, MixedRowsAreRemovedTopDownInOnePass)
{
    // ABC gets a month whose number names no month: its row reads "13".
    globalStuff::aDb->SqlExecute(QStringLiteral("insert into aPrice (MonthA, YearA, priceIDA) values (13, 2008, ?)"),
                                 {abc});
    // The month was added after SetUp opened the window, and opening ABC has to bring it in all
    // the same.
    expand(QStringLiteral("ABC-N"));
    expand(QStringLiteral("DEF-T"));
    expand(QStringLiteral("XYZ-N"));
    check(QStringLiteral("13  2008"));
    // DEF whole, and one of its months the same pass has removed already.
    check(QStringLiteral("DEF-T"));
    // Presses do not leave this pair checked, since a press on a month clears its equity and the
    // other way round. The removal has to cope with it even so.
    check(QStringLiteral("January  2007"));
    check(QStringLiteral("May  2008"));

    archive()->RemoveCheck();

    // XYZ loses its only month but stays as an equity, because just the month was checked. ABC's
    // month 13 stays too, although its row was checked, and no box appears for it.
    EXPECT_EQ(archived(), (QStringList{abc + ": 13/2008", xyz + ":"}));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Listed afresh: closed, unchecked, the first row highlighted.
    EXPECT_EQ(rows(), (QStringList{archiverows::EquityText("ABC-N - Abc Corp", abc) + '|' + abc + "|4",
                                   archiverows::EquityText("XYZ-N - Other Inc", xyz) + '|' + xyz + "|7"}));
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(archive()->windowTitle(), QStringLiteral("Archive Utility"));
}

TEST_F(RemovalTest, RemovingTheLastEquityEmptiesTheList)
{
    // No equity is opened here, so the months of DEF and XYZ have to go with their equities
    // without having been shown.
    for (const char *e : {"ABC-N", "DEF-T", "XYZ-N"})
        check(QString::fromLatin1(e));
    archive()->RemoveCheck();
    EXPECT_TRUE(archived().isEmpty());
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(archive()->windowTitle(), QStringLiteral("Archive Utility - No archived records found"));
}

TEST_F(RemovalTest, RestoreAndRemoveTakesOutOnlyWhatWasRestored)
{
    // The portfolio already holds DEF under the same id, so restoring its month brings up a
    // warning sheet, which button 2 cancels. XYZ has no match there and is restored without a
    // sheet, hence the single sheet below.
    addStored({QStringLiteral("DEF-T - Def Co"), def, QStringLiteral("aOutPerform6")});
    expand(QStringLiteral("DEF-T"));
    check(QStringLiteral("December  2006"));
    check(QStringLiteral("XYZ-N"));

    SheetAnswers sheets({button(2)});
    archive()->RemoveRestoreCheck();

    EXPECT_EQ(sheets.shown().size(), 1);
    EXPECT_EQ(storedMonths(xyz), QStringList{"5/2008 /01 1.00*100|"});
    EXPECT_TRUE(storedMonths(def).isEmpty());
    EXPECT_EQ(archived(), (QStringList{abc + ":", def + ": 12/2006 1/2007"}));
    // The cancelled month stays, shown and checked.
    EXPECT_EQ(rows(), (QStringList{archiverows::EquityText("ABC-N - Abc Corp", abc) + '|' + abc + "|4",
                                   archiverows::EquityText("DEF-T - Def Co", def) + '|' + def + "|6",
                                   archiverows::MonthText(12, 2006) + '|' + def + "|+",
                                   archiverows::MonthText(1, 2007) + '|' + def + '|'}));
}

TEST_F(RemovalTest, ARefusedRemovalLeavesTheArchiveAndThePortfolio)
{
    check(QStringLiteral("XYZ-N"));
    // RAISE(ABORT) undoes only the statement that fails. Deletions made by earlier statements come
    // back only if the command rolls its whole removal back.
    globalStuff::aDb->SqlExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON aPrice BEGIN SELECT RAISE(ABORT, 'read-only'); END"));
    const QStringList archiveBefore = archived();
    const QStringList before = rows();

    archive()->RemoveRestoreCheck();

    // The restore ran before the refused removal and is not undone with it, so XYZ now stands in
    // both databases.
    EXPECT_EQ(storedMonths(xyz), QStringList{"5/2008 /01 1.00*100|"});
    // The equity's own deletion, made before its months', is undone too.
    EXPECT_EQ(archived(), archiveBefore);
    // The rows were read after the check, so this also holds XYZ to staying checked, ready for
    // another try.
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.last().startsWith(
        QStringLiteral("Brackwell\rNothing Removed\r\rNo record was removed from the Archive: ")));
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("read-only")));
}

TEST_F(RemovalTest, ARefusedRestoreKeepsItsEquityInTheArchive)
{
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("XYZ-N"));
    // The condition refuses XYZ's id alone, so one run shows both outcomes: DEF is restored and
    // leaves the archive, while XYZ stays there, still checked, with one box for the refusal.
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON equity WHEN NEW.equityIDDB = '20090312.101010' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    archive()->RemoveRestoreCheck();

    EXPECT_EQ(storedMonths(def).size(), 2);
    EXPECT_TRUE(storedMonths(xyz).isEmpty());
    EXPECT_EQ(archived(), (QStringList{abc + ":", xyz + ": 5/2008"}));
    EXPECT_EQ(rows(), (QStringList{archiverows::EquityText("ABC-N - Abc Corp", abc) + '|' + abc + "|4",
                                   archiverows::EquityText("XYZ-N - Other Inc", xyz) + '|' + xyz + "|7+"}));
    EXPECT_EQ(boxes.texts().size(), 1);
}

} // namespace
