// Restore of the checked archive rows into the portfolio, through the
// archive window's Restore command.

#include "RestoreFixture.h"

#include <QGuiApplication>

namespace {

using namespace restoretest;

// Each test starts from three archived equities listed in the archive window, checks some rows,
// runs RestoreCheck and compares the portfolio, the stored months and the window afterwards. An
// equity whose id the portfolio already holds raises a question inside RestoreCheck, so its
// SheetAnswers must be queued before the call. One answer covers every checked row of that equity.
class RestoreRunTest : public RestoreTest {
protected:
    void SetUp() override
    {
        // The equities are written before archive() opens the window, so that its list shows them
        // and the tests can check them by symbol.
        RestoreTest::SetUp();
        threeEquities();
        archive();
    }
    // storedMonths gives "month/year days|ranges". The archived months have this day text and an
    // empty second part, hence the bare bar at the end of the expected strings.
    static QString dayString() { return QStringLiteral("/01 1.00*100"); }
};

// DEF is expanded and XYZ is not, so XYZ's month has no row of its own in the list. It must come
// back all the same, which means the months are read from the archive and not from the visible
// rows.
TEST_F(RestoreRunTest, CheckedEquitiesComeBackWholeWhetherOpenedOrNot)
{
    // XYZ's archived record with all of its fields.
    globalStuff::aDb->SqlExecute(
        QStringLiteral("update aEquity set HighA = ?, LowA = ?, TargA = ?, DivdA = ?, BuyA = ?, NoteA = ?, PerfA = ? "
                       "where equityIDA = ?"),
        {"12.5", "8.25", "15.00y", "0.40", "1234.50", "Archived note", "7", xyz});
    expand(QStringLiteral("DEF-T"));
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("XYZ-N"));
    archive()->st2->setText(QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB"));
    const QStringList before = rows();
    const QStringList archiveBefore = archived();

    // No answers are queued: neither id is in the portfolio, so the restore has nothing to ask.
    SheetAnswers sheets({});
    archive()->RestoreCheck();

    EXPECT_TRUE(sheets.shown().isEmpty());
    // XYZ's archived performance "7" starts with no sector letter and is stored as "z7". DEF's
    // starts with "a" and comes back unchanged.
    EXPECT_EQ(portfolio(), (QStringList{def + "|DEF-T - Def Co|aOutPerform6||",
                                        xyz + "|XYZ-N - Other Inc|z7|12.5|Archived note"}));
    auto x = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {xyz});
    EXPECT_EQ(x->field(QStringLiteral("LowDB")), QStringLiteral("8.25"));
    EXPECT_EQ(x->field(QStringLiteral("TargDB")), QStringLiteral("15.00y"));
    EXPECT_EQ(x->field(QStringLiteral("DivdDB")), QStringLiteral("0.40"));
    EXPECT_EQ(x->field(QStringLiteral("BuyDB")), QStringLiteral("1234.50"));
    EXPECT_EQ(storedMonths(def), (QStringList{"12/2006 " + dayString() + "|", "1/2007 " + dayString() + "|"}));
    EXPECT_EQ(storedMonths(xyz), QStringList{"5/2008 " + dayString() + "|"});

