// The archive window's life: opening on a new installation and over an
// archive, Esc and the three ways of closing, the menu refresh while it is
// in front, its height and the moves that reset it, and the archive copy
// that opens it.

#include "ArchiveFixture.h"

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/db/Database.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "store/archivecopy.h"
#include "support/ShownInFront.h"

#include <QElapsedTimer>
#include <QTabWidget>

using namespace archivetest;

namespace {

// These tests drive one archive window through its whole life. archive() returns the open window
// or opens one, so a call after a close starts a fresh window. Much of the state is global and set
// by the tests directly: InDbName selects the database that OpenOrCreate opens, aDb is released
// when the window closes, and whichscreen selects the height limit. The status text in st2 is
// state too, since closing and the menu refresh both read it.
class ArchiveWindowTest : public ArchiveTest {};

TEST_F(ArchiveWindowTest, FirstOpeningOnANewInstallationCreatesTheArchiveAndItsDump)
{
    // With the data folder emptied, neither an archive nor a dump exists, and opening the window
    // must create both.
    data.clear();
    ASSERT_FALSE(data.exists(kDump));
    ArchiveWindow *a = archive();
    EXPECT_TRUE(data.exists(globalStuff::kArchiveDbName));
    EXPECT_TRUE(data.exists(kDump)) << "the missing dump is written";
    // The dump starts with the byte order mark of little-endian UTF-16.
    EXPECT_TRUE(data.read(kDump).startsWith("\xFF\xFE"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->isModal());
    EXPECT_EQ(a->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility - No archived records found"));
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(items(), QStringLiteral("0000 111"));
    EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB"));
    EXPECT_EQ(a->st2->geometry().left(), 20);
    EXPECT_EQ(a->st2->width(), 552);
    EXPECT_EQ(globalStuff::InDbName, QStringLiteral("charts archive.vdb"));
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Archive);
    ASSERT_TRUE(globalStuff::aDb);
    EXPECT_TRUE(globalStuff::aDb->isOpen());
    // Centred over the main window, 90 below its top; the controls at their
    // designed places in the content area, 590 by 354.
    EXPECT_EQ(a->x(), w->x() + w->width() / 2 - a->width() / 2);
    // The vertical offset is fixed, while the horizontal place depends on both widths.
    EXPECT_EQ(a->y(), w->y() + 90);
    EXPECT_EQ(a->width(), 590);
    EXPECT_EQ(a->contentHeight(), 354);
    EXPECT_EQ(a->archLB->geometry(), QRect(20, 21, 552, 300));
    EXPECT_EQ(a->pbA->geometry(), QRect(322, 333, 251, 16));
    EXPECT_TRUE(a->pbA->isHidden());
    EXPECT_EQ(a->archLB->Heading(0), QString()) << "only Open Archive Utility sets the heading";
    EXPECT_EQ(a->archLB->Heading(1), QStringLiteral(" "));
}

TEST_F(ArchiveWindowTest, OpeningOverAnArchiveListsItAndLeavesTheDumpAlone)
{
    threeEquities();
    ArchiveWindow *a = archive();
    EXPECT_TRUE(take().isEmpty());
    // An existing dump is not rewritten by opening, even though the archive beside it holds rows.
    EXPECT_EQ(data.read(kDump), kReadableDump);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility"));
    EXPECT_EQ(list().ListCount(), 3);
    // The first row is selected from the start, so commands that need a selection have one.
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(items(), QStringLiteral("0000 111"));
}

TEST_F(ArchiveWindowTest, CaptionsFollowTheCaptionSettingAtOpeningAndAtEachRepaint)
{
    const QStringList shown{"Remove", "Restore && Remove", "Restore", "Make XML File", "Import XML File",
                            "Create Mirror", "Close"};
    auto captions = [] {
        QStringList out;
        // TA5, the Close button, stands last here to match the order of the expected captions.
        for (QAction *item : {bar().TA1, bar().TA2, bar().TA3, bar().TA4, bar().TA6, bar().TA7, bar().TA5})
            out << Toolbar::Caption(item);
        return out;
    };
    globalStuff::captionSet = QStringLiteral("0");
    archive();
    EXPECT_EQ(captions(), QStringList(7, QString()));
    // This item is not one of the seven buttons, and the caption setting leaves its text alone.
    EXPECT_EQ(Toolbar::Caption(bar().ToolItem1), QStringLiteral("Untitled"));
    globalStuff::captionSet = QStringLiteral("1");
    // Changing the setting does not touch the buttons by itself; the paint handler applies it. It
    // is called directly so that the test need not wait for a real repaint.
    archive()->Event_Paint();
    EXPECT_EQ(captions(), shown);
    // One ampersand is shown for the doubled one.
    EXPECT_EQ(bar().TA2->text(), QStringLiteral("Restore && Remove"));
    globalStuff::captionSet = QStringLiteral("0");
    archive()->Event_Paint();
    EXPECT_EQ(captions(), QStringList(7, QString()));
}

// Esc closes inside the call in every case that closes. With no rows listed the call first waits
// half a second, and while the progress bar is visible it closes nothing.
TEST_F(ArchiveWindowTest, EscClosesAtOnceWithRowsAfterHalfASecondWithoutAndNeverWhileBusy)
{
    // The pause is measured against a real clock, so the timers must run at their true speed.
    plat::Timer::setScale(1.0);
    const struct {
        const char *what;
        bool rows;
        bool busy;
        bool closes;
        int atLeastMs;
    } cases[] = {
        {"rows", true, false, true, 0},
        {"no rows", false, false, true, 450},
        {"busy", true, true, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rows) {
            threeEquities();
        } else {
            // Nothing to rebuild from either: a new, empty archive.
            QFile::remove(data.file(globalStuff::kArchiveDbName));
            // Both files must go: with the dump left in place the archive could be rebuilt with
            // rows.
            QFile::remove(data.file(kDump));
        }
        QPointer<ArchiveWindow> a = archive();
        // A visible progress bar is what marks the window as busy.
        a->pbA->setVisible(c.busy);
        QElapsedTimer took;
        took.start();
        // The key counts as handled even when the busy window refuses to close. The 450
        // milliseconds demanded of the empty list leave some room for timer rounding below the
        // half second.
        EXPECT_TRUE(a->Event_KeyDown(Qt::Key_Escape, Qt::NoModifier));
        // The half second under test: a call without it returns within a
        // millisecond, so only a stall of the whole pause inside the call
        // could pass the first bound; load can fail the second, never pass it.
        EXPECT_GE(took.elapsed(), c.atLeastMs);
        if (!c.rows) {
            EXPECT_LT(took.elapsed(), 5000);
        }
        EXPECT_EQ(ArchiveWindow::exists(), !c.closes);
        if (!c.closes) {
            a->pbA->hide();
            // The refused window is still open and has to be closed here, or the archive would
            // stay open past the check below.
            a->close();
        }
        EXPECT_FALSE(globalStuff::aDb);
    }
}

TEST_F(ArchiveWindowTest, CloseWaitsHalfASecondOnItsOwnTimerAndLeavesAPendingFetchTimeOutAlone)
{
    // A page request's time-out runs on the main window's timer meanwhile.
    plat::Timer::setScale(1.0);
    QPointer<ArchiveWindow> a = archive();
    // This sets up the main window's timer as a pending request would: one shot after 15 seconds.
    w->internetTimer->setPeriod(15000);
    w->internetTimer->setMode(plat::Timer::ModeSingle);
    QElapsedTimer took;
    took.start();
    a->TBArchive1_Action(bar().TA5);
    // Unlike Esc, the toolbar's handler returns before the window closes, so the test has to wait
    // for the closing.
    EXPECT_TRUE(ArchiveWindow::exists()) << "not at once";
    ASSERT_TRUE(plat::WaitUntil([] { return !ArchiveWindow::exists(); }, 10000));
    // The half second under test: a call without it returns within a millisecond, so only
    // a stall of the whole pause inside the call could pass this bound.
    EXPECT_GE(took.elapsed(), 450);
    // Period, mode and the time-out flag are untouched, so the closing delay did not borrow this
    // timer.
    EXPECT_EQ(w->internetTimer->period(), 15000);
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeSingle);
    EXPECT_FALSE(w->timeOver);
    // A re-armed time-out does not cancel the close.
    a = archive();
    a->TBArchive1_Action(bar().TA5);
    // Setting a new period during the delay must not disturb the closing either.
    w->internetTimer->setPeriod(30000);
    EXPECT_TRUE(plat::WaitUntil([] { return !ArchiveWindow::exists(); }, 10000));
}

// Four status texts are combined with four ways of closing, sixteen runs in all. Each run adds a
// row that the dump lacks: if closing rebuilds the archive from the dump the row is gone,
// otherwise it is still in the file.
TEST_F(ArchiveWindowTest, EachClosePathRebuildsOnlyAfterAnImportOrAMirrorAndClosesTheArchive)
{
    const struct {
        const char *view;
        bool rebuilds;
    } views[] = {
        {"Working with Archive Database: CHARTS ARCHIVE.VDB", false},
        {"Working with Imported XML: CHARTS.XML", true},
        {"Working with Mirror of Brackwell database.", true},
        {"Working with imported xml: lower case", false},
    };
    const std::function<void()> closers[] = {
        [] { archive()->close(); },                                  // close box
        [] { archive()->Event_KeyDown(Qt::Key_Escape, Qt::NoModifier); }, // Esc
        [] { menus::Dispatch(menus::archM(13)); },                   // the menu command
        [] {
            // The toolbar closes after a delay, so this closer waits for the end; the other three
            // have closed the window when they return.
            archive()->TBArchive1_Action(bar().TA5);
            plat::WaitUntil([] { return !ArchiveWindow::exists(); }, 10000);
        },
    };
    threeEquities();
    // A real dump to rebuild from; a row added after it tells whether the
    // closing rebuilt the archive.
    archive()->StoreIN = 1;
    archive()->StoreArchive();
    // The window has released aDb by the time this is asked, so the file is opened through a
    // connection of its own.
    const auto inArchiveFile = [this](const QString &id) {
        MyADB db;
        db.Open(data.file(globalStuff::kArchiveDbName));
        return db.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {id})->RecordCount() > 0;
    };
    int added = 0;
    for (const auto &v : views) {
        for (size_t i = 0; i < std::size(closers); ++i) {
            SCOPED_TRACE(std::string(v.view) + " closer " + std::to_string(i));
            // Setting the text is enough to simulate an import or a mirror, because closing
            // decides by it. The match respects case: "imported xml" in small letters does not
            // rebuild.
            archive()->st2->setText(QString::fromLatin1(v.view));
            // The ids run from 20200101.100001 to 20200101.100016. A row left by an earlier run
            // therefore cannot be taken for the present one.
            const QString extra = QStringLiteral("20200101.%1").arg(100000 + ++added);
            globalStuff::aDb->aEq->SetBlank();
            globalStuff::aDb->aEq->aequityID->setString(extra);
            globalStuff::aDb->aEq->AddRecord();
            take();
            closers[i]();
            EXPECT_FALSE(ArchiveWindow::exists());
            // Present after a plain close, absent after a rebuild.
            EXPECT_EQ(inArchiveFile(extra), !v.rebuilds);
            EXPECT_FALSE(globalStuff::aDb);
            EXPECT_EQ(globalStuff::InDbName, QStringLiteral("charts archive.vdb"));
        }
    }
}

