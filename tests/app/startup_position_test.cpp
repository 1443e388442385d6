// The main window's kept position through a whole start: only the user's
// moves count, the preferences' box shows what is kept, and every writer of
// the position takes the window's own top and left (not its frame's).

#include "AppFixture.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "windows/PrefWindow.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

struct StartupPositionTest : AppFixture {
    void TearDown() override
    {
        PrefWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    // The "Save... Brackwell main window position on exit" box of the
    // preferences' Main Window page.
    static QCheckBox *positionBox()
    {
        PrefWindow *p = PrefWindow::instance();
        QCoreApplication::processEvents();
        p->nbPref->NBHeader()->selectTab(1);
        QCoreApplication::processEvents();
        return p->prefMvCB[1];
    }

    static QString stored()
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select PositionDB from Choices"));
        return rs->FirstRecord() ? rs->field(QStringLiteral("PositionDB")).trimmed() : QString();
    }
};

TEST_F(StartupPositionTest, ANewUserKeepsNoPositionUntilTheyMoveTheWindow)
{
    ASSERT_TRUE(App::Event_Open());
    ASSERT_EQ(stored(), QStringLiteral("0 0"));
    mainWindow *w = mainWindow::instance();
    w->show();
    ASSERT_TRUE(w->isVisible());

    // The program's own placement of the window is no move of the user's.
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 0 0"));
    EXPECT_FALSE(positionBox()->isChecked());
    PrefWindow::destroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The user's move is: the box shows the place the window has.
    w->move(40, 160);
    const QRect at = w->geometry();
    EXPECT_EQ(globalStuff::windowsizeposition,
              QStringLiteral("5 %1 %2").arg(at.top()).arg(at.left()));
    EXPECT_TRUE(positionBox()->isChecked());
}

// A stored position opens the window there and the box checked; the Save
// keeps the window's own top and left, as the window's move and its quit
// do, whatever frame lies around it.
TEST_F(StartupPositionTest, TheSaveKeepsTheWindowsOwnTopAndLeft)
{
    ASSERT_TRUE(App::Event_Open());
    globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"),
                                 {QStringLiteral("150 60")});
    resetProgramState();
    ASSERT_TRUE(App::Event_Open());
    mainWindow *w = mainWindow::instance();
    w->show();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry().topLeft(), QPoint(60, 150));
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 150 60"));

    QCheckBox *box = positionBox();
    EXPECT_TRUE(box->isChecked());
    PrefWindow::instance()->prefMVpb[1]->click(); // Save
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(PrefWindow::exists());
    // Two blanks between top and left, as the preferences have always
    // stored it.
    EXPECT_EQ(globalStuff::windowsizeposition.toStdString(), "5 150  60");
    EXPECT_EQ(stored().toStdString(), "150  60");
}

// The window system may answer the program's own placing of the window a
// pixel off (a window manager's rounding or border): the opening's place,
// a kept place raised to fit the screen and one shown where it was kept
// (no fit moved it, so only the show placed it) stay as they were through
// such answers, and the user's move after them is kept.
TEST_F(StartupPositionTest, TheWindowSystemsAnswerAPixelOffIsNoMoveOfTheUsers)
{
    ASSERT_TRUE(App::Event_Open());
    for (const char *kept : {"0 0", "849 0", "150 60"}) {
        SCOPED_TRACE(kept);
        globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"),
                                     {QString::fromLatin1(kept)});
        resetProgramState();
        plat::SetTestScreens({QRect(0, 0, 1600, 1000)}, {});
        ASSERT_TRUE(App::Event_Open());
        mainWindow *w = mainWindow::instance();
        w->show();
        ASSERT_TRUE(w->isVisible());
        const QString before = globalStuff::windowsizeposition;
        ASSERT_EQ(before, QStringLiteral("5 ") + QLatin1String(kept));
        const QRect placed = w->geometry();
        for (const QPoint off : {QPoint(1, 0), QPoint(0, -1), QPoint(-1, 1)}) {
            w->setGeometry(placed.translated(off));
            EXPECT_EQ(globalStuff::windowsizeposition.toStdString(), before.toStdString()) << off.x() << ", " << off.y();
        }
        w->setGeometry(placed.translated(30, -40));
        EXPECT_EQ(globalStuff::windowsizeposition.toStdString(),
                  QStringLiteral("5 %1 %2").arg(placed.top() - 40).arg(placed.left() + 30).toStdString());
    }
}

} // namespace