    // The window as it was: checks, rows, archive, status text centred.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(archived(), archiveBefore);
    EXPECT_EQ(archive()->st2->text(), QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB"));
    EXPECT_TRUE(archive()->st2->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(archive()->pbA->isHidden());
    // The maximum is the number of checked rows, here two, and both were restored.
    EXPECT_EQ(archive()->pbA->maximum(), 2);
    EXPECT_EQ(archive()->pbA->value(), 2);
    EXPECT_TRUE(archive()->ContinueID.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The equity list shows the restored equities at once.
    EXPECT_TRUE(listedIds().contains(def));
    EXPECT_TRUE(listedIds().contains(xyz));
}

// A month row alone is checked. Its equity row is added because the month needs one to belong to,
// but December 2006, archived and unchecked, stays out.
TEST_F(RestoreRunTest, AMonthOfAnEquityThePortfolioLacksBringsTheEquityWithIt)
{
    expand(QStringLiteral("DEF-T"));
    check(QStringLiteral("January  2007"));
    archive()->RestoreCheck();
    EXPECT_EQ(portfolio(), QStringList{def + "|DEF-T - Def Co|aOutPerform6||"});
    EXPECT_EQ(storedMonths(def), QStringList{"1/2007 " + dayString() + "|"});
}

TEST_F(RestoreRunTest, OverwriteKeepsTheEquityAndReplacesOnlyItsArchivedMonthsWhole)
{
    // The stored description and performance differ from the archived ones, so a restore that
    // rewrote the equity row would show in the comparison below.
    addStored({QStringLiteral("DEF-T - Def Co renamed"), def, QStringLiteral("c5")});
    // January is in both places, with two days here and one in the archive. A merge of the two
    // would leave day 02 or the old range behind.
    addStoredMonth(def, 1, 2007, QStringLiteral("/01 5.00*1/02 6.00*2"), QStringLiteral("/01 4.00-6.00"));
    addStoredMonth(def, 2, 2007, QStringLiteral("/01 7.00*3"), QStringLiteral("/01 6.00-8.00"));
    const QString other = QStringLiteral("20100101.000001");
    addStored({QStringLiteral("GHI - Other"), other, QStringLiteral("a1")});
    addStoredMonth(other, 1, 2007, QStringLiteral("/05 1.00*1"), QString());
    check(QStringLiteral("DEF-T"));

    // The first button chooses to overwrite: the id stays, and the months go under the existing
    // equity.
    SheetAnswers sheets({button(0)});
    archive()->RestoreCheck();

    EXPECT_EQ(sheets.titles(), QStringList{"Old Record Warning for Symbol: DEF-T"});
    EXPECT_EQ(portfolio(), (QStringList{def + "|DEF-T - Def Co renamed|c5|9.99|my own note",
                                        other + "|GHI - Other|a1|9.99|my own note"}));
    // January ends with exactly the archived strings; February, which the
    // archive lacks, and the other equity's months are as they were.
    EXPECT_EQ(storedMonths(def), (QStringList{"12/2006 " + dayString() + "|", "1/2007 " + dayString() + "|",
                                              "2/2007 /01 7.00*3|/01 6.00-8.00"}));
    EXPECT_EQ(storedMonths(other), QStringList{"1/2007 /05 1.00*1|"});
}

TEST_F(RestoreRunTest, CreateNewRecordTwiceWithinASecondGivesTwoEquities)
{
    addStored({QStringLiteral("DEF-T - Def Co"), def, QStringLiteral("aOutPerform6")});
    addStored({QStringLiteral("XYZ-N - Other Inc"), xyz, QStringLiteral("bNot Rated7")});
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("XYZ-N"));

    // The first question is answered with the second button and the next with Return. Both must
    // create a new record, so Return has the same effect as that button.
    SheetAnswers sheets({button(1), key(Qt::Key_Return)});
    archive()->RestoreCheck();

    EXPECT_EQ(sheets.shown().size(), 2);
    // The clock stands still: the second new id is the next second.
    EXPECT_EQ(storedMonths(now), (QStringList{"12/2006 " + dayString() + "|", "1/2007 " + dayString() + "|"}));
    EXPECT_EQ(storedMonths(QStringLiteral("20240612.103001")), QStringList{"5/2008 " + dayString() + "|"});
    EXPECT_EQ(portfolio().size(), 4);
    // The months went to the new id, and the equity that was already there gained none.
    EXPECT_TRUE(storedMonths(def).isEmpty());
}

// The equity row brings both months, and the January row then restores one of them again. The
// answer given for the first row must hold for the second, and January must not be stored twice.
TEST_F(RestoreRunTest, RowsOfOneEquityAreAskedAboutOnce)
{
    addStored({QStringLiteral("DEF-T - Def Co"), def, QStringLiteral("aOutPerform6")});
    expand(QStringLiteral("DEF-T"));
    // Equity and month rows both checked (the single-record check allows it).
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("January  2007"));

    SheetAnswers sheets({button(0)});
    archive()->RestoreCheck();

    EXPECT_EQ(sheets.shown().size(), 1);
    EXPECT_EQ(storedMonths(def).size(), 2);
    // Both rows count as done, although the second added no further month.
    EXPECT_EQ(archive()->pbA->value(), 2);
}

TEST_F(RestoreRunTest, ACancelledEquityStaysCancelledAndTheNextOneIsRestored)
{
    addStored({QStringLiteral("DEF-T - Def Co"), def, QStringLiteral("aOutPerform6")});
    expand(QStringLiteral("DEF-T"));
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("December  2006"));
    check(QStringLiteral("January  2007"));
    check(QStringLiteral("XYZ-N"));

    // A single answer is queued for four checked rows. Esc on DEF's question cancels that equity
    // and not the run.
    SheetAnswers sheets({key(Qt::Key_Escape)});
    archive()->RestoreCheck();

