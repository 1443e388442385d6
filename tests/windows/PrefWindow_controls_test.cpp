// The preferences window as built: its frame, the pool of controls in place
// (window coordinates), their parents, states and texts, the working copies
// before and after the opening, and the accessor's lifetime.

#include "PrefFixture.h"

#include "platform/ui/Listbox.h"

namespace {

// One row of the pool table. A control is looked up by its object name, and its parent is compared
// by object name too. The rectangle is in window coordinates, so a control inside nbPref or
// GroupBox1 is not listed at its position within that parent.
struct Placed {
    const char *name;
    const char *parent;
    QRect rect;
    // Compared with the control's own hidden flag (isHidden), which does not depend on whether its
    // parents are on screen.
    bool shownOnPageG;
};

} // namespace

TEST_F(PrefTest, WindowFrameAndStartingState)
{
    open();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Brackwell Preferences"));
    // The size equals both the minimum and the maximum, so the window cannot be resized. The fixed
    // rectangles in the pool test rely on this.
    EXPECT_EQ(p->size(), QSize(555, 575));
    EXPECT_EQ(p->minimumSize(), QSize(555, 575));
    EXPECT_EQ(p->maximumSize(), QSize(555, 575));
    EXPECT_FALSE(p->windowFlags() & Qt::WindowCloseButtonHint);
    // Measured from the main window, so the check holds wherever the window system has put that
    // window.
    EXPECT_EQ(p->x(), w->x() + 200);
    EXPECT_TRUE(p->prefwinopen);
    EXPECT_EQ(PrefPageHost::open(), p) << "the notebook's keys reach the open window";
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(strip().hdrTruncate, 12);
    // An assertion that ends the test, because the loop below indexes six entries.
    ASSERT_EQ(strip().tabList.size(), 6);
    const QStringList labels = {"Global Preferences", "Main Window Preferences",
                                "Fetch (update) Equities Preferences", "Table, Archive & Graph Preferences",
                                "Industry Sector Preferences", "Help & Other Settings"};
    // In tab order, where index 4 is the sector page (O) and index 5 the help page (N). The key is
    // not always the label's first letter, as O for the sectors shows.
    const quint32 codes[6] = {Qt::Key_G, Qt::Key_M, Qt::Key_U, Qt::Key_T, Qt::Key_O, Qt::Key_N};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(strip().tabList[i]->label, labels[i]);
        // A tab without a hot key compares as 0, which is none of the codes, so it fails here
        // under its index.
        EXPECT_EQ(strip().tabList[i]->labelHotKey.value_or(0), codes[i]) << i;
    }
    // The arrays keep their elements, named by element number.
    EXPECT_EQ(p->findChildren<QComboBox *>().size(), 3);
    // The lookup by name must give the same pointer as the array element. The tables in these
    // tests find controls by such names, so names and element numbers have to stay in step.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->findChild<QPushButton *>(QStringLiteral("PrefMVPBList%1").arg(i)), p->PrefMVPBList[size_t(i)]);
    EXPECT_EQ(items(p->prefMvMenu[2]), QStringList({"Fast", "Slow", "Full"}));
    EXPECT_EQ(p->prefST[0]->text(),
              QStringLiteral("Pressing the <spacebar> and an Undelined letter will highlight that particular tab, "
                             "toggle that particular checkbox or cycle through a listbox list."));
    EXPECT_EQ(p->prefMVTList->text(),
              QStringLiteral("Add a Sector, Edit or Remove the highlighted sector or Reset to the Globe & Mail "
                             "defaults. Drag row to reorder list."));
    EXPECT_EQ(p->prefMVpb[0]->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(p->prefMVpb[1]->text(), QStringLiteral("Save Preferences"));
    EXPECT_EQ(p->PrefMVEDList->maxLength(), 45);
}

