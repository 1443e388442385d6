// The captions switch and the help tags, by tab, wait window and archive
// toolbar.

#include "OpenerFixture.h"

#include "mainwindow/SupportRoutines.h"
#include "menus/MenuDispatch.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "menus/MenuItems.h"
#include "windows/ArchiveWindow.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Reads the captions and help tags back from the live toolbars in a fixed order, so a test can
// compare a whole toolbar with one list after ShowCaptions or makeHelp has run.
class CaptionsTest : public OpenerTest {
protected:
    void TearDown() override
    {
        // Both windows are shared instances that would outlive the test, with their captions and
        // tags, so they go before the base class tears down what it set up.
        Waitwindow::destroyInstance();
        ArchiveWindow::destroyInstance();
        OpenerTest::TearDown();
    }
    // The order must match kShown. TI6 is left out because its caption stays "Untitled" whichever
    // way the switch goes.
    QStringList mainCaptions() const
    {
        TBmain *b = w->TBmain1;
        return {TBmain::Caption(b->TI1), TBmain::Caption(b->TI2), TBmain::Caption(b->TI3), TBmain::Caption(b->TI4),
                TBmain::Caption(b->TI5), TBmain::Caption(b->TI7), w->searchField->Caption()};
    }
    // The first five entries, TI1 to TI5, differ between the tabs. The last four, from TI7 to the
    // search field, read the same on both, and the expected lists are put together in that order.
    QStringList mainTags() const
    {
        TBmain *b = w->TBmain1;
        return {TBmain::HelpTag(b->TI1), TBmain::HelpTag(b->TI2), TBmain::HelpTag(b->TI3), TBmain::HelpTag(b->TI4),
                TBmain::HelpTag(b->TI5), TBmain::HelpTag(b->TI7), w->cvInfoMain->toolTip(), w->cv1->toolTip(),
                w->searchField->HelpTag()};
    }
    static QStringList tags(std::initializer_list<QAction *> items)
    {
        QStringList t;
        for (QAction *a : items)
            t << TBmain::HelpTag(a);
        return t;
    }
};

const QStringList kShown{"Edit", "Clear", "Save", "Remove", "Fetch", "Close", "Search"};
// One empty string for each of the seven entries of mainCaptions.
const QStringList kHidden(7, QString());

} // namespace

