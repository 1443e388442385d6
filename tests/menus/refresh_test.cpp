// The menu refresh as a table of states: each row sets the inputs, runs one
// refresh and compares the items the rules decide; sequences for what
// persists from one refresh to the next.

#include "MenuFixture.h"

#include "menus/MenuDispatch.h"
#include "menus/TBmain.h"
#include "platform/system/Timer.h"
#include "platform/ui/StaticText.h"

#include <QClipboard>
#include <functional>

namespace {

using Item = std::function<QAction *()>;
// One item and the state it must have. The item is a getter, called when the comparison is made,
// so the action is looked up after the row's own SetUp and refresh. In the state string E or D
// stands for enabled or disabled, V or H for visible or hidden, then comes the text, with a
// closing "+" on a setting that is in force. "DH Backup the Database" is thus disabled and hidden.
struct Expect {
    Item item;
    const char *state;
};
// The setup changes only the inputs that differ from a fresh fixture. The expectations name the
// items that matter to the row; an item left out is not checked.
struct RefreshCase {
    const char *name;
    std::function<void(MenuTest &, mainWindow *)> setup;
    std::vector<Expect> expect;
};

// Both overloads turn a menu getter into an Item, the second for getters that take an index. The
// pointer and the index are captured by value, because the Item is called long after I() has
// returned.
Item I(QAction *(*f)()) { return [f] { return f(); }; }
Item I(QAction *(*f)(int), int i) { return [f, i] { return f(i); }; }

} // namespace

// The using lines make three fixture helpers public under this name, which is how the setups in
// the table call RefreshTest::equityRow.
class RefreshTest : public MenuTest {
public:
    using MenuTest::equities;
    using MenuTest::equityRow;
    using MenuTest::fetchRows;
};

