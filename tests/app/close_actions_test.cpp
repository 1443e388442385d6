#include "AppFixture.h"

#include "menus/TBmain.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"

#include <QAction>
#include <QTabWidget>
#include <functional>

namespace {

using CloseActionsTest = AppFixture;

// Every way of quitting shows "Closing Brackwell...." once, in the Esc hint
// of the tab that shows, 152 wide and 63 pixels left of its usual place.
TEST_F(CloseActionsTest, EveryQuitShowsTheClosingHintOnceInTheVisibleTab)
{
    const std::pair<const char *, std::function<void(mainWindow *)>> quits[] = {
        {"menu", [](mainWindow *) { App::_FileQuit_Action(); }},
        {"toolbar Close",
         [](mainWindow *w) {
             w->TBmain1->TI7->trigger();
             // The window closes on the timer's tick, after the hint shows.
             EXPECT_TRUE(w->isVisible());
             plat::WaitUntil([w] { return !w->isVisible(); }, 2000);
         }},
        {"close box with the close-quits preference",
         [](mainWindow *w) {
             globalStuff::closeforreal = true;
             w->close();
         }},
    };
    plat::Timer::setScale(0.1);
    for (const auto &[how, quit] : quits) {
        for (int tab : {0, 1}) {
            SCOPED_TRACE(std::string(how) + " on tab " + std::to_string(tab));
            resetProgramState();
            plat::Timer::setScale(0.1);
            mainWindow *w = mainWindow::instance();
            w->show();
            // The window's first move, which lays it out for its screen,
            // comes in before a user can quit; left pending, it would lay
            // the hint out again while the toolbar's quit waits for its tick.
            QCoreApplication::processEvents();
            w->equityTP->setCurrentIndex(tab);
            plat::StaticText *shown = tab == 0 ? w->fetchEsc0 : w->fetchEsc1;
            plat::StaticText *other = tab == 0 ? w->fetchEsc1 : w->fetchEsc0;
            const QRect before = shown->geometry();
            const QRect otherBefore = other->geometry();

            quit(w);

            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(shown->text(), QStringLiteral("Closing Brackwell...."));
            EXPECT_FALSE(shown->isHidden());
            EXPECT_EQ(shown->geometry(),
                      QRect(before.x() - 63, before.y(), 152, before.height()));
            EXPECT_EQ(other->geometry(), otherBefore);
            EXPECT_TRUE(other->isHidden());
            EXPECT_FALSE(w->TBmain1->TI1->isEnabled());
            EXPECT_FALSE(w->TBmain1->TI7->isEnabled());
            ASSERT_TRUE(QGuiApplication::overrideCursor());
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
    }
}

TEST_F(CloseActionsTest, QuitCommandRefusesWithABeepWhileAFetchOrBulkRemovalRuns)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    const std::pair<const char *, std::function<void()>> busy[] = {
        {"fetch", [w] { w->ChangeButtons(true); }},
        {"multiple selection", [] { globalStuff::bulkRemove = true; }},
    };
    for (const auto &[what, start] : busy) {
        SCOPED_TRACE(what);
        start();
        const int beeps = plat::BeepCount();
        EXPECT_FALSE(App::_FileQuit_Action());
        EXPECT_EQ(plat::BeepCount(), beeps + 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(globalStuff::realClose);
        w->ResetManual();
        globalStuff::bulkRemove = false;
    }
}

// A bulk removal's own flag is not the multiple-selection mode: the quit
// goes through the main window's close.
TEST_F(CloseActionsTest, QuitCommandGoesThroughWhenNothingRefusesIt)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    globalStuff::blkrunning = true;
    const int beeps = plat::BeepCount();
    EXPECT_TRUE(App::_FileQuit_Action());
    EXPECT_EQ(plat::BeepCount(), beeps);
    EXPECT_TRUE(globalStuff::realClose);
    EXPECT_FALSE(mainWindow::exists());
    globalStuff::blkrunning = false;
}

TEST_F(CloseActionsTest, AboutCommandShowsTheSplashUnlessAFetchRuns)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    w->fetchPW0->show();
    App::_devInfo_Action();
    EXPECT_FALSE(SplashWindow::exists());
    w->fetchPW0->hide();
    App::_devInfo_Action();
    EXPECT_TRUE(SplashWindow::exists());
}

} // namespace
