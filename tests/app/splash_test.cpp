#include "AppFixture.h"

#include "app/HelpRunner.h"
#include "platform/system/Browser.h"
#include "platform/system/Settings.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <functional>

namespace {

struct SplashTest : AppFixture {
    QList<QUrl> opened;

    void SetUp() override
    {
        AppFixture::SetUp();
        plat::SetUrlOpener([this](const QUrl &url) { opened.append(url); });
    }
    void TearDown() override
    {
        plat::SetUrlOpener({});
        AppFixture::TearDown();
    }

    static void enter(QWidget *w)
    {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(SplashTest, AnyKeyClosesAndReturnOrEnterFirstOpenTheHelp)
{
    const std::tuple<const char *, Qt::Key, int> cases[] = {
        {"Return", Qt::Key_Return, 1}, {"Enter", Qt::Key_Enter, 1},
        {"Esc", Qt::Key_Escape, 0},   {"letter", Qt::Key_A, 0},
        {"space", Qt::Key_Space, 0},
    };
    // No help book ships, so the help's attempt shows as its error box.
    for (const auto &[what, key, helps] : cases) {
        SCOPED_TRACE(what);
        messages.clear();
        QTest::keyClick(SplashWindow::instance(), key);
        EXPECT_FALSE(SplashWindow::exists());
        EXPECT_EQ(messages.texts().size(), helps);
        if (helps) {
            EXPECT_TRUE(messages.last().contains(QStringLiteral("Unable to locate the help files.")));
        }
    }
}

TEST_F(SplashTest, LinkLabelsOpenTheirAddressesAndLeaveTheBoxOpen)
{
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->stA[1]->text(), QStringLiteral("www.example.com "));
    EXPECT_EQ(s->stA[2]->text(), QStringLiteral("Contact: info@....."));

    QTest::mouseClick(s->stA[1], Qt::LeftButton);
    QTest::mouseClick(s->stA[2], Qt::LeftButton);
    for (int i : {0, 3, 4})
        QTest::mouseClick(s->stA[i], Qt::LeftButton);
    QTest::mouseClick(s->abtC[3], Qt::LeftButton);
    QTest::mouseClick(s->GroupBox1, Qt::LeftButton, {}, QPoint(5, 40));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:info@example.com")));
    EXPECT_TRUE(SplashWindow::exists());

    // A click on the artwork itself closes it.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_FALSE(SplashWindow::exists());
}

TEST_F(SplashTest, OnlyTheLinkLabelsShowThePointingHand)
{
    SplashWindow *s = SplashWindow::instance();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        enter(s->stA[i]);
        const bool link = i == 1 || i == 2;
        EXPECT_EQ(s->stA[i]->testAttribute(Qt::WA_SetCursor), link);
        if (link) {
            EXPECT_EQ(s->stA[i]->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    // Leaving a label (not the credit line) sets the application's cursor
    // back to the standard arrow.
    for (int i = 1; i < 5; ++i) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        leave(s->stA[i]);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QGuiApplication::restoreOverrideCursor();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    leave(s->stA[0]);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(SplashTest, WindowTakesTheOutlineOfItsArtworkAndNamesOurEngine)
{
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->size(), QSize(542, 293));
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s->stA[0]->text(), QStringLiteral("Powered by     SQLite"));
    EXPECT_EQ(s->stA[3]->text(), QStringLiteral("version 4.3"));
    EXPECT_EQ(s->GroupBox1->title(), QStringLiteral("with thanks..."));

    ASSERT_FALSE(s->cgimage.isNull());
    // The corners lie outside the outline: transparent in the image.
    EXPECT_EQ(qAlpha(s->cgimage.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(s->cgimage.pixel(541, 292)), 0);
    EXPECT_EQ(qAlpha(s->cgimage.pixel(271, 146)), 255);

    const QImage shown = s->grab().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(20, 150)), 255);
}

TEST_F(SplashTest, MakerAddressesComeFromTheSettings)
{
    plat::SetSetting(QStringLiteral("maker/web"), QStringLiteral("brackwell.example.org"));
    plat::SetSetting(QStringLiteral("maker/email"), QStringLiteral("help@brackwell.example.org"));
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->stA[1]->text(), QStringLiteral("brackwell.example.org "));
    EXPECT_EQ(s->stA[2]->text(), QStringLiteral("Contact: help@....."));
    QTest::mouseClick(s->stA[2], Qt::LeftButton);
    EXPECT_EQ(opened.value(0), QUrl(QStringLiteral("mailto:help@brackwell.example.org")));
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brackwell"),
              QStringLiteral("Brackwell"))
        .remove(QStringLiteral("maker"));
}

} // namespace
