// The commands (date stamp, save, remove), the keys, and the warning about
// edited notes by every way the NotePad closes, the quit included.

#include "NotePadFixture.h"

#include "app/App.h"
#include "menus/TBmain.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgressWheel.h"

#include <QFile>
#include <QPointer>

namespace {

// The whole text of the box, lines parted by \r. It is compared in full for each way of closing
// and for the quit, so all of them must ask in the same words.
const QString kWarning = QStringLiteral(
    "Brackwell\rNote Save Warning\r\rThere are notes that have been edited but not saved.");

} // namespace

// Stamps over a selected word and checks that the text around it stays, that the tab is marked as
// edited and that the database is untouched.
TEST_F(NotePadTest, TheDateStampReplacesTheSelection)
{
    FixedClock clock(2010, 1, 1, 15, 30);
    openNote(kAbc);
    QTextCursor c = editor().textCursor();
    // Positions 4 to 8 of "abc note" are the word "note". textCursor() hands out a copy, so the
    // selection reaches the editor only through setTextCursor.
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    editor().setTextCursor(c);
    pad()->nbbv[0]->click();
    EXPECT_EQ(editor().text(), QStringLiteral("abc Jan 1, 2010...\r"));
    EXPECT_TRUE(active().labeltextchanged);
    EXPECT_EQ(stored(kAbc), QStringLiteral("abc note")) << "a stamp does not save";
}

// Saves three kinds of note through the button and checks the stored row, the tab's mark and text,
// the save picture and whether the equity list was loaded again.
TEST_F(NotePadTest, SavesWriteTheRowThenMarkTheNoteSaved)
{
    // A null typed text stands for the blank note, whose text is replaced instead of added to.
    // reloads tells whether the save rebuilds the equity list, which the journal's save does not.
    const struct {
        const char *what;
        QString id;
        const char *typed;
        const char *stored;
        bool reloads;
    } cases[] = {
        {"an equity", kAbc, "  more", "abc note  more", true},
        {"the journal", globalStuff::kJournalID, "dear diary", "dear diary", false},
        {"a blank note", kBhp, nullptr, "", true},
    };
    for (const auto &c : cases) {
        // A fresh window for each case leaves a single tab, so active() is the note of this case.
        SCOPED_TRACE(c.what);
        NotePadWin::destroyInstance();
        if (c.id == globalStuff::kJournalID)
            globalStuff::OpenJournal();
        else
            openNote(c.id);
        if (c.typed) {
            // The typing goes in before a final \r: with the 9 characters of "abc note\r" it
            // starts at 8, right after the word.
            typeAt(editor().Length() - (editor().text().endsWith(QLatin1Char('\r')) ? 1 : 0),
                   QString::fromUtf8(c.typed));
            // The added line break is missing from the expected stored text: a save drops the
            // breaks at the end but keeps the two spaces inside "abc note  more".
            QTest::keyClick(&editor(), Qt::Key_Return);
        } else
            editor().setText(QStringLiteral("  \r "));
        // A reload of the list rebuilds its rows: a row changed by hand tells.
        lb->setCell(0, EquityCell::Target, QStringLiteral("marker"));
        pad()->nbbv[1]->click();
        EXPECT_EQ(stored(c.id), QLatin1String(c.stored));
        EXPECT_FALSE(active().labeltextchanged);
        EXPECT_EQ(active().labelEditField, QLatin1String(c.stored));
        EXPECT_EQ(savePicture(), Pictures::nbsaveall());
        EXPECT_EQ(lb->Cell(0, EquityCell::Target) != QStringLiteral("marker"), c.reloads);
        EXPECT_TRUE(boxes.texts().isEmpty());
        // Saved: the close asks nothing.
        EXPECT_FALSE(pad()->Event_CancelClose(false));
    }
}

