/*
 * Drives the modal WaitSheet with simulated clicks and keys and checks what each answer leaves in
 * global state, in the sheet's callbacks and on disk. A test describes the sheet in one function
 * and the answer in an Act; run applies the first, queues the second and blocks until the sheet
 * closes. The window title picks how the answers are handled, so it must be set before the sheet
 * is shown. The buttons start hidden, so a test shows those it clicks.
 */
#include "AppFixture.h"

#include "platform/system/Settings.h"
#include "platform/ui/StaticText.h"
#include "store/migration.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

using Act = std::function<void(WaitSheet *)>;

// The index is captured by value, so the returned Act stays valid after this call; the sheet is
// handed in only when the Act runs.
Act clickButton(int i)
{
    return [i](WaitSheet *s) { QTest::mouseClick(s->pbw[i], Qt::LeftButton); };
}

Act press(Qt::Key k)
{
    return [k](WaitSheet *s) { QTest::keyClick(s, k); };
}

struct WaitSheetTest : AppFixture {
    QWidget parentWindow;

    void SetUp() override
    {
        AppFixture::SetUp();
        mainWindow::instance()->setGeometry(100, 50, 729, 560);
        parentWindow.show();
    }

    // Shows the sheet set up by setUp within the parent window and acts on
    // it once it is up; returns when it has closed.
    void run(const std::function<void(WaitSheet *)> &setUp, const Act &act)
    {
        WaitSheet *sheet = WaitSheet::instance();
        setUp(sheet);
        bool acted = false;
        // Queued before the blocking call so that the nested event loop runs it once the sheet is
        // up. Capturing locals by reference works because run does not return before the sheet
        // closes; an Act that leaves the sheet open would hang the test here.
        QTimer::singleShot(0, [&] {
            act(WaitSheet::instance());
            acted = true;
        });
        sheet->ShowModalWithin(&parentWindow);
        EXPECT_TRUE(acted);
        // The closed sheet no longer exists, so the sheet pointer must not be used after
        // ShowModalWithin.
        EXPECT_FALSE(WaitSheet::exists());
    }
};

TEST_F(WaitSheetTest, WarningAnswersGoToWaitStopAndTheContinueFlag)
{
    struct Case {
        const char *what;
        Act act;
        bool waitStop;
        std::optional<bool> cont; // unset: left as it was
    };
    const Case cases[] = {
        {"Overwrite or Merge", clickButton(0), true, true},
        {"Create New Record", clickButton(1), true, false},
        {"Cancel", clickButton(2), false, std::nullopt},
        {"Esc", press(Qt::Key_Escape), false, std::nullopt},
        {"Return", press(Qt::Key_Return), true, false},
    };
    for (const char *title : {"Old Record Warning for Symbol: RY", "Duplicate Warning for Symbol: T.TO"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(title) + " / " + c.what);
            // Starting from the opposite value makes an answer that fails to write WaitStop show
            // up: Cancel expects false, so it starts from true.
            globalStuff::WaitStop = !c.waitStop;
            // An empty optional tells a callback that was not called from one called with false:
            // Create New Record gives false, Cancel leaves it empty.
            std::optional<bool> cont;
            run(
                [&](WaitSheet *s) {
                    s->setWindowTitle(QString::fromLatin1(title));
                    for (QPushButton *b : s->pbw)
                        b->show();
                    s->setContinue = [&cont](bool v) { cont = v; };
                },
                c.act);
            EXPECT_EQ(globalStuff::WaitStop, c.waitStop);
            EXPECT_EQ(cont, c.cont);
        }
    }
}

struct CleanupCase {
    const char *what;
    Act act;
    bool removed;
    std::optional<bool> buttonEnabled; // unset: the button is left as it was
};

