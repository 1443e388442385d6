// The main window's frame under a real window manager (Xvfb with openbox),
// which draws its borders around the window some time after the show: at
// every height step, on a screen of 1000 rows and one of 800, at the start,
// after Save Preferences and after a restart, unkept or from a stored place
// low on the screen, the whole frame lies on the screen (the bottom border
// is the edge the user drags), and the program's own moves keep no place.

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

namespace {

constexpr const char *kChildVariable = "BRACKWELL_FRAME_CHILD";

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

struct Screen {
    int width, height;
    friend std::ostream &operator<<(std::ostream &out, const Screen &s)
    {
        return out << s.width << "x" << s.height;
    }
};

class FrameOnScreenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(FrameOnScreenTest, AtEveryHeightTheFrameLiesOnTheScreenAfterASaveAndARestart)
{
    if (const QString lacking = testsupport::RealWindowManager::missing(); !lacking.isEmpty())
        GTEST_SKIP() << lacking.toStdString();
    testsupport::RealWindowManager display(QSize(GetParam().width, GetParam().height));
    ASSERT_TRUE(display.error().isEmpty()) << display.error().toStdString();
    QProcessEnvironment env = display.childEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FrameChild.AtEveryHeightTheFrameLiesOnTheScreen")});
    // A bound for a child that hangs; its own waits are bounded too.
    const bool ended = child.waitForFinished(100000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string said = child.readAll().toStdString();
    ASSERT_TRUE(ended) << said;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(child.exitCode(), 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test."), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameOnScreenTest, ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}),
                         [](const ::testing::TestParamInfo<Screen> &info) {
                             return "Rows" + std::to_string(info.param.height);
                         });

} // namespace