TEST_F(RefreshTest, TableOfStates)
{
    using namespace menus;
    const std::vector<RefreshCase> cases = {
        {"equity tab, one equity selected, editor filled",
         [](MenuTest &, mainWindow *w) {
             // The star is left out of the names shown: the Graphs and Info items must read "Abc
             // Corp".
             w->equityLB->AddRow(RefreshTest::equityRow(QStringLiteral("*Abc Corp")));
             w->equityLB->setListIndex(0);
             // Symbol and company name are both filled, and the save is enabled. The next row
             // leaves the name blank and expects the save disabled but the symbol check still
             // enabled.
             w->ed[0]->setText(QStringLiteral("ABC"));
             w->ed[1]->setText(QStringLiteral("Abc Corp"));
         },
         {{I(erec, 0), "EV Save a Record"}, {I(erec, 2), "EV Edit a Record"},
          {I(erec, 4), "EV Fetch Equity's Four Year History"}, {I(erec, 5), "EV Check the Symbol of an Equity"},
          {I(erec, 7), "EV Quick Fetch an Equity"}, {I(erec, 8), "DV Add an Equity to Active Fetch List"},
          {I(mkgrph), "EV Abc Corp"}, {I(infoM), "EV Abc Corp"}, {I(noteM, 1), "EV Open a Record's Note"},
          {I(tableM, 0), "EV Open a Record's Table"}, {I(tableM, 1), "DV Show the Prevous Year"},
          {I(store, 0), "EV Fetch the Database"}, {I(store, 1), "EV Backup the Database"},
          {I(store, 3), "DH Begin Timed Autofetch"}, {I(store, 6), "DH Export Fetch as 'daily.csv' File"},
          {I(store, 7), "EV Switch to Fetching Equities Tab"}, {I(fetchauto, 0), "DV Select All Equities"},
          {I(fetchauto, 2), "DV Select All Canadian Equities"}, {I(multiM), "EV Multiple Record Selection Utilities"},
          {I(mrsM, 0), "EV Set Multiple Selection On"}, {I(mrsM, 1), "DV Select All Records"},
          {I(archM, 0), "EV Open Archive Utility"}, {I(archM, 1), "DV Make the default XML File"},
          {I(archM, 5), "DH Expand && Collapse a Record"}, {I(archM, 11), "DH -"},
          {I(mirrorBase, 0), "DH Make XML Mirrorw/Note"}, {I(xmlSet), "DH Make XML - Make XML As.../Import XML From..."},
          {I(indM, 6), "DV Composite, DJIA or Index Information"}, {I(grClose), "DH Close All Graphs"},
          {I(setM, 0), "EV Yes"}, {I(setM, 1), "EV No +"}, {I(setM, 2), "EV 15 seconds +"},
          {I(setM, 5), "EV 15 minutes +"}, {I(setM, 9), "EV 5 days +"}, {I(setM, 15), "EV TSX - Toronto Stock Exchange +"},
          {I(sscrn), "EV Synchronize Table Window Height"}}},
        {"equity tab, sector header, company name blank",
         [](MenuTest &, mainWindow *w) {
             // A heading is not an equity, yet it still names the Graphs item and leaves "Open a
             // Record's Note" enabled. Together with the blank name it turns off the save, the
             // history and the quick fetch.
             w->equityLB->AddRow(QStringLiteral("Technology Sector..."));
             w->equityLB->setListIndex(0);
             w->ed[0]->setText(QStringLiteral("ABC"));
         },
         {{I(erec, 0), "DV Save a Record"}, {I(erec, 1), "DV Edit Cost/Volume Equity By Hand"},
          {I(erec, 4), "DV Fetch Equity's Four Year History"}, {I(erec, 5), "EV Check the Symbol of an Equity"},
          {I(erec, 6), "DV Search for a Company name"}, {I(erec, 7), "DV Quick Fetch an Equity"},
          {I(mkgrph), "EV Technology Sector..."}, {I(noteM, 1), "EV Open a Record's Note"}}},
        {"equity tab, network down, flags off",
         [](MenuTest &, mainWindow *w) {
             // Without a network the history, the quick fetch, the database fetch, the indices and
             // the currencies are disabled, and Info falls back to "Select an Equity" although a
             // row is selected.
             Reachability::setTestNetworkUp(false);
             // With the flags off the Canadian selection item is hidden; the first row, which
             // leaves them alone, has it visible though disabled.
             globalStuff::FlagsOn = false;
             w->equityLB->AddRow(RefreshTest::equityRow(QStringLiteral("Abc Corp")));
             w->equityLB->setListIndex(0);
         },
         {{I(erec, 4), "DV Fetch Equity's Four Year History"}, {I(erec, 7), "DV Quick Fetch an Equity"},
          {I(infoM), "DV Select an Equity"}, {I(store, 0), "DV Fetch the Database"},
          {I(indicesMenu), "DV Indices"}, {I(currencyMenu), "DV Currency"}, {I(fetchauto, 0), "DV Select All Equities"},
          {I(fetchauto, 1), "DV Select/DeSelect a Single Record"}, {I(fetchauto, 2), "DH Select All Canadian Equities"}}},
        {"equity tab, empty list, a fetch shown by the wheel",
         [](MenuTest &, mainWindow *w) { w->fetchPW0->show(); },
         {{I(store, 0), "DV Fetch the Database"}, {I(store, 1), "DV Backup the Database"},
          {I(store, 7), "DV Switch to Fetching Equities Tab"}, {I(erec, 9), "DV Clear - Reset"},
          {I(sCaption), "EV Hide Icon Captions"}, {I(sheight), "EV Change Window Height"},
          {I(sHolidays), "DV Exclude Holidays"}, {I(archM, 0), "DV Open Archive Utility"},
          {I(indicesMenu), "DV Indices"}}},
        {"quick-quote caption DJIA with the network down",
         [](MenuTest &, mainWindow *w) {
             Reachability::setTestNetworkUp(false);
             // This caption alone keeps the index information enabled while the network is down.
             w->quickGB->setTitle(QStringLiteral("DJIA"));
         },
         {{I(indM, 6), "EV Composite, DJIA or Index Information"}}},
        {"quick-quote caption \" DJIA\" with the network down",
         [](MenuTest &, mainWindow *w) {
             Reachability::setTestNetworkUp(false);
             // One leading blank is enough for the caption no longer to count as DJIA, so the
             // match must stay exact and untrimmed.
             w->quickGB->setTitle(QStringLiteral(" DJIA"));
         },
         {{I(indM, 6), "DV Composite, DJIA or Index Information"}}},
        {"quick-quote caption of an index with the network up",
         [](MenuTest &, mainWindow *w) { w->quickGB->setTitle(QStringLiteral("S&&P/TSX")); },
         {{I(indM, 6), "EV Composite, DJIA or Index Information"}}},
        {"multiple selection, sorted, nothing found, archive in front",
         [](MenuTest &, mainWindow *w) {
             globalStuff::bulkRemove = true;
             globalStuff::alphabetical = true;
             globalStuff::focuswindow = menus::front::Archive;
             // The update tab is in front, but store(0) still reads "Fetch the Database": during
             // multiple selection the refresh leaves that text as it found it. store(7) does
             // follow the tab.
             w->equityTP->setCurrentIndex(1);
         },
         {{I(mrsM, 3), "DV Remove Records"}, {I(mrsM, 4), "DV Remove and Archive Records"},
          {I(mrsM, 1), "EV Select All Records"}, {I(mrsM, 6), "EV Fetch Records' Four History"},
          {I(mrsM, 7), "DV Select Searched String"}, {I(mrsM, 8), "DV Add Selected Records to Active Fetch List"},
          {I(mrsM, 9), "EV Sort the Equty List Alphabetically"}, {I(store, 0), "DV Fetch the Database"},
          {I(store, 7), "DV Switch to Equity Portfolio Tab"}, {I(recordMenu), "DV Records"},
          {I(SettingsMenu), "DV Settings"}, {I(xmlSet), "EV Make XML - Make XML As.../Import XML From..."},
          {[] { return MenuBar1::instance().find(QStringLiteral("FileQuit")); }, "EV Quit"}}},
        {"update tab, an equity row selected, two chosen, auto-fetch on",
         [](MenuTest &, mainWindow *w) {
             w->equityTP->setCurrentIndex(1);
             // The title for Graphs and Info is cut from this text. The star and the dotted price
             // go and the double blank stays, which gives "ABC  Abc Corp".
             w->fetchLB->AddRow(QStringList{QStringLiteral("ABC  Abc *Corp ...12.00"), {}, QStringLiteral("ID1")});
             w->fetchLB->AddRow(QStringList{QStringLiteral("DEF  Def Inc ...8.00"), {}, QStringLiteral("ID2")});
             w->fetchLB->setListIndex(0);
             // With equities chosen, "Fetch Selected Equities" is enabled. The index row below
             // chooses none and expects the same item disabled.
             globalStuff::countRecords = {0, 1};
             // A timed fetch that is on turns the text of store(3) from "Begin" to "Stop Timed
             // Autofetch".
             globalStuff::autofetch = true;
         },
         {{I(store, 0), "EV Fetch Selected Equities"}, {I(store, 3), "EV Stop Timed Autofetch"},
          {I(store, 1), "DH Backup the Database"}, {I(store, 4), "DV Fetch History"},
          {I(erec, 0), "DV Save Selected Fetched Records"}, {I(erec, 1), "DV Edit Cost/Volume Equity By Hand"},
          {I(erec, 2), "EV Edit a Record"}, {I(erec, 9), "EV Clear - Reset"}, {I(fetchauto, 1), "EV Select/DeSelect a Single Record"},
          {I(fetchauto, 4), "EV Select All Australian Equities"}, {I(mkgrph), "EV ABC  Abc Corp"},
          {I(infoM), "EV ABC  Abc Corp"}, {I(indM, 0), "DV S&&P/TSX Composite Index"},
          {I(indM, 6), "DV Composite, DJIA or Index Information"}, {I(multiM), "DH Multiple Record Selection Utilities"},
          {I(store, 7), "EV Switch to Equity Portfolio Tab"}}},
        {"update tab, an index row selected",
         [](MenuTest &, mainWindow *w) {
             w->equityTP->setCurrentIndex(1);
             // This row carries text but no id. The equity items are disabled and Graphs and Info
             // read "Select an Equity", while the index information becomes available.
             w->fetchLB->AddRow(QStringLiteral("S&P/TSX Composite Index ...12,000.00"));
             w->fetchLB->setListIndex(0);
         },
         {{I(indM, 6), "EV Composite, DJIA or Index Information"}, {I(mkgrph), "DV Select an Equity"},
          {I(infoM), "DV Select an Equity"}, {I(noteM, 1), "DV Open a Record's Note"},
          {I(erec, 2), "DV Edit a Record"}, {I(fetchauto, 1), "DV Select/DeSelect a Single Record"},
          {I(store, 0), "DV Fetch Selected Equities"}, {I(store, 3), "DV Begin Timed Autofetch"}}},
        {"update tab, archive window in front, a fetch running there",
         [](MenuTest &, mainWindow *w) {
             w->equityTP->setCurrentIndex(1);
             globalStuff::focuswindow = menus::front::Archive;
             // The wheel of the update tab stands for a running fetch. It must not block the
             // archive window's own items: making the default file and closing the utility stay
             // enabled.
             w->fetchPW1->show();
         },
         {{I(sHolidays), "DV Exclude Holidays"}, {I(xmlSet), "DV Make XML - Make XML As.../Import XML From..."},
          {I(archM, 1), "EV Make the default XML File"}, {I(archM, 13), "EV Close the Archive Utility"},
          {I(archM, 0), "DV Open Archive Utility"}, {I(fetchauto, 0), "DV Select All Equities"},
          {I(currencyMenu), "DV Currency"}, {I(erec, 9), "DV Clear - Reset"}}},
        {"NotePad and table window open, NotePad in front, text on the clipboard",
         [](MenuTest &, mainWindow *) {
             // The refresh goes by these globals, so no window has to be opened. Each flag changes
             // its item from opening a record's note or table to showing the window already there.
             globalStuff::notewinopen = true;
             globalStuff::tablewinopen = true;
             globalStuff::focuswindow = menus::front::NotePad;
             // Text on the clipboard is what enables the paste; the copy stays disabled, since
             // nothing is selected.
             QApplication::clipboard()->setText(QStringLiteral("copied"));
         },
         {{I(noteM, 1), "EV Show the Notepad"}, {I(tableM, 0), "EV Show the Table Window"},
          {I(noteM, 2), "EV Stamp Note with Date"}, {I(noteM, 5), "DV Copy Selected Text"},
          {I(noteM, 6), "EV Paste Selected Test"}, {I(noteM, 7), "EV Close the NotePad"},
          {I(tableM, 1), "DV Show the Prevous Year"}}},
        {"table window in front; settings out of range; XML by dialog; heights synchronised",
         [](MenuTest &, mainWindow *) {
             globalStuff::tablewinopen = true;
             // With the table window in front its close item is enabled and the NotePad's date
             // stamp is not, even though both belong to the same refresh.
             globalStuff::focuswindow = menus::front::Table;
             globalStuff::holidays = QStringLiteral("0 9");
             globalStuff::svInt = QStringLiteral("1");
             globalStuff::settimeperiod = 0;
             // Moves the mark to "30 days"; in the first row, with the setting untouched, it is on
             // "5 days".
             globalStuff::retrvdays = 30;
             // Switches archM(1) from the default file to "Make XML File As..." and puts the mark
             // on the XML item.
             globalStuff::saveload = QStringLiteral("1");
             globalStuff::setsynchtable = true;
         },
         {{I(tableM, 4), "EV Close the Table Window"}, {I(noteM, 2), "DV Stamp Note with Date"},
          {I(setM, 0), "EV Yes +"}, {I(setM, 1), "EV No"}, {I(setM, 3), "EV 30 seconds +"},
          {I(setM, 4), "EV 45 seconds +"}, {I(setM, 14), "EV 30 days +"}, {I(setM, 22), "EV LSE - London Stock Exchange"},
          {I(archM, 1), "DV Make XML File As..."}, {I(archM, 2), "DV Import XML File From..."},
          {I(xmlSet), "DH Make XML - Make XML As.../Import XML From... +"},
          {I(sscrn), "EV Synchronize Table Window Height +"}}},
    };
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh fixture, because item texts, visibility and the globals outlast a
        // refresh and would leak into the next row.
        SetUp();
        c.setup(*this, w);
        // The refresh runs after the whole setup, so the items are decided from the final inputs
        // and not from a half-made state.
        EnableMenuItems();
        // A mismatch does not stop the loop, so one run reports all the wrong items of a row
        // together with its name.
        for (const Expect &e : c.expect)
            EXPECT_EQ(state(e.item()), QString::fromUtf8(e.state));
        TearDown();
    }
    SetUp(); // the fixture's own TearDown follows
}