// Lets the save fail twice, first for want of a row and then by an error of the database. Both
// times the note must stay marked as edited, with one box giving the reason.
TEST_F(NotePadTest, AFailedSaveKeepsTheMarkAndSaysWhy)
{
    openNote(kAbc);
    typeAt(8, QStringLiteral("!"));
    // The equity was removed while its note stayed open.
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Equity where equityIDDB = ?"), {kAbc});
    // Command numbers run one ahead of the button indexes: 2 saves as nbbv[1] does, and 3 removes
    // as nbbv[2] does.
    pad()->DoCanvasControls(2);
    EXPECT_TRUE(active().labeltextchanged);
    EXPECT_EQ(savePicture(), Pictures::nbsavenoteall());
    // The tab takes over the typed text even though the write failed, so the edit is not lost.
    EXPECT_EQ(active().labelEditField, QStringLiteral("abc note!"));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.last(), plat::MessageText(QStringLiteral("Information"),
                                              {QStringLiteral("The note could not be saved."),
                                               QStringLiteral("The equity is no longer in the portfolio.")}));
    // A database that refuses the write: the same, with its reason.
    boxes.clear();
    // The row has to be back first, since the trigger fires only for a row that is updated;
    // without it the save would fail for the earlier reason again.
    globalStuff::mDb->SqlExecute(
        QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values ('ABC', ?, '')"), {kAbc});
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "create trigger refuse before update on Equity begin select raise(abort, 'disk refused'); end"));
    pad()->DoCanvasControls(2);
    EXPECT_TRUE(active().labeltextchanged);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("disk refused"))) << boxes.last().toStdString();
}

