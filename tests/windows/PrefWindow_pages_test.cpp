// The page switch and the keyboard: each page as a table of what it shows,
// the working copies kept across switches, Tab and Shift-Tab at both ends,
// and the Space chords per page, without Space and in the name field.

#include "NoteStrip.h"
#include "PrefFixture.h"

#include "platform/ui/Listbox.h"

namespace {

// What one page is expected to show. A selection of -1 means no current row, and a null text is
// not checked. The lists shown and hidden name only the controls worth checking on that page, so a
// control missing from both is simply not tested there.
struct PageLook {
    int page;
    QStringList menu0, menu1;
    int sel0, sel1;
    const char *text1, *text2;
    std::vector<const char *> shown, hidden;
};

} // namespace

TEST_F(PrefTest, EachPageShowsItsControls)
{
    // The second number, 3, is the market, so page M expects row 3 in its second menu. The fifth
    // is 2 while setgraphlow below is 4; page T expects row 4, 12.5%, so the separate global
    // decides, not this record.
    globalStuff::holidays = QStringLiteral("0 3 1 0 2 1 1");
    // The digit 6 stands for 65%, which is row 2 of the height menu.
    globalStuff::windowsizeposition = QStringLiteral("6 0 0");
    globalStuff::dayhist = 2;
    // One more than the menu row: 4 selects row 3, the 60 minute interval.
    globalStuff::autotime = 4;
    globalStuff::setgraphlow = 4;
    globalStuff::setStoch = 1;
    globalStuff::setsynchtable = true;
    globalStuff::FlagsOn = true;
    open();
    QStringList markets;
    // The expected rows are read from the program's own market table, so a renamed market needs no
    // change here.
    for (int m = 0; m < 8; ++m)
        markets << globalStuff::marketCode[1][m];
    // The pages share one pool of controls: the same menu lists time-outs on G, heights on M, days
    // on U and percentages on T. Each row therefore also checks that nothing of the page before is
    // left over.
    const std::vector<PageLook> table = {
        {G, {"15 secs", "30 secs", "45 secs"}, {}, 0, -1, "Market Closure Holidays", "Timeout Setting for Fetches",
         {"prefMvCB0", "prefMvCB1", "prefMvCBText0", "prefMVCanvas", "prefMvSP0"},
         {"prefMvMenu1", "prefMVHelp", "prefMVList", "PrefMVEDList", "prefMvMenu2", "prefMVStoch", "PrefMVPBList0"}},
        {M, {"95%", "80%", "65%", "50%"}, markets, 2, 3, "Window Position", "Height of Main Window",
         {"prefMvMenu1", "prefMvCB1", "prefMvCBText1", "prefMvCBText2"},
         {"prefMvCB0", "prefMvCBText0", "prefMVHelp", "prefMvMenu2"}},
        {U, {"5 days", "10 days", "15 days", "20 days", "25 days", "30 days"},
         {"15 minute interval", "30 minute interval", "45 minute interval", "60 minute interval"}, 2, 3,
         "Set Icon Text On or Off", "Price/Volume History Retrieval", {"prefMvMenu1", "prefMvCB1"},
         {"prefMvCB0", "prefMvCBText0", "prefMvMenu2"}},
        {T, {"0", "5%", "7.5%", "10%", "12.5%"}, {}, 4, -1, "Table Window Height", "Graph Settings",
         {"prefMvCB0", "prefMvCB1", "prefMVStoch", "prefMvMenu2"}, {"prefMvMenu1", "prefMVHelp"}},
        {N, {}, {}, -1, -1, "PopUp Help Tag Setting", nullptr,
         {"prefMVHelp", "prefMvCB0", "prefMvCBText0", "prefMvCBText3", "prefMvCBText4", "prefMVpb2", "prefMVRH",
          "prefMvSP0", "prefMvSP1", "prefMvText0", "prefMvText1"},
         {"prefMvCB1", "prefMvCBText1", "prefMvCBText2", "prefMvText2", "prefMvMenu0", "prefMvMenu1"}},
        {O, {}, {}, -1, -1, nullptr, nullptr,
         {"prefMVList", "PrefMVEDList", "PrefMVPBList0", "PrefMVPBList1", "PrefMVPBList2", "PrefMVPBList3",
          "prefMVTList"},
         {"prefMVCanvas", "prefMvCB0", "prefMvCB1", "prefMvMenu0", "prefMvMenu1", "prefMvSP0", "prefMvSP1",
          "prefMvText0", "prefMvCBText0", "prefMVHelp"}},
    };
    // Twice round, so every page also follows every other kind of page.
    for (int round = 0; round < 2; ++round)
        for (const PageLook &look : table) {
            SCOPED_TRACE(look.page);
            page(look.page);
            // Pages N and O hide both menus, so their rows and selections are not compared there.
            if (look.page != N && look.page != O) {
                EXPECT_EQ(items(p->prefMvMenu[0]), look.menu0);
                EXPECT_EQ(items(p->prefMvMenu[1]), look.menu1);
                EXPECT_EQ(p->prefMvMenu[0]->currentIndex(), look.sel0);
                EXPECT_EQ(p->prefMvMenu[1]->currentIndex(), look.sel1);
            }
            if (look.text1) {
                EXPECT_EQ(p->prefMvText[1]->text(), QLatin1String(look.text1));
            }
            if (look.text2) {
                EXPECT_EQ(p->prefMvText[2]->text(), QLatin1String(look.text2));
            }
            for (const char *name : look.shown)
                EXPECT_FALSE(p->findChild<QWidget *>(QLatin1String(name))->isHidden()) << name;
            for (const char *name : look.hidden)
                EXPECT_TRUE(p->findChild<QWidget *>(QLatin1String(name))->isHidden()) << name;
            // This hides the outer table within the loop body, which is harmless because the range
            // loop has already bound the vector. Page T moves the heading up by 15 rows (365 to
            // 350) and the menu down by 6 (392 to 398); every other page has to put them back.
            const bool table = look.page == T;
            EXPECT_EQ(inWindow(p->prefMvText[2]).top(), table ? 350 : 365);
            EXPECT_EQ(inWindow(p->prefMvMenu[0]).top(), table ? 398 : 392);
        }
    page(G);
    // The same box stands for the flags on G, the XML dialogs on T and the close icon on N, so
    // each switch must set it again from that page's own working copy.
    EXPECT_TRUE(p->prefMvCB[0]->isChecked());  // flags
    EXPECT_TRUE(p->prefMvCB[1]->isChecked());  // holidays excluded ("0")
    page(T);
    EXPECT_EQ(p->prefMvMenu[2]->currentIndex(), 1);
    EXPECT_TRUE(p->prefMvCB[1]->isChecked());  // table height follows
    EXPECT_FALSE(p->prefMvCB[0]->isChecked()); // XML dialogs
    page(N);
    EXPECT_TRUE(p->prefMvCB[0]->isChecked());  // the close icon quits
    page(O);
    EXPECT_EQ(p->prefMVList->Heading(0), QStringLiteral("Industry Sectors"));
    EXPECT_EQ(p->prefMVList->ListIndex(), 0);
    EXPECT_EQ(p->focusWidget(), p->PrefMVEDList) << "the name field keeps the focus";
    page(U);
    // Coming from page O, the focus has to leave the name field, or the keys that follow would be
    // typed into it.
    EXPECT_EQ(p->focusWidget(), p->prefMvED);
}

