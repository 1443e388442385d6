// Quit, Preferences and About: the quit's refusals and the quit that goes
// through, the timed fetch paused around the preferences window, the about
// box kept away by the portfolio tab's wheel only.

#include "CommandFixture.h"

#include "platform/ui/StaticText.h"
#include "platform/ui/WindowList.h"
#include "support/FixedClock.h"
#include "support/ShownInFront.h"
#include "windows/PrefWindow.h"
#include "windows/SplashWindow.h"

#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

class AppCommandsTest : public CommandTest {
protected:
    void TearDown() override
    {
        if (SplashWindow::exists())
            delete SplashWindow::instance();
        CommandTest::TearDown();
    }
    // Runs the Preferences command; while its window is open, `during` runs
    // and then the window closes.
    bool preferences(const std::function<void()> &during)
    {
        bool opened = false;
        // Owned here, so a command that opens nothing leaves no tick behind.
        QTimer script;
        script.setSingleShot(true);
        QObject::connect(&script, &QTimer::timeout, [&] {
            opened = PrefWindow::exists() && PrefWindow::instance()->isVisible();
            during();
            // Cancel: the window has no other way out.
            if (PrefWindow::exists())
                PrefWindow::instance()->prefMVpb[0]->click();
        });
        script.start(0);
        const bool result = App::_Pref_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, prefOpened);
        return result;
    }
    bool prefOpened = true;
};

TEST_F(AppCommandsTest, QuitRefusesWithABeepWhileAWheelShowsOrMultipleSelectionIsOn)
{
    const struct {
        const char *name;
        std::function<void(mainWindow *)> set;
    } cases[] = {
        {"portfolio wheel", [](mainWindow *m) { m->fetchPW0->show(); }},
        {"update wheel", [](mainWindow *m) { m->fetchPW1->show(); }},
        {"multiple selection", [](mainWindow *) { globalStuff::bulkRemove = true; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.set(w);
        const int beeps = plat::BeepCount();
        EXPECT_FALSE(App::_FileQuit_Action());
        EXPECT_EQ(plat::BeepCount(), beeps + 1);
        EXPECT_FALSE(globalStuff::realClose);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->fetchEsc0->text(), QStringLiteral("Closing Brackwell...."));
        w->fetchPW0->hide();
        w->fetchPW1->hide();
        globalStuff::bulkRemove = false;
    }
}

TEST_F(AppCommandsTest, PreferencesPausesTheTimedFetchAndResumesItForTheTimeLeft)
{
    FixedClock clock(2009, 1, 5, 10, 0, 0);
    w->equityTP->setCurrentIndex(1);
    const auto arm = [this] {
        globalStuff::autofetch = true;
        plat::Date next = plat::Clock::now();
        next.setTotalSeconds(next.TotalSeconds() + 600);
        globalStuff::storetime[0] = next;
        w->FetchTimer->setPeriod(900000);
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    };

    arm();
    plat::Timer::Mode modeDuring = plat::Timer::ModeMultiple;
    EXPECT_TRUE(preferences([&] {
        modeDuring = w->FetchTimer->mode();
        clock.advance(200);
    }));
    EXPECT_EQ(modeDuring, plat::Timer::ModeOff) << "no timed fetch behind the window";
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    EXPECT_EQ(w->FetchTimer->period(), 400000) << "the time left, not a new period";
    EXPECT_FALSE(globalStuff::onSleep);

    // Its moment passed while the window was open: a fetch 3 seconds later.
    arm();
    EXPECT_TRUE(preferences([&] { clock.advance(700); }));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    EXPECT_EQ(w->FetchTimer->period(), 3000);

    // The new settings switch timed fetching off: it stays paused.
    arm();
    EXPECT_TRUE(preferences([] { globalStuff::autofetch = false; }));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);

    // Timed fetching off: no pause and no resume.
    globalStuff::autofetch = false;
    globalStuff::onSleep = false;
    EXPECT_TRUE(preferences([] { EXPECT_FALSE(globalStuff::onSleep); }));
    EXPECT_FALSE(globalStuff::onSleep);
    EXPECT_FALSE(globalStuff::autofetch);
}

TEST_F(AppCommandsTest, PreferencesDoesNothingWhileAWheelShows)
{
    prefOpened = false;
    for (plat::ProgressWheel *wheel : {w->fetchPW0, w->fetchPW1}) {
        wheel->show();
        const int beeps = plat::BeepCount();
        EXPECT_TRUE(preferences([] {}));
        EXPECT_EQ(plat::BeepCount(), beeps);
        EXPECT_FALSE(PrefWindow::exists());
        wheel->hide();
    }
}

TEST_F(AppCommandsTest, AboutShowsTheSplashUnlessThePortfolioWheelShows)
{
    w->fetchPW0->show();
    EXPECT_FALSE(App::_devInfo_Action());
    EXPECT_FALSE(SplashWindow::exists());
    w->fetchPW0->hide();
    w->fetchPW1->show();
    EXPECT_FALSE(App::_devInfo_Action());
    ASSERT_TRUE(SplashWindow::exists());
    EXPECT_TRUE(SplashWindow::instance()->isVisible());
    w->fetchPW1->hide();
}

TEST_F(AppCommandsTest, AGraphsItemBringsItsChartForwardUnlessThePortfolioWheelShows)
{
    QWidget chart;
    chart.setWindowTitle(QStringLiteral("Abc Corp"));
    chart.show();
    const int index = GraphsMenu::instance().newItem();
    menus::AddThis(index)->setText(QStringLiteral("Abc Corp Graph"));
    const auto toFront = [this] {
        if (!testsupport::showInFront(w))
            return false;
        QApplication::processEvents(); // the window list follows the activation
        return plat::WindowAt(0) == w;
    };
    ASSERT_TRUE(toFront());
    w->fetchPW0->show();
    EXPECT_TRUE(App::_AddThis_Action(index));
    QApplication::processEvents();
    EXPECT_EQ(plat::WindowAt(0), w);
    w->fetchPW0->hide();
    w->fetchPW1->show();
    EXPECT_TRUE(App::_AddThis_Action(index));
    QApplication::processEvents();
    EXPECT_EQ(plat::WindowAt(0), &chart);
    w->fetchPW1->hide();
    // The heading is no chart: nothing moves.
    ASSERT_TRUE(toFront());
    EXPECT_TRUE(App::_AddThis_Action(0));
    QApplication::processEvents();
    EXPECT_EQ(plat::WindowAt(0), w);
}

} // namespace