TEST_F(NotePadTest, RemoveTakesTheActiveTabAndTheLastClosesTheWindow)
{
    // Tabs 0, 1 and 2 are ABC, BHP and BARC; the edited BHP goes first.
    openNote(kAbc);
    openNote(kBhp);
    openNote(kBarc);
    strip().selectTab(1);
    typeAt(0, QStringLiteral("dropped "));
    pad()->nbbv[2]->click();
    ASSERT_EQ(strip().tabList.size(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty()) << "a removed tab's edits go unasked";
    // After a removal the window's own id must follow the tab that became active.
    EXPECT_EQ(active().labelID.toString(), pad()->ntmpID);
    pad()->DoCanvasControls(3);
    ASSERT_EQ(strip().tabList.size(), 1);
    // The close may delete the window, and a QPointer then turns null, so the check below does not
    // touch a deleted object.
    QPointer<NotePadWin> before = pad();
    pad()->DoCanvasControls(3);
    EXPECT_TRUE(before.isNull() || !before->isVisible());
    EXPECT_FALSE(NotePadWin::exists());
    EXPECT_FALSE(globalStuff::notewinopen);
}

TEST_F(NotePadTest, TabKeysStopAtTheEndsAndScrollTheStrip)
{
    // Twenty notes are enough to make the strip show its arrows, without which nothing would
    // scroll. Their texts are passed in directly and need no equity rows.
    for (int i = 0; i < 20; ++i)
        globalStuff::DoDynNotesNB(QStringLiteral("N%1 Note %1").arg(i), QStringLiteral("20090101.%1").arg(i, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("2"), QStringLiteral("note %1").arg(i));
    ASSERT_TRUE(strip().arrowTabs);
    const int last = strip().lastIndex();
    // At the last tab the key neither wraps round to the first nor puts a tab character into the
    // text.
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(strip().hdrActiveTab, last);
    EXPECT_EQ(editor().text(), QStringLiteral("note 19\r"));
    strip().selectTab(0);
    strip().recalcFocus(strip().tabList[0]->label, 0);
    QTest::keyClick(&editor(), Qt::Key_Backtab);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    // Down past the shown part: the strip follows.
    for (int i = 0; i < last; ++i)
        QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(strip().hdrActiveTab, last);
    EXPECT_GE(strip().hdrBottomTab, last);
    EXPECT_EQ(editor().text(), QStringLiteral("note 19\r"));
    // Tab with Shift steps back as Backtab does, and the strip must scroll back to its first tab.
    for (int i = 0; i < last; ++i)
        QTest::keyClick(&editor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(strip().hdrTopTab, 0);
    EXPECT_FALSE(pad()->tabClicked);
}

TEST_F(NotePadTest, EscClosesAtOnceWithoutEdits)
{
    openNote(kAbc);
    // The key goes to the editor, which has to let it close the window.
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_FALSE(NotePadWin::exists());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Runs 24 cases: four ways to close, with no, one or two edited notes, and each of the two
// answers.
TEST_F(NotePadTest, EveryCloseAsksOnceAboutEditedNotes)
{
    const struct {
        const char *how;
        std::function<void()> close;
    } paths[] = {
        {"close box", [] { pad()->close(); }},
        {"Close button", [] { pad()->nbbv[3]->click(); }},
        {"Esc", [] { QTest::keyClick(&editor(), Qt::Key_Escape); }},
        {"last note removed", [] {
             // Taking tab 0 away leaves BHP, which is edited whenever a note is. Removing it
             // closes the window and so asks, unlike a removal with other tabs left.
             while (strip().tabList.size() > 1)
                 strip().remove(0);
             pad()->DoCanvasControls(3);
         }},
    };
    for (const auto &path : paths) {
        for (int edited : {0, 1, 2}) {
            for (int answer : {1, 2}) {
                SCOPED_TRACE(QStringLiteral("%1, %2 edited, answer %3").arg(path.how).arg(edited).arg(answer).toStdString());
                // A run answered with 2 leaves its window open, so the next one starts by dropping
                // it.
                NotePadWin::destroyInstance();
                boxes.clear();
                openNote(kAbc);
                openNote(kBhp);
                if (edited >= 1)
                    typeAt(0, QStringLiteral("x"));
                if (edited == 2) {
                    strip().selectTab(0);
                    typeAt(0, QStringLiteral("y"));
                }
                // The removal path keeps the edited tab.
                if (edited)
                    strip().selectTab(edited == 2 ? 0 : 1);
                boxes.queueAnswer(answer);
                path.close();
                if (edited == 0) {
                    EXPECT_TRUE(boxes.texts().isEmpty());
                    EXPECT_FALSE(NotePadWin::exists());
                    continue;
                }
                ASSERT_EQ(boxes.texts().size(), 1);
                EXPECT_EQ(boxes.last(), kWarning);
                // The answers count from 1 in this order: 1 closes, 2 returns.
                EXPECT_EQ(boxes.captions().last(),
                          QStringList({QStringLiteral("Close the NotePad"), QStringLiteral("Return to NotePad")}));
                EXPECT_EQ(NotePadWin::exists(), answer == 2);
                if (answer == 2) {
                    // A return must keep the edit marks, or the next close would drop the notes
                    // unasked.
                    EXPECT_TRUE(pad()->hasUnsavedNotes());
                }
                EXPECT_EQ(stored(kAbc), QStringLiteral("abc note")) << "closing writes nothing";
            }
        }
    }
}

TEST_F(NotePadTest, TheQuitAsksOnceBeforeAnythingClosesAndAReturnUndoesIt)
{
    const int beeps = plat::BeepCount();
    // The return comes first because the quit that goes through ends the main window. The second
    // round finds the NotePad still open with both edits and does not open the notes again.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        boxes.clear();
        if (!NotePadWin::exists()) {
            openNote(kAbc);
            openNote(kBhp);
            typeAt(0, QStringLiteral("x"));
            strip().selectTab(0);
            typeAt(0, QStringLiteral("y"));
        }
        ASSERT_TRUE(pad()->hasUnsavedNotes());
        // No fetch runs: the quit is not refused for one.
        w->fetchPW0->hide();
        w->fetchPW1->hide();
        boxes.queueAnswer(answer);
        App::_FileQuit_Action();
        EXPECT_EQ(plat::BeepCount(), beeps);
        ASSERT_EQ(boxes.texts().size(), 1) << "one question, however many notes";
        EXPECT_EQ(boxes.texts()[0], kWarning);
        if (answer == 2) {
            EXPECT_TRUE(NotePadWin::exists());
            EXPECT_TRUE(mainWindow::exists());
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(globalStuff::realClose);
            EXPECT_FALSE(QGuiApplication::overrideCursor());
            EXPECT_TRUE(w->fetchEsc0->isHidden());
            EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("charts backup.xml"))))
                << "nothing written before the answer";
        } else {
            // Closed there, so the closing of the other windows asks nothing.
            EXPECT_FALSE(NotePadWin::exists());
            // Only exists() is asked here, as w points to a main window that is gone.
            EXPECT_FALSE(mainWindow::exists());
        }
    }
}
