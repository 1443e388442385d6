// The NotePad's own notebook under the mouse and keys: clicks on its tabs
// hand the note over, the close boxes remove notes through the NotePad and
// the last one closes it after the click, the tab menu moves to a note, and
// Space chords on the NotePad never make a preferences window.

#include "NotePadFixture.h"
#include "NoteStrip.h"

#include "controls/PrefPageHost.h"
#include "windows/PrefWindow.h"

#include "support/MenuPick.h"

#include <QPointer>

TEST_F(NotePadTest, TabClicksHandTheNoteOverAndCloseBoxesRemoveNotes)
{
    openNote(kAbc);
    openNote(kBhp);
    openNote(kBarc);
    NoteBookHeader &h = strip();
    ASSERT_EQ(h.tabList.size(), 3);
    ASSERT_TRUE(h.hdrSpiral);
    ASSERT_EQ(h.hdrBottomTab, 2) << "all three tabs shown";

    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 0));
    ASSERT_EQ(h.hdrActiveTab, 0);
    EXPECT_EQ(pad()->ntmpID, kAbc);
    EXPECT_EQ(editor().text(), QStringLiteral("abc note\r"));
    typeAt(editor().Length() - 1, QStringLiteral(" kept"));

    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 1));
    EXPECT_EQ(pad()->ntmpID, kBhp);
    EXPECT_EQ(editor().text(), QStringLiteral("first line\rsecond line\rthird line\r"));
    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 0));
    EXPECT_EQ(editor().text(), QStringLiteral("abc note kept\r"));
    EXPECT_TRUE(h.tabList[0]->labeltextchanged);

    // The close box of a tab not active removes that note only.
    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 1, true));
    ASSERT_EQ(h.tabList.size(), 2);
    EXPECT_EQ(h.tabList[0]->labelID.toString(), kAbc);
    EXPECT_EQ(h.tabList[1]->labelID.toString(), kBarc);
    EXPECT_EQ(h.hdrActiveTab, 0);
    EXPECT_EQ(editor().text(), QStringLiteral("abc note kept\r"));

    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 0, true));
    ASSERT_EQ(h.tabList.size(), 1);
    EXPECT_EQ(pad()->ntmpID, kBarc);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // The last note's close box closes the NotePad, after the click.
    QPointer<NotePadWin> window = pad();
    QTest::mouseClick(&h, Qt::LeftButton, {}, onNoteTab(h, 0, true));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()) << "not inside the strip's own mouse event";
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    EXPECT_FALSE(globalStuff::notewinopen);
}

TEST_F(NotePadTest, TheStripsMenuMovesToTheChosenNote)
{
    openNote(kAbc);
    openNote(kBhp);
    openNote(kBarc);
    NoteBookHeader &h = strip();
    MenuPick pick(QStringLiteral("ABC"));
    QTest::mouseClick(&h, Qt::RightButton, {}, onNoteTab(h, 1));
    ASSERT_TRUE(pick.opened);
    EXPECT_EQ(pick.shown, (QStringList{QStringLiteral("ABC"), QStringLiteral("BHP")})) << "every tab but the active one";
    EXPECT_EQ(h.tabList[h.hdrActiveTab]->labelID.toString(), kAbc);
    EXPECT_EQ(pad()->ntmpID, kAbc);
    EXPECT_EQ(editor().text(), QStringLiteral("abc note\r"));
}

TEST_F(NotePadTest, SpaceChordsOnTheNotePadMakeNoPreferencesWindow)
{
    openNote(kAbc);
    openNote(kBhp);
    ASSERT_FALSE(PrefWindow::exists());
    for (const Qt::Key key : {Qt::Key_G, Qt::Key_O, Qt::Key_F}) {
        QTest::keyPress(pad(), Qt::Key_Space);
        QTest::keyClick(pad(), key);
        QTest::keyRelease(pad(), Qt::Key_Space);
    }
    EXPECT_FALSE(PrefWindow::exists());
    EXPECT_EQ(PrefPageHost::current(), nullptr);
    EXPECT_EQ(strip().tabList.size(), 2);
    EXPECT_EQ(pad()->ntmpID, kBhp);
}
