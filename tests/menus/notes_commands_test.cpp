// The Notes menu: the note of the equity in front from every window, the
// NotePad's own stamp, save and remove, copy and paste with the clipboard,
// and closing the NotePad through its own warning.

#include "WindowCommandFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/TextArea.h"
#include "store/journal.h"
#include "support/FixedClock.h"

#include <QClipboard>
#include <QTextCursor>

// Runs the Notes commands, index 0 to 7, through App::_noteM_Action, the menu item or a key, and
// reads the outcome back from the NotePad. tabs() flattens the open note tabs to "label=text", so
// one comparison covers which tabs exist, their order and their text; it asks exists() first and
// gives an empty list when there is no NotePad. strip() and editor() go straight to instance(), so
// the tests call them after a note has been opened. The window in front decides whose note command
// 1 opens, which is why most tests set it before the command.
class NotesCommandTest : public WindowCommandTest {
protected:
    static NoteBookHeader &strip() { return *NotePadWin::instance()->nb->NBHeader(); }
    // Label and note text of every open note tab.
    static QStringList tabs()
    {
        QStringList out;
        if (!NotePadWin::exists())
            return out;
        for (const auto &tab : strip().tabList)
            out << tab->label + QLatin1Char('=') + tab->labelEditField.trimmed();
        return out;
    }
    static plat::TextArea &editor() { return *NotePadWin::instance()->nbEditField; }
    // The first setPosition drops the anchor at from and the second drags only the cursor, so from
    // equal to to leaves an empty selection. textCursor() hands out a copy; without setTextCursor
    // the editor would not see the change.
    static void select(int from, int to)
    {
        QTextCursor c = editor().textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        editor().setTextCursor(c);
    }
};