TEST_F(PrefTest, EditsSurvivePageSwitchesAndDamagedIndexesStay)
{
    // The height menu offers only 95%, 80%, 65% and 50%, so the digit 7 matches no row. The menu
    // then shows no selection and varHeight keeps the 7 until the user picks a row.
    globalStuff::windowsizeposition = QStringLiteral("7 0 0"); // no such height
    globalStuff::svInt = QStringLiteral("9");                  // no such time-out
    open();
    EXPECT_EQ(p->prefMvMenu[0]->currentIndex(), -1);
    // The time-out menu has rows 0 to 2. Filling it and finding no row for 9 must not write -1
    // into the working copy.
    EXPECT_EQ(p->varFetch, 9) << "a row outside the menu is stored back unchanged";
    p->prefMvCB[0]->click(); // flags on
    page(M);
    EXPECT_EQ(p->prefMvMenu[0]->currentIndex(), -1);
    EXPECT_EQ(p->varHeight, QStringLiteral("7"));
    p->prefMvMenu[1]->setCurrentIndex(5);
    // A real choice does replace the damaged value: row 2 is 65%, so varHeight goes from 7 to 6.
    p->prefMvMenu[0]->setCurrentIndex(2);
    page(T);
    // This is the same widget that was clicked for the flags on page G. The checks below make sure
    // neither click reaches the other setting.
    p->prefMvCB[0]->click(); // XML dialogs
    page(N);
    // Not edited in this test, so it must still show the global, whatever that is.
    EXPECT_EQ(p->prefMvCB[0]->isChecked(), globalStuff::closeforreal);
    page(G);
    EXPECT_TRUE(p->prefMvCB[0]->isChecked());
    // A second layout of page G, again with no matching row, leaves the 9 alone.
    EXPECT_EQ(p->varFetch, 9);
    page(M);
    EXPECT_EQ(p->prefMvMenu[1]->currentIndex(), 5);
    EXPECT_EQ(p->prefMvMenu[0]->currentIndex(), 2);
    page(T);
    EXPECT_TRUE(p->prefMvCB[0]->isChecked());
    EXPECT_TRUE(p->varFlags);
    EXPECT_EQ(p->varMkt, 5);
    EXPECT_EQ(p->varHeight, QStringLiteral("6"));
    EXPECT_EQ(p->varXML, QStringLiteral("1"));
    EXPECT_EQ(p->varClose, globalStuff::closeforreal);
}