// Every control of the pool in window coordinates, with its parent, as the
// first page shows it (the notebook stretches its frame controls to its
// page, so those are checked by their tops and heights).
TEST_F(PrefTest, PoolInPlaceOnTheFirstPage)
{
    open();
    // Hidden controls are listed too, with the place they hold while hidden. The rectangles are
    // those of the first page only: prefMvMenu0 has its top at 392 here, but at 398 on page T.
    const Placed table[] = {
        {"prefMvMenu2", "PrefWindow", {87, 370, 80, 20}, false},
        {"prefMVStoch", "PrefWindow", {175, 365, 166, 20}, false},
        {"prefMVList", "PrefWindow", {87, 150, 266, 184}, false},
        {"PrefMVEDList", "PrefWindow", {87, 346, 266, 20}, false},
        {"PrefMVPBList0", "PrefWindow", {91, 402, 49, 22}, false},
        {"PrefMVPBList2", "PrefWindow", {219, 402, 68, 22}, false},
        {"prefMvED", "nbPref", {70, 515, 9, 11}, true},
        {"prefMvText0", "GroupBox1", {87, 280, 266, 60}, true},
        {"prefMVCanvas", "GroupBox1", {102, 220, 244, 17}, true},
        {"prefMvCB0", "GroupBox1", {88, 249, 17, 20}, true},
        {"prefMvCBText0", "GroupBox1", {117, 249, 229, 23}, true},
        {"prefMvCBText1", "GroupBox1", {117, 175, 229, 23}, true},
        {"prefMvCB1", "GroupBox1", {88, 175, 17, 20}, true},
        {"prefMvText1", "GroupBox1", {102, 150, 244, 12}, true},
        {"prefMvSP0", "GroupBox1", {82, 206, 264, 4}, true},
        {"prefMvSP1", "GroupBox1", {82, 342, 264, 4}, true},
        {"prefMvText2", "GroupBox1", {107, 365, 244, 12}, true},
        {"prefMvCBText2", "GroupBox1", {180, 389, 168, 33}, true},
        {"prefMvMenu1", "GroupBox1", {90, 249, 256, 20}, false},
        {"prefMVHelp", "GroupBox1", {87, 175, 21, 20}, false},
        {"prefMvCBText3", "GroupBox1", {113, 140, 255, 61}, false},
        {"prefMVpb2", "GroupBox1", {85, 377, 51, 21}, false},
        {"prefMVRH", "GroupBox1", {300, 220, 53, 16}, false},
        {"prefMvMenu0", "GroupBox1", {88, 392, 80, 20}, true},
        {"prefMvCBText4", "GroupBox1", {143, 367, 229, 56}, false},
        {"prefMVpb0", "nbPref", {138, 505, 80, 21}, true},
        {"prefMVpb1", "nbPref", {231, 505, 131, 21}, true},
        {"PrefMVPBList1", "PrefWindow", {152, 402, 55, 22}, false},
        {"PrefMVPBList3", "PrefWindow", {298, 402, 55, 22}, false},
        {"prefMVTList", "PrefWindow", {87, 370, 265, 24}, false},
    };
    for (const Placed &c : table) {
        SCOPED_TRACE(c.name);
        // findChild searches the whole tree below the window, so it also reaches controls parented
        // to the notebook or the group box.
        auto *control = p->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(inWindow(control), c.rect);
        EXPECT_EQ(!control->isHidden(), c.shownOnPageG);
    }
    for (const char *frame : {"GroupBox1", "prefNBTitle", "prefST0", "prefST1"}) {
        auto *control = p->findChild<QWidget *>(QLatin1String(frame));
        ASSERT_NE(control, nullptr) << frame;
        EXPECT_EQ(control->parentWidget(), p->nbPref) << frame;
    }
    EXPECT_EQ(inWindow(p->GroupBox1).top(), 130);
    EXPECT_EQ(inWindow(p->GroupBox1).height(), 306);
    // In the window of 555 by 575 this leaves 20 columns to the right of the notebook (555 - 24 -
    // 511) and 28 rows below it (575 - 23 - 524).
    EXPECT_EQ(inWindow(p->nbPref), QRect(24, 23, 511, 524));
    // The controls over the page area stand above the notebook.
    EXPECT_GT(p->children().indexOf(p->prefMVList), p->children().indexOf(p->nbPref));
    // Qt keeps sibling widgets in stacking order in children(), the later ones on top, so a
    // greater index means drawn over the notebook. Below it, the control would be covered.
    EXPECT_GT(p->children().indexOf(p->prefMvMenu[2]), p->children().indexOf(p->nbPref));
}

TEST_F(PrefTest, OpeningLoadsTheWorkingCopiesFromTheGlobals)
{
    using namespace globalStuff;
    // The globals must be set before open(), which copies them. The first number, 0, gives
    // varHldys true and the second, 5, gives varMkt. The other five agree with the separate
    // globals set below, so a change here has to be made there as well.
    holidays = QStringLiteral("0 5 1 1 3 2 0");
    // The first number is the height step, 8 for 80%. A position other than 0 0 reads as kept,
    // hence varPos true.
    windowsizeposition = QStringLiteral("8 120  40");
    svInt = QStringLiteral("2");
    captionSet = QStringLiteral("0");
    saveload = QStringLiteral("1");
    FlagsOn = true;
    dayhist = 4;
    autotime = 3;
    setsynchtable = true;
    setTagsOn = 1;
    setgraphlow = 3;
    setStoch = 2;
    closeforreal = false;
    open();
    EXPECT_TRUE(p->varHldys);
    EXPECT_TRUE(p->varFlags);
    EXPECT_EQ(p->varFetch, 2);
    EXPECT_EQ(p->varHist, 4);
    EXPECT_EQ(p->varMkt, 5);
    EXPECT_EQ(p->varHeight, QStringLiteral("8"));
    // The working copy is the menu row, which is one less than autotime: 3 becomes 2.
    EXPECT_EQ(p->varAuto, 2);
    EXPECT_EQ(p->varGrf, 3);
    EXPECT_EQ(p->varXML, QStringLiteral("1"));
    EXPECT_TRUE(p->varPos);
    EXPECT_EQ(p->varCaptionSet, QStringLiteral("0"));
    EXPECT_EQ(p->varSyncTable, QStringLiteral("1"));
    EXPECT_EQ(p->varHelpTags, QStringLiteral("1"));
    EXPECT_FALSE(p->varClose);
    EXPECT_EQ(p->varStoch, 2);
    EXPECT_EQ(p->industryChanged, 0);
    // Set at the opening, although page G keeps this box hidden.
    EXPECT_TRUE(p->prefMVHelp->isChecked());
    EXPECT_EQ(p->prefMvMenu[0]->currentIndex(), 2);
}

TEST_F(PrefTest, EveryOpeningStartsAfreshOnTheFirstPage)
{
    open();
    page(M);
    // Row 1 is 80%, held as the digit 8. Only the working copy takes it; the global still says 5
    // after Cancel.
    p->prefMvMenu[0]->setCurrentIndex(1);
    EXPECT_EQ(p->varHeight, QStringLiteral("8"));
    p->prefMVpb[0]->click();
    // Carries out the pending deletion now, so that exists() sees the window gone and the next
    // open() builds a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PrefWindow::exists());
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 0 0"));
    open();
    EXPECT_EQ(strip().hdrActiveTab, 0);
    EXPECT_EQ(p->varHeight, QStringLiteral("5"));
}