    // One question for DEF; its month rows are skipped without another.
    EXPECT_EQ(sheets.titles(), QStringList{"Old Record Warning for Symbol: DEF-T"});
    EXPECT_TRUE(storedMonths(def).isEmpty());
    EXPECT_EQ(storedMonths(xyz), QStringList{"5/2008 " + dayString() + "|"});
    EXPECT_EQ(archive()->pbA->maximum(), 4);
    // XYZ's row alone moves the bar: the cancelled DEF row and its two skipped months leave it at
    // 1 of 4.
    EXPECT_EQ(archive()->pbA->value(), 1);
    // XYZ came last-but-restored; the list is reloaded all the same.
    EXPECT_TRUE(listedIds().contains(xyz));
}

// Each equity is restored as a unit. A failure undoes the equity in progress, keeps those finished
// before it and leaves the later ones untouched.
TEST_F(RestoreRunTest, AnEquityRefusedMidWayIsWhollyAbsentAndTheRunStops)
{
    check(QStringLiteral("ABC-N"));
    check(QStringLiteral("DEF-T"));
    check(QStringLiteral("XYZ-N"));
    // DEF's second month is refused, after its equity row and first month.
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON price WHEN NEW.MonthDB = 1 AND NEW.YearDB = 2007 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    archive()->RestoreCheck();

    // ABC was complete before the failure and stays. DEF's equity row had been accepted and is
    // gone again.
    EXPECT_EQ(portfolio(), QStringList{abc + "|ABC-N - Abc Corp|aOutPerform4||"});
    EXPECT_TRUE(storedMonths(def).isEmpty());
    EXPECT_TRUE(storedMonths(xyz).isEmpty());
    // One box reports the stop. XYZ, which was not reached, gets no message of its own.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Brackwell\rRestore Stopped\r\rDEF-T - Def Co was not restored: ")));
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("disk full")));
    // The window is back to its ordinary state and the list shows ABC.
    EXPECT_TRUE(archive()->pbA->isHidden());
    EXPECT_TRUE(listedIds().contains(abc));
}

TEST_F(RestoreRunTest, AnIdWithoutItsArchivedEquityRestoresNothing)
{
    expand(QStringLiteral("DEF-T"));
    check(QStringLiteral("January  2007"));
    // The equity row goes after the list was filled, so the checked month still shows in the
    // window. The restore must look the equity up again, and without it store no month that would
    // belong to nothing.
    globalStuff::aDb->SqlExecute(QStringLiteral("delete from aEquity where equityIDA = ?"), {def});
    archive()->RestoreCheck();
    EXPECT_TRUE(portfolio().isEmpty());
    EXPECT_TRUE(storedMonths(def).isEmpty());
}

TEST_F(RestoreRunTest, ACommandOrCloseAskedDuringTheQuestionWaitsOrDoesNothing)
{
    addStored({QStringLiteral("DEF-T - Def Co"), def, QStringLiteral("aOutPerform6")});
    check(QStringLiteral("DEF-T"));
    // The window is deleted when it closes; the QPointer then turns null, which lets the answer
    // below test that it is still there.
    QPointer<ArchiveWindow> window = archive();
    const QStringList archiveBefore = archived();
    // This runs while RestoreCheck is waiting for its answer. The removal must be dropped without
    // a message, and the close put off until the restore has finished with the window. The click
    // at the end is what lets the restore go on.
    SheetAnswers sheets({[&](WaitSheet *s) {
        window->RemoveCheck();
        window->close();
        EXPECT_FALSE(window.isNull());
        EXPECT_TRUE(ArchiveWindow::exists());
        QTest::mouseClick(s->pbw[0], Qt::LeftButton);
    }});
    window->RestoreCheck();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(storedMonths(def).size(), 2);
    // The close came once the restore had ended.
    EXPECT_FALSE(ArchiveWindow::exists());
    EXPECT_EQ(globalStuff::aDb, nullptr);
    // Closing the window released the archive, so it is opened again before its rows can be
    // compared.
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    EXPECT_EQ(archived(), archiveBefore);
}

TEST_F(RestoreRunTest, ARecordCommandAskedDuringTheToolbarsPauseDoesNothing)
{
    check(QStringLiteral("DEF-T"));
    QPointer<ArchiveWindow> window = archive();
    const QStringList archiveBefore = archived();
    // The first event the toolbar's pause lets through asks for a removal.
    bool asked = false;
    // A zero timer fires as soon as events are processed, which first happens inside the toolbar's
    // pause.
    QTimer::singleShot(0, window, [&] {
        asked = true;
        window->RemoveCheck();
    });
    // The toolbar's own handler is called, not RestoreCheck, because the pause belongs to the
    // handler.
    window->TBArchive1_Action(window->TBArchive1->TA3);
    // Without this the test would also pass if the removal had never been asked for.
    ASSERT_TRUE(asked);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The restore ran; the removal asked during its pause did not.
    EXPECT_EQ(storedMonths(def).size(), 2);
    EXPECT_EQ(archived(), archiveBefore);
}

} // namespace