TEST_F(ArchiveWindowTest, TheWindowsMenuRefreshHasTheLastWord)
{
    using menus::archM;
    // Two letters give an item's state: "EV" is enabled and visible, "DV" is disabled and still
    // shown.
    auto state = [](QAction *a) {
        return QString(a->isEnabled() ? 'E' : 'D') + (a->isVisible() ? 'V' : 'H');
    };
    const struct {
        const char *what;
        QString saveload;
        bool check;
        bool mirrorView;
        int tab;
        bool noSelection;
    } cases[] = {
        {"defaults", "0", false, false, 0, false},
        {"file dialogs", "1", false, false, 0, false},
        {"a row checked", "0", true, false, 0, false},
        {"a mirror shown", "0", false, true, 0, false},
        {"update tab", "0", false, false, 1, false},
        {"no selection", "0", true, false, 0, true},
    };
    threeEquities();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveWindow *a = archive();
        globalStuff::saveload = c.saveload;
        // Checking and selecting are separate. The last case checks row 1 and then takes the
        // selection away, so items that follow the check stay enabled while the one that follows
        // the selection does not.
        archiverows::SetChecked(list(), 1, c.check);
        a->st2->setText(c.mirrorView ? QStringLiteral("Working with Mirror of Brackwell database.")
                                     : QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB"));
        w->equityTP->setCurrentIndex(c.tab);
        list().setListIndex(c.noSelection ? -1 : 0);
        // The refresh depends on the window in front, so the archive window must really be there
        // before it is called.
        ASSERT_TRUE(testsupport::showInFront(a, 1000));
        EnableMenuItems();
        const bool asking = c.saveload == QStringLiteral("1");
        // With saveload at "1" the XML commands ask for a file and end in dots; otherwise they use
        // the default file.
        EXPECT_EQ(archM(1)->text(), asking ? "Make XML File As..." : "Make the default XML File");
        EXPECT_EQ(archM(2)->text(), asking ? "Import XML File From..." : "Import the default XML File");
        EXPECT_EQ(menus::xmlSet()->isChecked(), asking);
        EXPECT_EQ(state(menus::xmlSet()), "EV");
        // These four work on checked rows and are disabled when there are none.
        for (int i : {1, 8, 9, 10})
            EXPECT_EQ(state(archM(i)), c.check ? "EV" : "DV") << i;
        for (int i : {2, 3, 5, 6, 7, 13})
            EXPECT_EQ(state(archM(i)), "EV") << i;
        // This one is enabled only while the status text says a mirror is shown.
        EXPECT_EQ(state(archM(4)), c.mirrorView ? "EV" : "DV");
        EXPECT_EQ(archM(0)->isEnabled(), !c.noSelection);
        // On the second tab this menu is hidden altogether. On the first it is shown but disabled.
        EXPECT_EQ(menus::multiM()->isVisible(), c.tab != 1);
        if (c.tab != 1) {
            EXPECT_FALSE(menus::multiM()->isEnabled());
        }
        for (QAction *item : {menus::sHolidays(), menus::sMarket(), menus::sInternet(), menus::sTimeperiod(),
                              menus::sHistory()})
            EXPECT_FALSE(item->isEnabled());
        EXPECT_TRUE(menus::sCaption()->isEnabled());
        EXPECT_TRUE(menus::sheight()->isEnabled());
        EXPECT_EQ(a->st2->TextColor(), QColor(Qt::black));
    }
    // The tab belongs to the main window and would otherwise stay as the last case left it.
    w->equityTP->setCurrentIndex(0);
}

