// The main window's frame under a real window manager (Xvfb with openbox),
// which draws its borders around the window some time after the show: at
// every height step, on a screen of 1000 rows and one of 800, at the start,
// after Save Preferences and after a restart, unkept or from a stored place
// low on the screen, the whole frame lies on the screen (the bottom border
// is the edge the user drags), and the program's own moves keep no place;
// a place the user gave the window before its frame came is left as it is.

#include "AppFixture.h"

#include "app/Reachability.h"
#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "support/RealWindowManager.h"
#include "windows/PrefWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <csignal>

namespace {

constexpr const char *kChildVariable = "BRACKWELL_FRAME_CHILD";
// The window manager's process, for the child that holds it back.
constexpr const char *kManagerVariable = "BRACKWELL_FRAME_MANAGER";

// Watches a window's events until one finds the window manager's frame
// around it: the program fits the frame at the first such event.
class FrameArrival : public QObject {
public:
    explicit FrameArrival(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~FrameArrival() override { m_window->removeEventFilter(this); }

    // True once an event of the window found its frame (bounded, for a
    // window manager that never frames it); what the program asked for at
    // that event has then run.
    bool wait()
    {
        const bool framed = QTest::qWaitFor([this] { return m_framed; }, 10000);
        QCoreApplication::sendPostedEvents();
        return framed;
    }

    bool eventFilter(QObject *, QEvent *) override
    {
        const QWindow *handle = m_window->windowHandle();
        m_framed = m_framed || (handle && handle->frameMargins() != QMargins());
        return false;
    }

private:
    QWidget *m_window;
    bool m_framed = false;
};

struct FrameChild : AppFixture {
    void SetUp() override
    {
        AppFixture::SetUp();
        // No sample offer over the main window.
        Reachability::setTestNetworkUp(false);
    }
    void TearDown() override
    {
        PrefWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reachability::setTestNetworkUp(std::nullopt);
        AppFixture::TearDown();
    }

    // A start on the data folder as it is, up to the window manager's
    // frame around the shown main window.
    static mainWindow *start()
    {
        PrefWindow::destroyInstance();
        resetProgramState();
        if (!App::Event_Open())
            return nullptr;
        mainWindow *w = mainWindow::instance();
        FrameArrival frame(w);
        w->show();
        return frame.wait() ? w : nullptr;
    }

