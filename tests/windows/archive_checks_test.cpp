// The archive list's checks and expansion commands, and the toolbar state
// that follows the list.

#include "ArchiveFixture.h"

#include "platform/system/Timer.h"

#include <QElapsedTimer>

using namespace archivetest;

namespace {

// Runs the archive window's check and expansion commands over a small written archive and compares
// the list, the message boxes and the toolbar with expected strings. The fixture turns the list's
// checks into a pattern and back, so a table row can state the list before and after a command.
// Further tests cover an empty list, the toolbar state by itself and the pause inside buttonSet.
// Message texts in the tables leave out this common heading, which is put in front when they are
// compared.
const QString kMissing = QStringLiteral("Brackwell\rMissing Information:\r\r");

// Collapsed, the list has three rows. With DEF expanded it has five: ABC2 at 0, DEF at 1, its
// months at 2 and 3, XYZ at 4. The month of XYZ stays hidden in these tests.
class ArchiveChecksTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // ABC2 ends in a digit but is an equity; DEF has two months.
        writeArchive({{QStringLiteral("ABC2"), QStringLiteral("20080105.143005"), QStringLiteral("a4"), {}},
                      {QStringLiteral("DEF"), QStringLiteral("20080304.101010"), QStringLiteral("a6"),
                       {{12, 2006}, {1, 2007}}},
                      {QStringLiteral("XYZ"), QStringLiteral("20090312.101010"), QStringLiteral("a7"), {{5, 2008}}}});
    }
    // "1" for each checked row, "0" for the others; "|" before a month row.
    static QString checks()
    {
        QString s;
        // With DEF expanded and only its first month checked this gives "00|1|00": the bar
        // precedes the month's own digit and is no row of its own.
        for (int r = 0; r < list().ListCount(); ++r)
            s += QString(archiverows::IsMonthRow(list(), r) ? "|" : "")
                + (archiverows::IsChecked(list(), r) ? '1' : '0');
        return s;
    }
    // The pattern needs one digit for each row shown at that moment, so any expansion has to come
    // first.
    static void setChecks(const QString &pattern)
    {
        // Counts rows, not characters: a bar is skipped without moving to the next row.
        int r = 0;
        for (QChar c : pattern)
            if (c != '|')
                archiverows::SetChecked(list(), r++, c == '1');
    }
};