TEST_F(ArchiveWindowTest, LongerAndShorterStepBySixRowsWithinTheMainWindowsScreen)
{
    plat::SetTestScreens({QRect(0, 0, 1280, 800), QRect(1280, 0, 1600, 1000)},
                         {QRect(0, 0, 1280, 800), QRect(1280, 0, 1600, 1000)});
    // A step is 120 pixels, six rows of 20. The limit is the screen's height less 39: 761 for 800
    // and 961 for 1000. A step that would pass it is refused whole, so 842 stays 842 instead of
    // growing to 961. Going down, the height stops at 354: 400 less 120 would be 280 and becomes
    // 354.
    const struct {
        int screen, from;
        bool longer;
        int to;
    } cases[] = {
        {0, 354, true, 474},  {0, 594, true, 714},  {0, 714, true, 714}, // 834 passes 761
        {1, 841, true, 961},  {1, 842, true, 842},                      // the limit 961 is kept
        {0, 714, false, 594}, {0, 474, false, 354}, {0, 400, false, 354}, {0, 354, false, 354},
    };
    ArchiveWindow *a = archive();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.longer ? " longer" : " shorter"));
        // The limit comes from this recorded screen number, not from where the archive window
        // stands.
        globalStuff::whichscreen = c.screen;
        a->setContentHeight(c.from);
        a->ChangeHeight(c.longer);
        EXPECT_EQ(a->contentHeight(), c.to);
        EXPECT_EQ(a->width(), 590);
    }
    // The list grows with the window; the status line and the bar follow
    // its bottom.
    a->setContentHeight(474);
    // The distances to the bottom are fixed: the list is 54 less than the content height, 474 - 54
    // = 420, and the bar starts 21 above the bottom, at 453.
    EXPECT_EQ(a->archLB->geometry(), QRect(20, 21, 552, 420));
    EXPECT_EQ(a->pbA->geometry(), QRect(322, 453, 251, 16));
    EXPECT_EQ(a->st2->geometry().top(), 445);
}

