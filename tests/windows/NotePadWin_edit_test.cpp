// Edit tracking: which changes mark a note unsaved, what the tab keeps, the
// save button's picture; Tab between notes; the title line's menu.

#include "NotePadFixture.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

// Each case starts from a newly built window with one saved note, makes one edit and then checks
// three things that have to agree: the mark, the text kept in the tab and the save picture. The
// mark follows the trimmed text and not the fact that a key was pressed. A blanked note is the
// exception: its kept text is empty, unlike the saved one, yet it stays unmarked.
TEST_F(NotePadTest, EveryChangeIsKeptAndMarksTheNoteByItsText)
{
    const struct {
        const char *what;
        std::function<void()> edit;
        bool marked;
        const char *kept;  // the tab's text afterwards: trimmed, as leaving the page keeps it
    } cases[] = {
        {"typed at the end", [] { typeAt(8, QStringLiteral("!")); }, true, "abc note!"},
        {"typed in the middle", [] { typeAt(3, QStringLiteral("X")); }, true, "abcX note"},
        {"a Return in the middle", [] {
             // The caret goes between "abc" and " note", so the Return falls inside the text,
             // where trimming can't reach it.
             editor().setSelStart(3);
             QTest::keyClick(&editor(), Qt::Key_Return);
         }, true, "abc\r note"},
        {"a Return at the end", [] {
             // Length() counts the final return, so the caret stands after it and the new Return
             // only adds trailing space. Trimming takes that away, which leaves "abc note" and no
             // mark.
             editor().setSelStart(editor().Length());
             QTest::keyClick(&editor(), Qt::Key_Return);
         }, false, "abc note"},
        {"blanked", [] { editor().setText(QStringLiteral("   \r")); }, false, ""},
        {"back to the saved text", [] {
             // Position 8 is just before the final return of "abc note\r". The "!" alone would
             // mark the note, as in the first case; the Backspace has to clear that mark again.
             typeAt(8, QStringLiteral("!"));
             QTest::keyClick(&editor(), Qt::Key_Backspace);
         }, false, "abc note"},
        {"a date stamp", [] {
             // The clock is fixed before the stamp is made and stays in scope until the lambda
             // ends, so the stamped text is "Mar 9, 2009..." on whatever day the test runs.
             FixedClock clock(2009, 3, 9);
             pad()->DoCanvasControls(1);
         }, true, "abc note\rMar 9, 2009..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new window the text and mark left by the previous case would carry over into
        // this one.
        NotePadWin::destroyInstance();
        openNote(kAbc);
        // These are preconditions: an edit that leaves a note unmarked proves nothing unless the
        // note was unmarked before it.
        ASSERT_EQ(editor().text(), QStringLiteral("abc note\r"));
        ASSERT_FALSE(active().labeltextchanged);
        ASSERT_EQ(savePicture(), Pictures::nbsaveall());
        c.edit();
        EXPECT_EQ(active().labeltextchanged, c.marked);
        EXPECT_EQ(active().labelEditField, QLatin1String(c.kept));
        EXPECT_EQ(savePicture(), c.marked ? Pictures::nbsavenoteall() : Pictures::nbsaveall());
    }
}

// The second note opened is the active one, so the first edit goes to kBhp at index 1 and Backtab
// leads to kAbc at index 0. Nothing is saved in between; both edits live only in their tabs.
TEST_F(NotePadTest, TabBetweenTwoNotesKeepsBothTextsAndMarks)
{
    openNote(kAbc);
    openNote(kBhp);
    typeAt(0, QStringLiteral("top "));
    QTest::keyClick(&editor(), Qt::Key_Backtab);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(editor().text(), QStringLiteral("abc note\r"));
    // The picture speaks for the note on the page: kAbc is unchanged, so it shows nothing to save
    // although kBhp is already marked.
    EXPECT_EQ(savePicture(), Pictures::nbsaveall());
    typeAt(0, QStringLiteral("new "));
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(strip().hdrActiveTab, 1);
    EXPECT_EQ(editor().text(), QStringLiteral("top first line\rsecond line\rthird line\r"));
    EXPECT_EQ(savePicture(), Pictures::nbsavenoteall());
    QTest::keyClick(&editor(), Qt::Key_Backtab);
    EXPECT_EQ(editor().text(), QStringLiteral("new abc note\r"));
    EXPECT_TRUE(strip().tabList[0]->labeltextchanged);
    EXPECT_TRUE(strip().tabList[1]->labeltextchanged);
    // The document's plain text is searched because a Tab key that reached the editor as input
    // would leave its character there.
    EXPECT_FALSE(editor().toPlainText().contains(QLatin1Char('\t')));
}

TEST_F(NotePadTest, TheTitleMenuListsTheOtherNotesAndMovesToTheChosenOne)
{
    openNote(kAbc);
    {
        // With a single note open there is no other to move to, so the menu stays empty.
        QMenu menu;
        pad()->titlecontent_ConstructContextualMenu(menu);
        EXPECT_TRUE(menu.actions().isEmpty());
    }
    // Enough notes that the first is scrolled out of the strip.
    for (int i = 0; i < 20; ++i)
        globalStuff::DoDynNotesNB(QStringLiteral("N%1 Note %1").arg(i), QStringLiteral("20090101.%1").arg(i, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("2"), QStringLiteral("note %1").arg(i));
    // The closing check on hdrTopTab means something only if the strip has really scrolled the
    // first tab away.
    ASSERT_GT(strip().hdrTopTab, 0);
    {
        QMenu menu;
        pad()->titlecontent_ConstructContextualMenu(menu);
        // There are 21 tabs, kAbc and the twenty added; the active one is left out. Each test of
        // an action's data reads a tab index, here 0 for the first note.
        ASSERT_EQ(menu.actions().size(), 20);
        EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("ABC"));
        EXPECT_EQ(menu.actions()[0]->data().toInt(), 0);
    }
    // The right click on the title opens the menu; the first item is taken.
    testsupport::WhenShown<QMenu> pick([](QMenu *menu) {
        // This has to be in place before the event is sent, since the menu opens and is answered
        // while sendEvent runs.
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pad()->titlecontent->mapToGlobal(at));
    QApplication::sendEvent(pad()->titlecontent, &event);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(editor().text(), QStringLiteral("abc note\r"));
    // Choosing the note must also scroll its tab back into the strip, not just make it active.
    EXPECT_LE(strip().hdrTopTab, 0);
}

TEST_F(NotePadTest, TheNotesMenuCopiesAndPastesThroughTheEditor)
{
    openNote(kAbc);
    // textCursor() hands out a copy, so the selection of characters 0 to 3 takes effect only
    // through setTextCursor().
    QTextCursor c = editor().textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    editor().setTextCursor(c);
    editor().copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    // Moving the caret to the end drops the selection; otherwise the paste would replace "abc"
    // with itself. The pasted text lands after the final return.
    editor().setSelStart(editor().Length());
    editor().paste();
    EXPECT_EQ(editor().text(), QStringLiteral("abc note\rabc"));
    EXPECT_TRUE(active().labeltextchanged);
}