TEST_F(PrefTest, TabAndShiftTabTurnPagesWithoutWrapping)
{
    open();
    // On the first tab there is no page to go back to, so the index stays 0 rather than wrapping
    // to 5.
    QTest::keyClick(p->prefMvED, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(items(p->prefMvMenu[0]).size(), 3) << "page G laid out again";
    for (int i = 1; i <= 5; ++i) {
        // Sent to whichever widget has the focus, since that changes with the page: on page O it
        // is the name field, which must pass Tab on as well.
        QTest::keyClick(p->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(strip().hdrActiveTab, i);
    }
    // The last page is the other end: Tab stays on index 5 and its controls remain shown.
    QTest::keyClick(p->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(strip().hdrActiveTab, 5);
    EXPECT_FALSE(p->prefMVHelp->isHidden());
    QTest::keyClick(p->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrActiveTab, 4);
    // From the name field too.
    ASSERT_EQ(p->focusWidget(), p->PrefMVEDList);
    QTest::keyClick(p->PrefMVEDList, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(strip().hdrActiveTab, 3);
}

TEST_F(PrefTest, SpaceChordsWorkTheBoxesAndMenusOfEachPage)
{
    open();
    // Without Space nothing happens.
    QTest::keyClick(p->prefMvED, Qt::Key_M);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    QTest::keyClick(p->prefMvED, Qt::Key_F);
    EXPECT_FALSE(p->varFlags);

    chord(Qt::Key_F);
    EXPECT_TRUE(p->varFlags);
    chord(Qt::Key_E);
    EXPECT_TRUE(p->varHldys);
    // A menu chord moves on by one row, here from 0 to 1, and the working copy follows.
    chord(Qt::Key_W);
    EXPECT_EQ(p->varFetch, 1);
    // X belongs to the market menu of page M. Box and menu letters work only on their own page,
    // while the page letters work from other pages too.
    chord(Qt::Key_X); // not a key of this page
    EXPECT_EQ(strip().hdrActiveTab, 0);

    chord(Qt::Key_M);
    EXPECT_EQ(strip().hdrActiveTab, 1);
    chord(Qt::Key_X);
    EXPECT_EQ(p->varMkt, 1);
    chord(Qt::Key_H);
    // The height starts on the last row, 50%, so one step wraps to row 0, and 95% is held as its
    // first digit, 9.
    EXPECT_EQ(p->varHeight, QStringLiteral("9")) << "50% steps round to 95%";
    chord(Qt::Key_S);
    EXPECT_TRUE(p->varPos);

    chord(Qt::Key_U);
    chord(Qt::Key_P);
    EXPECT_EQ(p->varCaptionSet, QStringLiteral("0"));
    chord(Qt::Key_A);
    EXPECT_EQ(p->varAuto, 1);
    chord(Qt::Key_R);
    EXPECT_EQ(p->varHist, 1);

    chord(Qt::Key_T);
    // The menu has five rows, so five steps from row 0 run through 1, 2, 3 and 4 and back to 0.
    for (int i = 0; i < 5; ++i)
        chord(Qt::Key_V);
    EXPECT_EQ(p->varGrf, 0) << "12.5% steps back to 0";
    chord(Qt::Key_Z);
    EXPECT_EQ(p->varSyncTable, QStringLiteral("1"));
    chord(Qt::Key_L);
    EXPECT_EQ(p->varXML, QStringLiteral("1"));

    chord(Qt::Key_N);
    EXPECT_EQ(strip().hdrActiveTab, 5);
    chord(Qt::Key_B);
    EXPECT_EQ(p->varHelpTags, QStringLiteral("1"));
    chord(Qt::Key_C);
    EXPECT_FALSE(p->varClose);

    chord(Qt::Key_O);
    EXPECT_EQ(strip().hdrActiveTab, 4);
    // Page O puts the focus in the name field, where letters are text; the next test covers the
    // chords there.
    EXPECT_EQ(p->focusWidget(), p->PrefMVEDList);
}

TEST_F(PrefTest, TheNameFieldTypesLettersAndTurnsPagesWithSpace)
{
    open();
    page(O);
    // Both are page letters, but without Space before them they are plain text.
    QTest::keyClicks(p->PrefMVEDList, QStringLiteral("go"));
    EXPECT_EQ(p->PrefMVEDList->text(), QStringLiteral("go"));
    chord(Qt::Key_O, p->PrefMVEDList);
    // O is the page already shown, so the chord has nowhere to go and both keys stay in the text.
    EXPECT_EQ(p->PrefMVEDList->text(), QStringLiteral("go o")) << "the space and o are typed";
    EXPECT_EQ(strip().hdrActiveTab, 4);
    chord(Qt::Key_G, p->PrefMVEDList);
    EXPECT_EQ(strip().hdrActiveTab, 0);
    // The space was typed before g arrived and stays, so the text ends in a space; only the letter
    // that turns the page is kept out.
    EXPECT_EQ(p->PrefMVEDList->text(), QStringLiteral("go o ")) << "g is not typed";
}

TEST_F(PrefTest, ClicksOnTheTabsOpenTheirPagesAndTheStripHasNoCloseBoxes)
{
    open();
    // The clicks below need each tab laid out in the strip, so the test stops if the last one
    // shown is not index 5.
    ASSERT_EQ(strip().hdrBottomTab, 5) << "all six pages shown";
    EXPECT_FALSE(strip().hdrClose);
    const struct {
        int page;
        // Chooses where on the tab the click lands. At the place a close box would take, the click
        // must still open the page and remove nothing.
        bool closeBoxPlace;
        const char *marker; // the page's first menu choice
        bool help, separator;
    } cases[] = {
        {M, false, "95%", false, true},     {N, false, "", true, true},
        {O, false, "", false, false},       {U, true, "5 days", false, true},
        {T, false, "0", false, true},       {G, true, "15 secs", false, true},
    };
    // The order starts away from G, which is already open, and never repeats a page, so each click
    // has to cause a real switch. The four markers that are not empty differ, which tells those
    // layouts apart.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        QTest::mouseClick(&strip(), Qt::LeftButton, {}, onNoteTab(strip(), c.page, c.closeBoxPlace));
        QCoreApplication::processEvents();
        // Checked before tabList is indexed by page below.
        ASSERT_EQ(strip().tabList.size(), 6) << "no tab is removed";
        EXPECT_EQ(strip().hdrActiveTab, c.page);
        EXPECT_TRUE(strip().tabList[c.page]->labelActive);
        EXPECT_EQ(p->pageMarker(), QLatin1String(c.marker));
        EXPECT_EQ(!p->prefMVHelp->isHidden(), c.help);
        // Only the sector page goes without the separator, and only page N shows the help box.
        EXPECT_EQ(!p->prefMvSP[0]->isHidden(), c.separator);
    }
}
