/*
 * Checks the keyboard chords of the notebook: Space held down plus a letter either works a control
 * on the page shown or changes the page. The tests send key events to a host window or call
 * Event_KeyDown directly, then read the host's handled list, the active tab or the controls.
 * Control letters belong to a page, so a test first brings that page up with showPage. Page
 * letters work from other pages too, but reach just the tabs in the shown run. The last two tests
 * cover a notebook without an open preferences window.
 */
#include "NoteBookTestHosts.h"

#include "platform/ui/HeldKeys.h"

#include <gtest/gtest.h>

namespace {

// Opens the page of a letter as a click on its tab would.
void showPage(PrefHost &pref, const char *letter)
{
    NoteBookHeader &h = pref.strip();
    // The page is found by its hot key, not by a fixed index. A letter that no tab carries leaves
    // the page as it is.
    for (int i = 0; i < h.tabList.size(); ++i)
        if (KeyName(*h.tabList[i]->labelHotKey) == QLatin1String(letter))
            h.selectTab(i);
    // Whatever the page change itself reported must not count as the result of a chord.
    pref.handled.clear();
}

struct Chord {
    const char *page;
    Qt::Key key;
    // The expected reports name a control and its new state. An empty list means that no control
    // on the page answers the letter.
    QStringList handled;
};

} // namespace

TEST(NoteBookKeys, SpaceWithAMarkedLetterActsOnThePageShown)
{
    PrefHost pref;
    pref.show();
    const Chord chords[] = {
        {"G", Qt::Key_F, {"CB0=1"}},   {"G", Qt::Key_E, {"CB1=1"}}, {"G", Qt::Key_W, {"Menu0=1"}},
        {"G", Qt::Key_X, {}},          {"M", Qt::Key_S, {"CB1=1"}}, {"M", Qt::Key_X, {"Menu1=1"}},
        {"M", Qt::Key_H, {"Menu0=1"}}, {"U", Qt::Key_P, {"CB1=1"}}, {"U", Qt::Key_A, {"Menu1=1"}},
        {"U", Qt::Key_R, {"Menu0=1"}}, {"T", Qt::Key_L, {"CB0=1"}}, {"T", Qt::Key_Z, {"CB1=1"}},
        {"T", Qt::Key_V, {"Menu0=1"}}, {"T", Qt::Key_I, {}},        {"N", Qt::Key_C, {"CB0=1"}},
        {"N", Qt::Key_Q, {}},          {"O", Qt::Key_F, {}},
    };
    for (const Chord &c : chords) {
        showPage(pref, c.page);
        // The boxes toggle, so they must start unchecked: "CB0=1" would otherwise become 0 when an
        // earlier chord had left the box set. Unchecking may report as well, which is why the list
        // is cleared afterwards.
        pref.prefMvCB[0]->setChecked(false);
        pref.prefMvCB[1]->setChecked(false);
        pref.handled.clear();
        spaceChord(&pref, c.key);
        EXPECT_EQ(pref.handled, c.handled) << c.page << " " << c.key;
    }
}

// Consumed is not the same as handled. On page N the letter Q works no control, as the test above
// shows, yet it is swallowed; on page G an unknown letter is let through.
TEST(NoteBookKeys, WhatIsConsumedByPage)
{
    PrefHost pref;
    pref.show();
    struct Case {
        const char *page, *typed;
        bool consumed;
    } cases[] = {
        {"G", "x", false}, {"G", "f", true}, {"N", "q", true},
        {"O", "q", true},  {"O", " ", true}, {"G", " ", false},
    };
    for (const Case &c : cases) {
        showPage(pref, c.page);
        // Space is pressed without a release, so it still counts as held when Event_KeyDown is
        // called directly.
        QTest::keyPress(&pref, Qt::Key_Space);
        EXPECT_EQ(pref.nbPref->Event_KeyDown(QLatin1String(c.typed)), c.consumed) << c.page << " " << c.typed;
        QTest::keyRelease(&pref, Qt::Key_Space);
        EXPECT_FALSE(pref.nbPref->Event_KeyDown(QLatin1String(c.typed))) << "without Space";
    }
}