TEST_F(ArchiveWindowTest, AMoveReReadsTheMainWindowsScreenAndResetsTheHeightWhenItChanged)
{
    plat::SetTestScreens({QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 800)},
                         {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 800)});
    // The first number must survive every move. The two after it are replaced by the main window's
    // top and left, in that order.
    globalStuff::windowsizeposition = QStringLiteral("3 100 200");
    ArchiveWindow *a = archive();
    // The height falls back to 354 if the main window's screen differs from the recorded one in
    // number or in size. At 5000, 5000 no screen contains the main window, so the recorded screen
    // and the height are both kept.
    const struct {
        const char *what;
        QPoint mainAt;
        std::vector<int> whichsize;
        int heightAfter;
        int screenAfter;
    } cases[] = {
        {"same screen and size", QPoint(200, 100), {1600, 1000}, 594, 0},
        {"the main window on the other screen", QPoint(1700, 50), {1600, 1000}, 354, 1},
        {"the screen's size no longer the recorded one", QPoint(300, 120), {1024, 768}, 354, 0},
        {"the main window on no screen", QPoint(5000, 5000), {1600, 1000}, 594, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w->move(c.mainAt);
        // The main window's move is worked off first, because its handling could change the
        // globals that are set next.
        QCoreApplication::processEvents();
        // As the main window last recorded its screen.
        globalStuff::whichscreen = 0;
        globalStuff::whichsize = c.whichsize;
        // A height above the initial 354, so that a reset can be told from no change.
        a->setContentHeight(594);
        // The offset makes it a real move; a move to the same place would send no event.
        a->move(a->x() + 10, a->y() + 5);
        QCoreApplication::processEvents();
        EXPECT_EQ(a->contentHeight(), c.heightAfter);
        EXPECT_EQ(globalStuff::whichscreen, c.screenAfter);
        // The main window's own top and left, not its frame's.
        EXPECT_EQ(globalStuff::windowsizeposition,
                  QStringLiteral("3 %1 %2").arg(w->geometry().top()).arg(w->geometry().left()));
    }
}