TEST_F(RefreshTest, TextsAndVisibilityPersistUntilTheEquityTabRestoresThem)
{
    using namespace menus;
    w->equityTP->setCurrentIndex(1);
    EnableMenuItems();
    EXPECT_EQ(state(store(0)), QStringLiteral("DV Fetch Selected Equities"));
    EXPECT_EQ(state(store(1)), QStringLiteral("DH Backup the Database"));
    EXPECT_FALSE(multiM()->isVisible());
    // Texts persist: a refresh that does not set them leaves them.
    globalStuff::bulkRemove = true;
    // Multiple selection is on for this refresh, which does not touch the text of store(0), so the
    // update tab's wording is still there.
    EnableMenuItems();
    EXPECT_EQ(store(0)->text(), QStringLiteral("Fetch Selected Equities"));
    globalStuff::bulkRemove = false;
    // Going back to the equity tab has to undo what the update tab changed: the texts of store(0)
    // and erec(0), the hidden backup and the hidden multiple selection menu. "Fetch History" is
    // hidden in turn.
    w->equityTP->setCurrentIndex(0);
    EnableMenuItems();
    EXPECT_EQ(state(store(0)), QStringLiteral("DV Fetch the Database"));
    EXPECT_EQ(state(erec(0)), QStringLiteral("DV Save a Record"));
    EXPECT_EQ(state(store(1)), QStringLiteral("EV Backup the Database"));
    EXPECT_EQ(state(store(4)), QStringLiteral("DH Fetch History"));
    EXPECT_TRUE(multiM()->isVisible());
}