TEST_F(NotesCommandTest, OpenARecordsNoteFromTheMainWindowReadsTheStoredNote)
{
    portfolio();
    // Changed since the lists were loaded: the command reads it now.
    storeNote(kAbx, QStringLiteral("gold and silver"));
    // These row numbers are known only once the update list has been shown. The case table
    // captures them by reference, so row() must be called after they are filled in.
    int yet = -1, section = -1, index = -1;
    const struct {
        const char *what;
        int tab;
        std::function<int()> row;
        QStringList after;
    } cases[] = {
        {"equity row", 0, [] { return 1; }, {"ABX=gold and silver"}},
        {"no equity row", 0, [] { return -1; }, {}},
        {"update row", 1, [&] { return fetchRowOf(kBp); }, {"BP=sell"}},
        {"row still to be fetched", 1, [&] { return yet; }, {}},
        {"section row", 1, [&] { return section; }, {}},
        {"index row", 1, [&] { return index; }, {}},
        {"no update row", 1, [] { return -1; }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a NotePad, otherwise the tab opened by the case before would
        // still be listed.
        NotePadWin::destroyInstance();
        // Runs once, at the first case on the update tab. The SU row is given placeholder text, so
        // it is an equity's row that must still open no note.
        if (c.tab == 1 && yet < 0) {
            showTab(1);
            yet = fetchRowOf(kSu);
            w->fetchLB->setCell(yet, FetchCell::Text, QStringLiteral("SU - Suncor (yet to be fetched)"));
            section = sectionRow(QStringLiteral("Exchange Indices..."));
            index = indexRow(QStringLiteral(" FTSE 100 Index (London)"));
        }
        showTab(c.tab);
        (c.tab == 0 ? w->equityLB : w->fetchLB)->setListIndex(c.row());
        key(Qt::Key_N);
        EXPECT_EQ(tabs(), c.after);
        // The second run skips the key. It returns true even for the rows that open nothing, so
        // the result says nothing about whether a note was opened.
        EXPECT_TRUE(App::_noteM_Action(1));
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(NotesCommandTest, FromTheUpdateListAnOpenNotePadComesForward)
{
    portfolio();
    // One tab is open beforehand, with an empty note. The command must add BHP as the second tab
    // and make it the active one, index 1, instead of replacing ABX.
    globalStuff::DoDynNotesNB(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("0"), QString());
    ASSERT_TRUE(globalStuff::notewinopen);
    showTab(1);
    w->fetchLB->setListIndex(fetchRowOf(kBhp));
    front(w, menus::front::Main);
    ASSERT_TRUE(App::_noteM_Action(1));
    EXPECT_EQ(tabs(), (QStringList{"ABX=", "BHP="}));
    EXPECT_EQ(strip().hdrActiveTab, 1);
    EXPECT_TRUE(NotePadWin::instance()->isVisible());
    // Activation is reported later by the window system, so the test waits for it, up to a second.
    EXPECT_TRUE(QTest::qWaitForWindowActive(NotePadWin::instance(), 1000));
}

TEST_F(NotesCommandTest, TheTableAndChartWindowsOpenTheirEquitysNote)
{
    portfolio();
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QStringLiteral("y"));
    // Saved elsewhere after the table opened: the tab is refreshed first.
    storeNote(kBp, QStringLiteral("sold"));
    front(TableWindow::instance(), menus::front::Table);
    ASSERT_TRUE(App::_noteM_Action(1));
    EXPECT_EQ(tabs(), QStringList{"BP=sold"});
    EXPECT_EQ(TableWindow::instance()->tp->Header->tabList.at(0)->labelNote, QStringLiteral("sold"));

    // The chart's equity, whatever the main window has selected.
    w->equityLB->setListIndex(1);
    // The chart's equity is read from this list. The id in the second entry finds the note, and
    // "2" in the third becomes the tab's labelMkt. The star and the company name do not reach the
    // label, which is plain "IBM".
    globalStuff::graphinfo = QStringList{"*IBM - Intl Business", kIbm, "2", "", "2007"};
    // No chart window is built here; the number alone stands for one in front.
    globalStuff::focuswindow = menus::front::Chart;
    storeNote(kIbm, QStringLiteral("big blue"));
    ASSERT_TRUE(App::_noteM_Action(1));
    EXPECT_EQ(tabs(), (QStringList{"BP=sold", "IBM=big blue"}));
    EXPECT_EQ(strip().tabList.last()->labelMkt, QStringLiteral("2"));

    // No equity in the other windows, the NotePad itself among them.
    for (menus::front::Number other :
         {menus::front::NotePad, menus::front::Archive, menus::front::PriceEntry, menus::front::Unnumbered}) {
        globalStuff::focuswindow = other;
        EXPECT_TRUE(App::_noteM_Action(1));
    }
    EXPECT_EQ(tabs().size(), 2);
    // An index outside the menu does nothing either.
    EXPECT_TRUE(App::_noteM_Action(8));
    EXPECT_TRUE(App::_noteM_Action(-1));
    EXPECT_EQ(tabs().size(), 2);
}

TEST_F(NotesCommandTest, StampSaveAndRemoveAreTheNotePadsButtons)
{
    // The stamp is made from the current day, so the clock is fixed before the first command to
    // make "Jan 1, 2010..." predictable.
    FixedClock stampDay(2010, 1, 1, 15, 30);
    portfolio();
    // Without a NotePad the commands make none.
    for (int i = 2; i <= 7; ++i)
        EXPECT_TRUE(App::_noteM_Action(i));
    EXPECT_FALSE(NotePadWin::exists());

    globalStuff::DoDynNotesNB(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("0"), QStringLiteral("gold"));
    globalStuff::DoDynNotesNB(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("7"), QStringLiteral("sell"));
    front(NotePadWin::instance(), menus::front::NotePad);
    // Covers the four letters of "sell". The stamp takes the place of the selection, which is why
    // the note saved below is the stamp alone.
    select(0, 4);
    ASSERT_TRUE(choose(menus::noteM(2)));
    EXPECT_TRUE(editor().text().startsWith(QStringLiteral("Jan 1, 2010...")));
    ASSERT_TRUE(choose(menus::noteM(3)));
    EXPECT_EQ(globalStuff::GetDynNote(kBp), QStringLiteral("Jan 1, 2010..."));
    // Saving also clears the tab's changed mark, the one a paste sets.
    EXPECT_FALSE(strip().tabList.last()->labeltextchanged);
    ASSERT_TRUE(choose(menus::noteM(4)));
    EXPECT_EQ(tabs(), QStringList{"ABX=gold"});
    // The last tab's removal closes the NotePad.
    ASSERT_TRUE(App::_noteM_Action(4));
    // Lets events still queued by the closing run before the window is looked at. Gone and merely
    // hidden both pass, and exists() is asked first so that instance() is not called without a
    // NotePad.
    QApplication::processEvents();
    EXPECT_FALSE(NotePadWin::exists() && NotePadWin::instance()->isVisible());
}

TEST_F(NotesCommandTest, CopyTakesAnyNonEmptySelectionAndPasteFollowsIt)
{
    portfolio();
    globalStuff::DoDynNotesNB(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("0"), QString());
    front(NotePadWin::instance(), menus::front::NotePad);
    QClipboard *clip = QApplication::clipboard();
    editor().setText(QStringLiteral("abc  def"));

    // A known text on the clipboard shows whether the empty selection overwrote it.
    clip->setText(QStringLiteral("kept"));
    select(1, 1);
    ASSERT_TRUE(App::_noteM_Action(5));
    EXPECT_EQ(clip->text(), QStringLiteral("kept")) << "an empty selection copies nothing";
    // In "abc  def" positions 3 to 5 span just the two blanks, so a copy that trimmed or skipped
    // blank text would fail here.
    select(3, 5);
    ASSERT_TRUE(App::_noteM_Action(5));
    EXPECT_EQ(clip->text(), QStringLiteral("  ")) << "blanks are text";
    select(0, 3);
    ASSERT_TRUE(App::_noteM_Action(5));
    EXPECT_EQ(clip->text(), QStringLiteral("abc"));

    clip->setText(QStringLiteral("xyz"));
    // The paste goes in behind the selection and does not replace it: with "abc" selected, "xyz"
    // lands at position 3 and gives "abcxyz  def".
    select(0, 3);
    ASSERT_TRUE(choose(menus::noteM(6)));
    EXPECT_EQ(editor().text(), QStringLiteral("abcxyz  def"));
    EXPECT_TRUE(strip().tabList.at(0)->labeltextchanged);
    clip->clear();
    select(0, 3);
    ASSERT_TRUE(App::_noteM_Action(6));
    EXPECT_EQ(editor().text(), QStringLiteral("abcxyz  def")) << "no text on the clipboard";
}

TEST_F(NotesCommandTest, CloseAsksAboutUnsavedNotesLikeTheWindowsOwnClose)
{
    portfolio();
    const QString warning = QStringLiteral(
        "Brackwell\rNote Save Warning\r\rThere are notes that have been edited but not saved.");
    // The order matters. Answer 2 leaves the NotePad open for the second pass, which then edits
    // the same tab again, and answer 1 closes it.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        boxes.clear();
        if (!NotePadWin::exists())
            globalStuff::DoDynNotesNB(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("0"), QString());
        front(NotePadWin::instance(), menus::front::NotePad);
        editor().setText(QStringLiteral("edited"));
        // The warning is answered while the command runs, so its answer has to be queued
        // beforehand.
        boxes.queueAnswer(answer);
        ASSERT_TRUE(App::_noteM_Action(7));
        EXPECT_EQ(boxes.texts(), QStringList{warning});
        EXPECT_EQ(NotePadWin::exists(), answer == 2) << "2 returns to the NotePad";
    }
    // Nothing edited: it closes without asking.
    globalStuff::DoDynNotesNB(QStringLiteral("ABX - Barrick"), kAbx, QStringLiteral("0"), QString());
    // Drops the warning of the last pass, so that an empty list proves this close asked nothing.
    boxes.clear();
    ASSERT_TRUE(App::_noteM_Action(7));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(NotePadWin::exists());
}

TEST_F(NotesCommandTest, TheJournalOpensFromAnyWindow)
{
    portfolio();
    globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set NoteDB = ? where equityIDDB = ?"),
                                 {QStringLiteral("dear diary"), QStringLiteral("00000000.000000")});
    // With the archive in front command 1 opens nothing, while the journal needs no equity and
    // opens all the same.
    globalStuff::focuswindow = menus::front::Archive;
    ASSERT_TRUE(App::_noteM_Action(0));
    EXPECT_EQ(tabs(), QStringList{"Journal=dear diary"});
    EXPECT_EQ(NotePadWin::instance()->ntmpID, QStringLiteral("00000000.000000"));
}