TEST_F(ArchiveWindowTest, AnArchiveCopyOpensTheWindowWithTheCopyListedOnce)
{
    // The main database's equity, copied while the archive window is closed.
    const QString id = QStringLiteral("20080105.143005");
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    auto &db = *globalStuff::mDb;
    db.mEq->SetBlank();
    db.mEq->dbdescript->setString(QStringLiteral("ABC-N - Abc Corp"));
    db.mEq->dbperf->setString(QStringLiteral("aOutPerform4"));
    db.mEq->dbequityID->setString(id);
    db.mEq->AddRecord();
    db.mPrc->SetBlank();
    db.mPrc->dbmonth->setInt(3);
    db.mPrc->dbyear->setInt(2008);
    db.mPrc->dbpriceID->setString(id);
    db.mPrc->AddRecord();
    db.Flush();
    ASSERT_FALSE(ArchiveWindow::exists());

    // A bulk run keeps the archive open for its copies and closes it at its
    // end, under the open window.
    globalStuff::leaveAdbOpen = true;
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    auto prices = db.SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {id});
    globalStuff::SaveArchPrc(*prices);
    auto equity = db.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {id});
    globalStuff::SaveArchEq(*equity, 1);
    ASSERT_TRUE(ArchiveWindow::exists());
    EXPECT_TRUE(archive()->isVisible());
    // The creation date is read from the id, 20080105 giving Sat, Jan 5, 2008, and the last field
    // is the market digit that ends "aOutPerform4". The exact list also shows that the copy
    // appears once, not again through the opening.
    EXPECT_EQ(rows(), QStringList{"ABC-N - Abc Corp  (created: Sat, Jan 5, 2008)........|" + id + "|4"});
    ASSERT_TRUE(globalStuff::aDb && globalStuff::aDb->isOpen());
    globalStuff::leaveAdbOpen = false;
    // Closing and releasing the archive here leaves the open window without a database, as the end
    // of a bulk run does.
    globalStuff::aDb->Close();
    globalStuff::aDb.reset();

    // The expansion opens the archive again to read the months.
    list().setExpanded(0, true);
    // The equity and its one month. The month could only be read by opening the archive anew.
    EXPECT_EQ(list().ListCount(), 2);
    EXPECT_EQ(list().Cell(1, 0), QStringLiteral("       March  2008"));
    archive()->close();
    // The archive opened for the expansion is released with the window as well.
    EXPECT_FALSE(globalStuff::aDb);
}

TEST_F(ArchiveWindowTest, CtrlShiftQuestionMarkOpensTheHelp)
{
    // No help book ships, so the help's attempt shows as its error box.
    const struct {
        const char *what;
        Qt::KeyboardModifiers mods;
        int helps;
    } cases[] = {
        {"Ctrl+Shift+?", Qt::ControlModifier | Qt::ShiftModifier, 1},
        {"Shift+?", Qt::ShiftModifier, 0},
        {"Ctrl+?", Qt::ControlModifier, 0},
    };
    QPointer<ArchiveWindow> a = archive();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes are cleared for each case, so the count below belongs to this key press alone.
        boxes.clear();
        QTest::keyClick(a.data(), Qt::Key_Question, c.mods);
        ASSERT_TRUE(a);
        // Both modifiers are required: Shift or Ctrl alone with the question mark must bring no
        // box.
        EXPECT_EQ(boxes.texts().size(), c.helps);
        if (c.helps) {
            EXPECT_TRUE(boxes.last().contains(QStringLiteral("Unable to locate the help files.")));
        }
    }
}

} // namespace