TEST_F(RefreshTest, MultipleSelectionMarkShownWhileOnAndClearedAfter)
{
    globalStuff::bulkRemove = true;
    w->equityLB->AddRow(equityRow(QStringLiteral("Abc Corp")));
    w->equityLB->setListIndex(0);
    EnableMenuItems();
    EXPECT_FALSE(w->dt1->isHidden());
    EXPECT_EQ(w->dt1->text(), App::cr + QStringLiteral("Multiple Selection ON"));
    EXPECT_TRUE(menus::mrsM(8)->isEnabled()) << "a row is selected";
    EXPECT_FALSE(menus::notesMenu()->isEnabled());
    // Only the mode is switched off; the row stays selected. That mrsM(8) is disabled afterwards
    // shows it needs the mode as well as a selection.
    globalStuff::bulkRemove = false;
    EnableMenuItems();
    EXPECT_TRUE(w->dt1->isHidden());
    // The mark is emptied as well as hidden, so no old text is left in the field.
    EXPECT_TRUE(w->dt1->text().isEmpty());
    EXPECT_TRUE(menus::notesMenu()->isEnabled());
    EXPECT_FALSE(menus::mrsM(8)->isEnabled());
}

TEST_F(RefreshTest, NothingLeftToFetchSwitchesTheTimedFetchOffUnlessASleepPausedIt)
{
    // No equity is chosen on the update tab, which is the state in which the refresh may end a
    // timed fetch.
    w->equityTP->setCurrentIndex(1);
    for (const bool asleep : {true, false}) {
        SCOPED_TRACE(asleep ? "paused by a sleep" : "awake");
        globalStuff::onSleep = asleep;
        globalStuff::autofetch = true;
        // The caption, both timers and the item text are set again in each pass as if a timed
        // fetch were under way, so that each part of the reset can be seen.
        w->dt->setText(QStringLiteral("Next Fetch at 10:15"));
        w->FetchTimer->setMode(plat::Timer::ModeSingle);
        w->internetTimer->setMode(plat::Timer::ModeMultiple);
        menus::store(3)->setText(QStringLiteral("Stop Timed Autofetch"));
        EnableMenuItems();
        // These two items are disabled in both passes; the sleep protects the timed fetch itself,
        // not its menu items.
        EXPECT_FALSE(menus::store(0)->isEnabled());
        EXPECT_FALSE(menus::store(3)->isEnabled());
        // The comparisons serve both passes. Asleep, everything stays as set, so that the fetch
        // can go on later; awake, the flag, the caption, both timers and the text are all reset.
        EXPECT_EQ(globalStuff::autofetch, asleep);
        EXPECT_EQ(w->dt->text().isEmpty(), !asleep);
        EXPECT_EQ(w->FetchTimer->mode() == plat::Timer::ModeOff, !asleep);
        EXPECT_EQ(w->internetTimer->mode() == plat::Timer::ModeOff, !asleep);
        EXPECT_EQ(menus::store(3)->text(),
                  asleep ? QStringLiteral("Stop Timed Autofetch") : QStringLiteral("Begin Timed Autofetch"));
    }
    // A fetch running there: no reset at all.
    globalStuff::onSleep = false;
    globalStuff::autofetch = true;
    // Nothing is chosen and nothing sleeps, the state that ended the timed fetch above. The
    // visible wheel alone must keep it on.
    w->fetchPW1->show();
    EnableMenuItems();
    EXPECT_TRUE(globalStuff::autofetch);
}