// The menu text is the input and captionSet only an output. Where the two disagree, as with "Hide
// Icon Captions" and "0", the captions are still hidden and captionSet ends at "0". The second
// case shows that the text is compared without regard to case.
TEST_F(CaptionsTest, TheMenuTextDecidesWhichWayTheCaptionsSwitch)
{
    const struct {
        const char *menu, *captionSet;
        const char *menuAfter, *captionSetAfter;
        bool shownAfter;
    } cases[] = {
        {"Hide Icon Captions", "1", "Show Icon Captions", "0", false},
        {"hide icon CAPTIONS", "1", "Show Icon Captions", "0", false},
        {"Hide Icon Captions", "0", "Show Icon Captions", "0", false},
        {"Show Icon Captions", "0", "Hide Icon Captions", "1", true},
        {"Show Icon Captions", "1", "Hide Icon Captions", "1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu);
        menus::sCaption()->setText(QString::fromUtf8(c.menu));
        globalStuff::captionSet = QString::fromUtf8(c.captionSet);
        globalStuff::ShowCaptions();
        EXPECT_EQ(menus::sCaption()->text(), QString::fromUtf8(c.menuAfter));
        EXPECT_EQ(globalStuff::captionSet, QString::fromUtf8(c.captionSetAfter));
        EXPECT_EQ(mainCaptions(), c.shownAfter ? kShown : kHidden);
        EXPECT_EQ(TBmain::Caption(w->TBmain1->TI6), QStringLiteral("Untitled"));
    }
    // Two switches in a row leave everything as it was.
    globalStuff::ShowCaptions();
    globalStuff::ShowCaptions();
    // The last case left the captions shown, so the menu text goes from Hide to Show and back to
    // Hide.
    EXPECT_EQ(menus::sCaption()->text(), QStringLiteral("Hide Icon Captions"));
    EXPECT_EQ(mainCaptions(), kShown);
}

TEST_F(CaptionsTest, WaitToolbarFollowsWhileOpenAndArchiveToolbarNever)
{
    globalStuff::captionSet = QStringLiteral("1");
    ArchiveWindow::instance()->show();
    Waitwindow *wait = Waitwindow::instance();
    ASSERT_TRUE(globalStuff::waitwindowopen);
    TBRemove *bar = wait->TBRemove1;
    // The lambda reads the actions afresh at each call, so the same expression serves before and
    // after every switch.
    auto waitCaptions = [bar] {
        return QStringList{TBmain::Caption(bar->TR1), TBmain::Caption(bar->TR2), TBmain::Caption(bar->TR3),
                           TBmain::Caption(bar->TR4)};
    };
    globalStuff::ShowCaptions();
    EXPECT_EQ(waitCaptions(), QStringList(4, QString()));
    globalStuff::ShowCaptions();
    // In the text of a Qt action "&&" stands for one literal ampersand; a single one would mark a
    // shortcut letter.
    EXPECT_EQ(waitCaptions(), (QStringList{"Remove", "Remove && Archive", "Archive Only", "Close"}));
    TBArchive *archive = ArchiveWindow::instance()->TBArchive1;
    // This third switch hides the captions again, yet the archive toolbar keeps its own. The wait
    // toolbar is now empty, which the last check of this test relies on.
    globalStuff::ShowCaptions();
    EXPECT_EQ(TBmain::Caption(archive->TA2), QStringLiteral("Restore && Remove"));
    EXPECT_EQ(TBmain::Caption(archive->TA5), QStringLiteral("Close"));

    // Closed, the wait window is left alone.
    globalStuff::waitwindowopen = false;
    // The fourth switch would show the captions. The wait toolbar staying empty therefore proves
    // that it was skipped, not that it was hidden once more.
    globalStuff::ShowCaptions();
    EXPECT_EQ(waitCaptions(), QStringList(4, QString()));
}

// On the second tab TI1 and TI4 get empty tags, and the tags of TI2, TI3 and TI5 speak of checked
// equities instead of the highlighted one.
TEST_F(CaptionsTest, MainWindowHelpTagsByTab)
{
    const QString search = QStringLiteral("Launches the browser and searches the Globe & Mail or Yahoo for company names "
                                          "beginning with the string typed. (SHIFT+cmd+I)");
    const QStringList sameOnEveryTab{"Closes Brackwell (cmd+Q)", search,
                                     "Pressing the Globe icon will fetch the highlighted equity (cmd+K)",
                                     "Search the equity list for string."};
    globalStuff::setTagsOn = 1;
    w->equityTP->setCurrentIndex(0);
    globalStuff::makeHelp();
    EXPECT_EQ(mainTags(), QStringList({"Edits the selected (highlighted) equity (cmd+E)",
                                       "Clears all fields and resets equity listbox (cmd+C)",
                                       "Saves a new or an edited equity listbox record (cmd+S)",
                                       "Removes the selected (highlighted) equity from the database (cmd+R)",
                                       "Fetches all the Equites (cmd+F)"})
                              + sameOnEveryTab);
    w->equityTP->setCurrentIndex(1);
    globalStuff::makeHelp();
    EXPECT_EQ(mainTags(), QStringList({"", "Clears all fields and resets listbox (cmd+C)",
                                       "Saves all selected (checked) equities (cmd+S)", "",
                                       "Fetches all selected (checked) equities (cmd+F)"})
                              + sameOnEveryTab);
    // Only the value 1 turns the tags on. Any other, 2 and -1 included, must blank all nine, and
    // the second tab's tags are still in place when this loop starts.
    for (int off : {0, 2, -1}) {
        globalStuff::setTagsOn = off;
        globalStuff::makeHelp();
        EXPECT_EQ(mainTags(), QStringList(9, QString())) << off;
    }
}

TEST_F(CaptionsTest, WaitAndArchiveHelpTagsWhileTheirWindowsCount)
{
    // This has to come before the windows are created: their tags are checked below without a call
    // to makeHelp, so they are filled in while the windows open.
    globalStuff::setTagsOn = 1;
    Waitwindow *wait = Waitwindow::instance();
    TBRemove *bar = wait->TBRemove1;
    EXPECT_EQ(tags({bar->TR1, bar->TR2, bar->TR3, bar->TR4}),
              (QStringList{"Removes the selected equity from the active database",
                           "Removes the selected equity from the active database and copies it to the Archive database",
                           "Archives the selected equity to the Archive database", "Closes the Archive Window <esc>"}));

    ArchiveWindow *archive = ArchiveWindow::instance();
    archive->show();
    // Showing the archive window must register it as the one in front, since makeHelp goes by
    // focuswindow to decide whether the archive toolbar is its concern.
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Archive);
    TBArchive *a = archive->TBArchive1;
    const QStringList archiveTags{
        "Removes the selected equity from the Archive database",
        "Removes the selected equity from the Archive database and restores it to the Active database",
        "Restores the selected equity to the Active database",
        "Makes an XML file of the selected archived equities",
        "Closes the Archive Window <esc>",
        "Loads an XML file from other source",
        "Creates a mirror of the Active database for export"};
    EXPECT_EQ(tags({a->TA1, a->TA2, a->TA3, a->TA4, a->TA5, a->TA6, a->TA7}), archiveTags);

    // Another window tracked in front: the archive keeps its tags.
    globalStuff::focuswindow = menus::front::Main;
    globalStuff::setTagsOn = 0;
    globalStuff::makeHelp();
    EXPECT_EQ(tags({a->TA1, a->TA2, a->TA3, a->TA4, a->TA5, a->TA6, a->TA7}), archiveTags);
    // The wait toolbar is blanked although focuswindow names the main window, so it does not
    // depend on which window is in front.
    EXPECT_EQ(tags({bar->TR1, bar->TR2, bar->TR3, bar->TR4}), QStringList(4, QString()));
    // The tags are still switched off. Only the window in front has changed, and that alone makes
    // the same call clear the archive's seven tags.
    globalStuff::focuswindow = menus::front::Archive;
    globalStuff::makeHelp();
    EXPECT_EQ(tags({a->TA1, a->TA2, a->TA3, a->TA4, a->TA5, a->TA6, a->TA7}), QStringList(7, QString()));
}