TEST_F(ArchiveChecksTest, TheCheckCommandsAsATable)
{
    enum Op { SelectAll, SelectIDV, Click, ExpandCollapse };
    const struct {
        const char *what;
        bool expandDef;
        QString title;
        // Spaces are only for reading and are removed before use; "0 1|0|0 0" checks DEF alone
        // among five rows.
        QString before;
        // Row index in the list as expanded for the case, so 2 is DEF's first month when expandDef
        // is set; -1 highlights nothing.
        int highlighted;
        Op op;
        QString after;
        bool checkOn;
        QString message;
    } cases[] = {
        {"select all with none checked: every equity", true, "Archive Utility", "0 0|0|0 0", 0, SelectAll,
         "1 1|0|0 1", true, {}},
        {"select all with a month checked: all cleared", true, "Archive Utility", "0 0|1|0 0", 0, SelectAll,
         "0 0|0|0 0", false, {}},
        {"select all under the empty title clears; CheckOn false", false,
         "Archive Utility - No archived records found", "1 0 1", 0, SelectAll, "0 0 0", false, {}},
        {"select one on a month of a checked equity keeps both", true, "Archive Utility", "0 1|0|0 0", 2,
         SelectIDV, "0 1|1|0 0", true, {}},
        {"select one with nothing highlighted", false, "Archive Utility", "0 1 0", -1, SelectIDV, "0 1 0", true,
         "Please select (highlight) an archived record before attemtping to check it."},
        {"a click on a month clears its equity only", true, "Archive Utility", "1 1|1|0 1", 2, Click,
         "1 0|1|0 1", true, {}},
        {"a click on an equity clears its shown months only", true, "Archive Utility", "0 1|1|1 0", 1, Click,
         "0 1|0|0 0", true, {}},
        {"a click on the equity ending in a digit is an equity's", false, "Archive Utility", "1 1 0", 0, Click,
         "1 1 0", true, {}},
        {"expand and collapse from a month collapses its equity", true, "Archive Utility", "0 0|1|1 0", 3,
         ExpandCollapse, "0 0 0", false, {}},
        {"expand and collapse opens a highlighted equity", false, "Archive Utility", "0 0 0", 1, ExpandCollapse,
         "0 0|0|0 0", false, {}},
        {"expand and collapse with rows but no highlight: nothing", false, "Archive Utility", "0 0 0", -1,
         ExpandCollapse, "0 0 0", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveWindow *a = archive();
        // Reloading gives each case the full list again, whatever the case before left checked or
        // expanded.
        a->LoadArchives();
        if (c.expandDef)
            list().setExpanded(1, true);
        a->setWindowTitle(c.title);
        setChecks(QString(c.before).remove(' '));
        list().setListIndex(c.highlighted);
        // Cleared after the preparation, so that only boxes from the command itself are compared.
        boxes.clear();
        switch (c.op) {
        case SelectAll:
            a->SelectAll();
            break;
        case SelectIDV:
            a->SelectIDV();
            break;
        case Click:
            a->ArchClick(c.highlighted);
            break;
        case ExpandCollapse:
            a->ExpandCollapse();
            break;
        }
        EXPECT_EQ(checks(), QString(c.after).remove(' '));
        EXPECT_EQ(a->CheckOn(), c.checkOn);
        EXPECT_EQ(boxes.last(), c.message.isEmpty() ? QString() : kMissing + c.message);
        // The first four toolbar items follow CheckOn, while the last three stay enabled as long
        // as the window is not busy.
        if (c.op == SelectAll || c.op == SelectIDV) {
            EXPECT_EQ(items(), c.checkOn ? QStringLiteral("1111 111") : QStringLiteral("0000 111"));
        }
    }
}

TEST_F(ArchiveChecksTest, OnAnEmptyListNothingIsCheckedAndTheCommandsSaySo)
{
    writeArchive({});
    ArchiveWindow *a = archive();
    EXPECT_FALSE(a->CheckOn());
    EXPECT_FALSE(a->SelectOn());
    a->SelectAll();
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // SelectAll left no box, so the two texts expected below come from these two calls, in this
    // order.
    a->SelectIDV();
    a->ExpandCollapse();
    EXPECT_EQ(boxes.texts(),
              (QStringList{kMissing + "Please select (highlight) an archived record before attemtping to check it.",
                           kMissing + "There are no rows to expand or collapse."}));
    // Expand and collapse twice on an equity without months.
    MyADB &db = *globalStuff::aDb;
    // Only an equity record is added, with no month records, so expanding it has nothing to show.
    db.aEq->SetBlank();
    db.aEq->aDescript->setString(QStringLiteral("ABC"));
    db.aEq->aequityID->setString(QStringLiteral("20080105.143005"));
    db.aEq->AddRecord();
    db.Flush();
    a->LoadArchives();
    // No row is highlighted here by hand. Since the command does nothing without a highlight, the
    // load itself must leave one on the single row.
    a->ExpandCollapse();
    EXPECT_TRUE(list().Expanded(0));
    // The expanded flag is set although no row was added; the second call goes by that flag and
    // collapses the equity again.
    EXPECT_EQ(list().ListCount(), 1);
    a->ExpandCollapse();
    EXPECT_FALSE(list().Expanded(0));
}

// Busy wins over everything and disables all seven items. Otherwise the last three are enabled,
// and the first four also need enable, a checked row and a title that does not report an empty
// archive.
TEST_F(ArchiveChecksTest, ButtonSetStates)
{
    const struct {
        bool busy;
        bool enable;
        bool rows;
        // Applies to row 1, and has no effect when rows is false, because the list is then
        // emptied.
        bool checked;
        const char *title;
        QString items;
    } cases[] = {
        {true, true, true, true, "Archive Utility", "0000 000"},
        {true, false, true, true, "Archive Utility", "0000 000"},
        {false, false, true, true, "Archive Utility", "0000 111"},
        {false, true, false, false, "Archive Utility", "0000 111"},
        {false, true, true, false, "Archive Utility", "0000 111"},
        {false, true, true, true, "Archive Utility", "1111 111"},
        {false, true, true, true, "Archive Utility - No archived records found", "0000 111"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.busy << c.enable << c.rows << c.checked << c.title);
        ArchiveWindow *a = archive();
        a->LoadArchives();
        if (!c.rows)
            list().DeleteAllRows();
        else
            archiverows::SetChecked(list(), 1, c.checked);
        a->setWindowTitle(QString::fromLatin1(c.title));
        // A visible pbA is what buttonSet takes as busy, so it is set before the call and hidden
        // again after the checks.
        a->pbA->setVisible(c.busy);
        a->buttonSet(c.enable);
        EXPECT_EQ(items(), c.items);
        EXPECT_TRUE(bar().ToolItem1->isEnabled());
        a->pbA->hide();
    }
}

TEST_F(ArchiveChecksTest, ButtonSetPausesAFifthOfASecondWithEventsRunning)
{
    ArchiveWindow *a = archive();
    // Full scale makes the pause last its real 200 ms; a smaller scale would shorten it below the
    // limit checked.
    plat::Timer::setScale(1.0);
    bool ran = false;
    // Due after 20 ms, well within the pause, and it can fire only if buttonSet processes events
    // while it waits.
    QTimer::singleShot(20, [&ran] { ran = true; });
    QElapsedTimer took;
    took.start();
    a->buttonSet(true);
    // The pause under test: a call without it returns within a millisecond
    // and runs no timer, so only a stall of the whole pause inside a call
    // that runs events could pass these checks.
    EXPECT_GE(took.elapsed(), 195);
    EXPECT_TRUE(ran);
}

} // namespace