TEST_F(RefreshTest, ProgressBarLocksThreeToolsAndIconsAreSetOnce)
{
    w->equityTP->setCurrentIndex(1);
    w->pbA->show();
    EnableMenuItems();
    EXPECT_FALSE(w->TBmain1->TI2->isEnabled());
    EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
    EXPECT_FALSE(w->TBmain1->TI7->isEnabled());
    EXPECT_FALSE(menus::mkgrph()->icon().isNull());
    // A QIcon built anew gets a new cache key even from the same picture, so an unchanged key
    // proves that the refresh did not set the icon again.
    const qint64 icon = menus::mkgrph()->icon().cacheKey();
    EnableMenuItems();
    EXPECT_EQ(menus::mkgrph()->icon().cacheKey(), icon) << "the same picture is not set again";
    // Replacing the source picture must still get through: the refresh skips an unchanged picture,
    // not every later one.
    globalStuff::graphicon = solid(Qt::red);
    EnableMenuItems();
    EXPECT_NE(menus::mkgrph()->icon().cacheKey(), icon);
}

TEST_F(RefreshTest, NetworkStateIsReadOnEveryRefresh)
{
    Reachability::setTestNetworkUp(false);
    EnableMenuItems();
    EXPECT_FALSE(globalStuff::netconnected);
    // Both items are hidden without a network. archM(5) is also hidden in the first row of the
    // table, so this does not show that the network is what hides it.
    EXPECT_FALSE(menus::archM(5)->isVisible());
    EXPECT_FALSE(menus::mirrorBase(1)->isVisible());
    // Nothing else changes between the two refreshes, so netconnected can turn true only if the
    // state is read again each time.
    Reachability::setTestNetworkUp(true);
    EnableMenuItems();
    EXPECT_TRUE(globalStuff::netconnected);
}