    static void saveHeight(const char *step)
    {
        PrefWindow *p = PrefWindow::instance();
        QCoreApplication::processEvents();
        p->nbPref->NBHeader()->selectTab(1); // Main Window
        QCoreApplication::processEvents();
        p->prefMvMenu[0]->setCurrentIndex(p->prefMvMenu[0]->findText(QLatin1String(step)));
        p->prefMVpb[1]->click(); // Save
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::string describe(const QRect &r)
    {
        return QStringLiteral("frame (%1, %2) to (%3, %4)")
            .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    }
};

// The child of the next test, on its display: each step through a start,
// a Save and three restarts, each with a window of its own for the window
// manager to frame.
TEST_F(FrameChild, AtEveryHeightTheFrameLiesOnTheScreen)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs only as the child of FrameOnScreenTest, on its display";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Stored places whose window runs past the bottom, and past the right.
    const QPoint low(area.left(), area.bottom() - 150);
    const QPoint lowRight(area.right() - 100, area.bottom() - 150);
    for (const char *step : {"95%", "80%", "65%", "50%"}) {
        SCOPED_TRACE(step);
        resetProgramState();
        data.clear();
        mainWindow *w = start();
        ASSERT_TRUE(w) << "the window manager framed no main window";
        EXPECT_TRUE(area.contains(w->frameGeometry())) << "at the first start: " << describe(w->frameGeometry());

        saveHeight(step);
        const QString unkept = QLatin1Char(step[0]) + QStringLiteral(" 0 0");
        EXPECT_TRUE(area.contains(w->frameGeometry())) << "after the save: " << describe(w->frameGeometry());
        EXPECT_EQ(globalStuff::windowsizeposition.toStdString(), unkept.toStdString());
        // Each restart opens as tall as the Save made the window: rows go
        // only where the frame would be taller than the screen.
        const int height = w->content->height();

        // A restart with the place unkept: the opening top (100) unless the
        // frame would run past the bottom, then just high enough; the left
        // border on the screen's first column.
        w = start();
        ASSERT_TRUE(w) << "the window manager framed no main window";
        SCOPED_TRACE("after a restart: " + describe(w->frameGeometry()));
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        EXPECT_EQ(w->frameGeometry().left(), area.left());
        EXPECT_EQ(w->content->height(), height);
        if (w->geometry().top() != 100) {
            EXPECT_EQ(w->frameGeometry().bottom(), area.bottom());
        }
        EXPECT_EQ(globalStuff::windowsizeposition.toStdString(), unkept.toStdString()) << "the program's own move was kept";

        // Restarts at a place the user kept low on the screen: raised just
        // enough, and moved in from the right; the kept place stays.
        for (const QPoint kept : {low, lowRight}) {
            globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"),
                                         {QStringLiteral("%1 %2").arg(kept.y()).arg(kept.x())});
            const QString stored = QLatin1Char(step[0]) + QStringLiteral(" %1 %2").arg(kept.y()).arg(kept.x());
            w = start();
            ASSERT_TRUE(w) << "the window manager framed no main window";
            SCOPED_TRACE("after a restart kept at " + stored.toStdString() + ": " + describe(w->frameGeometry()));
            EXPECT_TRUE(area.contains(w->frameGeometry()));
            EXPECT_EQ(w->frameGeometry().bottom(), area.bottom());
            EXPECT_EQ(w->content->height(), height);
            if (kept == lowRight) {
                EXPECT_EQ(w->frameGeometry().right(), area.right());
            }
            EXPECT_EQ(globalStuff::windowsizeposition.toStdString(), stored.toStdString()) << "the program's own move was kept";
        }
    }
}

// The child of FrameAfterAMoveTest, on its display: the user moves the
// window before the window manager has framed it (held back here, as a
// busy one may be), to a place low on the screen where its frame runs past
// the bottom. The frame that comes later moves nothing: the user's place
// stands, and is the one kept.
TEST_F(FrameChild, AUsersMoveBeforeTheFrameIsLeftWhereTheUserPutIt)
{
    const pid_t manager = pid_t(qEnvironmentVariable(kManagerVariable).toLongLong());
    if (manager <= 0)
        GTEST_SKIP() << "runs only as the child of FrameAfterAMoveTest, on its display";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    resetProgramState();
    ASSERT_TRUE(App::Event_Open());
    mainWindow *w = mainWindow::instance();
    FrameArrival frame(w);
    // The window manager's answers to the show and to the move wait in
    // the display's queue until it goes on.
    ASSERT_EQ(::kill(manager, SIGSTOP), 0);
    w->show();
    const QPoint user(area.left() + 40, area.bottom() + 1 - w->height());
    w->move(user);
    const QRect moved = w->geometry();
    ASSERT_EQ(::kill(manager, SIGCONT), 0);
    ASSERT_TRUE(frame.wait()) << "the window manager framed no main window";
    EXPECT_GT(w->frameGeometry().bottom(), area.bottom()) << describe(w->frameGeometry());
    EXPECT_TRUE(w->geometry() == moved) << "the program moved the window the user had placed: "
                                        << describe(w->frameGeometry());
    EXPECT_EQ(globalStuff::windowsizeposition.toStdString(),
              QStringLiteral("%1 %2 %3").arg(globalStuff::windowsizeposition.left(1)).arg(user.y()).arg(user.x()).toStdString());
}

struct Screen {
    int width, height;
    friend std::ostream &operator<<(std::ostream &out, const Screen &s)
    {
        return out << s.width << "x" << s.height;
    }
};

class FrameOnScreenTest : public ::testing::TestWithParam<Screen> {};

// Runs one of the child tests above on the display, with the variables
// given, and gives what failed in it (empty when it passed).
std::string runChild(const testsupport::RealWindowManager &display, const QString &test,
                     const QList<QPair<QString, QString>> &variables)
{
    QProcessEnvironment env = display.childEnvironment();
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FrameChild.") + test});
    // A bound for a child that hangs; its own waits are bounded too.
    const bool ended = child.waitForFinished(100000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string said = child.readAll().toStdString();
    if (!ended)
        return "the child hung: " + said;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0
        || said.find("[  PASSED  ] 1 test.") == std::string::npos)
        return said.empty() ? std::string("the child failed") : said;
    return {};
}

TEST_P(FrameOnScreenTest, AtEveryHeightTheFrameLiesOnTheScreenAfterASaveAndARestart)
{
    if (const QString lacking = testsupport::RealWindowManager::missing(); !lacking.isEmpty())
        GTEST_SKIP() << lacking.toStdString();
    testsupport::RealWindowManager display(QSize(GetParam().width, GetParam().height));
    ASSERT_TRUE(display.error().isEmpty()) << display.error().toStdString();
    EXPECT_EQ(runChild(display, QStringLiteral("AtEveryHeightTheFrameLiesOnTheScreen"),
                       {{QString::fromLatin1(kChildVariable), QStringLiteral("1")}}),
              "");
}

TEST(FrameAfterAMoveTest, AUsersMoveBeforeTheFrameIsLeftWhereTheUserPutIt)
{
    if (const QString lacking = testsupport::RealWindowManager::missing(); !lacking.isEmpty())
        GTEST_SKIP() << lacking.toStdString();
    testsupport::RealWindowManager display(QSize(1280, 800));
    ASSERT_TRUE(display.error().isEmpty()) << display.error().toStdString();
    EXPECT_EQ(runChild(display, QStringLiteral("AUsersMoveBeforeTheFrameIsLeftWhereTheUserPutIt"),
                       {{QString::fromLatin1(kManagerVariable), QString::number(display.managerProcessId())}}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameOnScreenTest, ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}),
                         [](const ::testing::TestParamInfo<Screen> &info) {
                             return "Rows" + std::to_string(info.param.height);
                         });

} // namespace
