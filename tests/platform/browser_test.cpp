// Opening an address in the user's browser through the desktop's launcher:
// the address reaches the launcher, and a launcher that gives up, crashes or
// is missing is told to the user in a box that names the address, or to the
// caller's own failure action instead.

#include "platform/system/Browser.h"
#include "support/FakeLauncher.h"
#include "support/MessageRecorder.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QUrl kPage(QStringLiteral("http://127.0.0.1/q?s=BP.L&d=t"));

QString notOpenedBox(const QUrl &url)
{
    return QStringLiteral("Brackwell\rInformation\r\rNo web browser or mail program could open this "
                          "address:\r")
        + url.toDisplayString();
}

// A launcher ends soon after its start; what it did is known once the
// program has handled its end.
void waitForTheLauncher(const FakeLauncher &launcher)
{
    ASSERT_TRUE(launcher.waitUntilHandled());
    ASSERT_TRUE(launcher.ran());
}

TEST(Browser, ALauncherThatFailsIsToldInTheBoxThatNamesTheAddress)
{
    const struct {
        const char *what;
        FakeLauncher::Ending ending;
        bool told;
    } cases[] = {
        {"opens it", FakeLauncher::Ending::Opens, false},
        {"gives up", FakeLauncher::Ending::GivesUp, true},
        {"crashes", FakeLauncher::Ending::Crashes, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder boxes;
        FakeLauncher launcher(c.ending);
        // The launcher runs on its own: the call does not wait for it.
        EXPECT_TRUE(plat::OpenURL(kPage));
        waitForTheLauncher(launcher);
        EXPECT_EQ(launcher.address(), kPage.toEncoded());
        EXPECT_EQ(boxes.texts(), c.told ? QStringList{notOpenedBox(kPage)} : QStringList{});
    }
}

TEST(Browser, WithoutALauncherTheFailureIsToldAtOnce)
{
    MessageRecorder boxes;
    FakeLauncher none(FakeLauncher::Ending::None);
    const QUrl mail(QStringLiteral("mailto:info@example.com"));
    EXPECT_FALSE(plat::OpenURL(mail));
    EXPECT_EQ(boxes.texts(), QStringList{notOpenedBox(mail)});
}

TEST(Browser, TheCallersFailureActionTakesThePlaceOfTheBox)
{
    for (FakeLauncher::Ending ending : {FakeLauncher::Ending::GivesUp, FakeLauncher::Ending::None}) {
        SCOPED_TRACE(int(ending));
        MessageRecorder boxes;
        FakeLauncher launcher(ending);
        QList<QUrl> failed;
        plat::OpenURL(kPage, [&](const QUrl &url) { failed.append(url); });
        if (ending != FakeLauncher::Ending::None)
            waitForTheLauncher(launcher);
        EXPECT_EQ(failed, QList<QUrl>{kPage});
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
}

} // namespace