TEST(NoteBookKeys, MenusWrapAndTheHelpBoxToggles)
{
    PrefHost pref;
    pref.show();
    showPage(pref, "G");
    QStringList seen;
    // Three steps through three entries end where they began: 30, 45, then back to 15.
    for (int i = 0; i < 3; ++i) {
        spaceChord(&pref, Qt::Key_W);
        seen << pref.prefMvMenu[0]->currentText();
    }
    EXPECT_EQ(seen, QStringList({"30 secs", "45 secs", "15 secs"}));

    showPage(pref, "N");
    EXPECT_FALSE(pref.prefMVHelp->isHidden());
    // The starting state is read rather than assumed, so the test checks the toggle alone.
    const bool before = pref.prefMVHelp->isChecked();
    spaceChord(&pref, Qt::Key_B);
    EXPECT_NE(pref.prefMVHelp->isChecked(), before);
    spaceChord(&pref, Qt::Key_B);
    EXPECT_EQ(pref.prefMVHelp->isChecked(), before);
}

TEST(NoteBookKeys, PageLettersInEitherCaseOnlyAmongTheShownTabs)
{
    PrefHost pref;
    pref.show();
    showPage(pref, "O"); // the letters work on the sector page too
    spaceChord(&pref, Qt::Key_G);
    EXPECT_EQ(pref.strip().hdrActiveTab, 0);
    spaceChord(&pref, Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(pref.strip().hdrActiveTab, 1);
    EXPECT_FALSE(pref.prefMvSP0->isHidden());
    spaceChord(&pref, Qt::Key_O);
    EXPECT_TRUE(pref.prefMvSP0->isHidden());
    QTest::keyClick(&pref, Qt::Key_G); // no Space: no page change
    EXPECT_EQ(pref.strip().hdrActiveTab, 4);

    pref.strip().hdrpanelHeight = 200; // room for two pages only
    pref.strip().sethdrTopTab(3);
    // The run now holds tabs 3 and 4, the pages T and O. The checks below mean something only with
    // exactly this run.
    ASSERT_EQ(pref.strip().hdrBottomTab, 4);
    spaceChord(&pref, Qt::Key_N); // page N lies below the shown run
    EXPECT_EQ(pref.strip().hdrActiveTab, 4);
    spaceChord(&pref, Qt::Key_T);
    EXPECT_EQ(pref.strip().hdrActiveTab, 3);
}

TEST(NoteBookKeys, TheNotePadWithThePreferencesClosedTakesNoChord)
{
    NotePadHost pad;
    pad.show();
    pad.addNote(QStringLiteral("Journal"), QStringLiteral("00000000.000000"));
    {
        // The inner block ends this window's life, so the check after it can tell whether the
        // chord made a new one.
        PrefHost closed(false); // exists but not open: the chords stay off
        QTest::keyPress(&pad, Qt::Key_Space);
        EXPECT_FALSE(pad.nb->Event_KeyDown(QStringLiteral("G")));
        // Space must be released again, or it would still be held for the steps that follow.
        QTest::keyRelease(&pad, Qt::Key_Space);
    }
    spaceChord(&pad, Qt::Key_G);
    EXPECT_EQ(PrefPageHost::current(), nullptr) << "no preferences window is made";
    EXPECT_EQ(pad.strip().tabList.size(), 1);
}

TEST(NoteBookKeys, AHotKeyTabWithoutAPreferencesWindowFillsNoPage)
{
    NoteBookContainer nb;
    // Selecting this tab must not create a preferences window just to have a page to fill.
    nb.NBHeader()->selectTab(0); // the emptied strip's generic tab
    EXPECT_EQ(nb.NBHeader()->tabList[0]->label, QStringLiteral("GenericTab #1"));
    EXPECT_EQ(PrefPageHost::current(), nullptr);
}