TEST_F(WaitSheetTest, CleanupRemovesTheOldFolderOnlyOnRemoveFiles)
{
    const CleanupCase cases[] = {
        {"Remove Files", clickButton(1), true, false},
        {"Return", press(Qt::Key_Return), true, false},
        {"Cancel", clickButton(2), false, std::nullopt},
        {"Esc", press(Qt::Key_Escape), false, std::nullopt},
    };
    for (const CleanupCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        const QString old = home.path() + QStringLiteral("/Charts");
        // The nested folder and file make the old folder non-empty, so removing it takes a
        // recursive delete.
        QDir().mkpath(old + QStringLiteral("/sub"));
        QFile f(old + QStringLiteral("/sub/charts.vdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        plat::SetSetting(globalStuff::kOldDataFolderKey, old);

        std::optional<bool> enabled;
        run(
            [&](WaitSheet *s) {
                s->setWindowTitle(QStringLiteral("Cleanup of Unnecessary Files"));
                s->pbw[1]->show();
                s->pbw[2]->show();
                s->pbw[1]->setText(QStringLiteral("Remove Files"));
                s->st1->setText(WaitSheet::cleanupText());
                s->setCleanupEnabled = [&enabled](bool on) { enabled = on; };
            },
            c.act);
        EXPECT_EQ(!QFileInfo::exists(old), c.removed);
        EXPECT_EQ(enabled, c.buttonEnabled);
    }
}

TEST_F(WaitSheetTest, RemoveFilesWithTheOldFolderGoneDisablesTheButton)
{
    QTemporaryDir home;
    plat::SetSetting(globalStuff::kOldDataFolderKey, home.path() + QStringLiteral("/Charts"));
    // Starts as true, so ending at false shows that the callback ran even though there was no
    // folder to delete.
    std::optional<bool> enabled = true;
    run(
        [&](WaitSheet *s) {
            s->setWindowTitle(QStringLiteral("cleanup of unnecessary files"));
            s->pbw[1]->show();
            s->setCleanupEnabled = [&enabled](bool on) { enabled = on; };
        },
        clickButton(1));
    EXPECT_EQ(enabled, false);
}

TEST_F(WaitSheetTest, CleanupTextNamesTheFoldersThisProgramUses)
{
    plat::SetSetting(globalStuff::kOldDataFolderKey, QStringLiteral("/opt/old/Charts"));
    const QStringList lines = WaitSheet::cleanupText().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Brackwell v3.0 now uses ") + plat::DataFolder());
    EXPECT_EQ(lines[2],
              QStringLiteral("created to normal use.  /opt/old/Charts is no longer being used."));
    EXPECT_EQ(lines[4], QStringLiteral(
        "Cancel this operation by pressing the Cancel pushbutton or using the <ESC>."));
}

TEST_F(WaitSheetTest, EveryUseStartsFromTheDesignValues)
{
    run(
        [](WaitSheet *s) {
            s->setWindowTitle(QStringLiteral("Old Record Warning for Symbol: RY"));
            s->pbw[0]->setText(QStringLiteral("Overwrite Record"));
            s->pbw[0]->show();
        },
        press(Qt::Key_Escape));

    // Esc closed the sheet used above, so this one is newly built and must show nothing of the
    // earlier title, caption or visible button.
    WaitSheet *s = WaitSheet::instance();
    EXPECT_EQ(s->windowTitle(), QString());
    EXPECT_EQ(s->pbw[0]->text(), QStringLiteral("Merge the Records"));
    EXPECT_EQ(s->pbw[1]->text(), QStringLiteral("Create New Record"));
    EXPECT_EQ(s->pbw[2]->text(), QStringLiteral("Cancel"));
    for (QPushButton *b : s->pbw)
        EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(s->size(), QSize(431, 115));
    const QRect main = mainWindow::instance()->geometry();
    // For the geometry from SetUp this is x = 100 + 364 - 215 = 249 and y = 280 + 55 = 335; 215 is
    // half the sheet's width of 431, rounded down, and the main window's top is not added.
    EXPECT_EQ(s->pos(), QPoint(main.left() + main.width() / 2 - 215, main.height() / 2 + 55));
    // Esc in a sheet of no known use closes nothing.
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_TRUE(WaitSheet::exists());
}

TEST_F(WaitSheetTest, SmallScreenGivesTheMessageAndButtonsTextSizeTen)
{
    for (const auto &[screen, size] : {std::pair{QRect(0, 0, 1280, 800), 10},
                                       std::pair{QRect(0, 0, 1600, 1000), 12}}) {
        plat::SetTestScreens({screen}, {screen});
        WaitSheet *s = WaitSheet::instance();
        EXPECT_EQ(s->st1->textSize(), size);
        for (QPushButton *b : s->pbw)
            EXPECT_EQ(b->font().pixelSize(), size);
        // Ends this sheet so that the next pass builds one under the other screen.
        delete s;
    }
}

} // namespace
