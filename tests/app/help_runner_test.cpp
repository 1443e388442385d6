// The help opener: a book folder with its pages opened in the browser, the
// error box without one, and the about box's keys that open it.

#include "AppFixture.h"

#include "app/HelpRunner.h"
#include "platform/system/Browser.h"
#include "platform/system/Settings.h"
#include "support/FakeLauncher.h"
#include "windows/SplashWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kHelpError = QStringLiteral("Brackwell\rHelp Error\r\rUnable to locate the help files.");

// Puts a recorder in the browser's place, so that a test reads the addresses from opened and no
// real browser starts. The opener and the book setting outlive a single test, so TearDown puts
// both back.
struct HelpRunnerTest : AppFixture {
    QTemporaryDir folder;
    QList<QUrl> opened;

    void SetUp() override
    {
        AppFixture::SetUp();
        plat::SetUrlOpener([this](const QUrl &url) { opened.append(url); });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture; left installed, it would append to a
        // destroyed object in a later test.
        plat::SetUrlOpener({});
        plat::SetSetting(QStringLiteral("help/book"), QStringLiteral("help"));
        AppFixture::TearDown();
    }
    // A book of two pages in the temporary folder, named by the setting.
    QString makeBook()
    {
        const QString book = folder.filePath(QStringLiteral("book"));
        // mkpath creates the missing parents too, so this one call makes the book folder and its
        // topics folder.
        QDir().mkpath(book + QStringLiteral("/topics"));
        for (const char *page : {"index.html", "topics/fetch.html"}) {
            QFile f(book + QLatin1Char('/') + QLatin1String(page));
            // EXPECT and not ASSERT, since ASSERT returns without a value and this function
            // returns a string.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html><body>help</body></html>");
        }
        plat::SetSetting(QStringLiteral("help/book"), book);
        return book;
    }
};

TEST_F(HelpRunnerTest, PagesOfTheBookOpenInTheBrowserWithTheirAnchors)
{
    const QString book = makeBook();
    // An empty path stands for index.html, with or without an anchor. The anchor must arrive as
    // the address's fragment, not as part of the file name.
    const struct {
        const char *path, *anchor;
        const char *file, *fragment;
    } cases[] = {
        {"", "", "index.html", ""},
        {"topics/fetch.html", "", "topics/fetch.html", ""},
        {"topics/fetch.html", "timeouts", "topics/fetch.html", "timeouts"},
        {"", "start", "index.html", "start"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + "#" + c.anchor);
        opened.clear();
        HelpRunner::OpenHelpMachO(QString::fromLatin1(c.path), QString::fromLatin1(c.anchor));
        // Stops here on an empty list, on which first() must not be called.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().toLocalFile(), QDir(book).filePath(QString::fromLatin1(c.file)));
        EXPECT_EQ(opened.first().fragment(), QString::fromLatin1(c.fragment));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(HelpRunnerTest, AMissingBookOrPageOrAFailingBrowserGivesTheErrorBox)
{
    const struct {
        const char *what;
        std::function<void(HelpRunnerTest &)> setUp;
        const char *path;
    } cases[] = {
        {"no book beside the program", [](HelpRunnerTest &) {}, ""},
        {"empty setting", [](HelpRunnerTest &) { plat::SetSetting(QStringLiteral("help/book"), QString()); }, ""},
        {"no such page", [](HelpRunnerTest &t) { t.makeBook(); }, "topics/none.html"},
        {"browser fails",
         [](HelpRunnerTest &t) {
             t.makeBook();
             // Returning false reports that the browser failed. The address is still recorded,
             // which shows that the page was tried. The loop does not put the plain recorder back,
             // so a case added after this one would keep the failing opener.
             plat::SetCheckedUrlOpener([&t](const QUrl &url) {
                 t.opened.append(url);
                 return false;
             });
         },
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the case's own setUp, which may replace the setting; otherwise a case would
        // start with the book left by the one before.
        plat::SetSetting(QStringLiteral("help/book"), QStringLiteral("help"));
        messages.clear();
        opened.clear();
        c.setUp(*this);
        HelpRunner::OpenHelpMachO(QString::fromLatin1(c.path), QString());
        EXPECT_EQ(messages.texts(), QStringList{kHelpError});
        // A missing book or page must be noticed before the opener is called, so just the
        // browser's failure leaves an address.
        EXPECT_EQ(opened.size(), std::string(c.what) == "browser fails" ? 1 : 0);
    }
}

// The desktop's launcher starts and then finds nothing to open the page
// with: the help's own box, once, when the launcher gives up.
TEST_F(HelpRunnerTest, ALauncherThatGivesUpOnThePageGivesTheErrorBox)
{
    makeBook();
    // Removes the recorder, so that the page goes to the desktop's launcher, whose part
    // FakeLauncher plays.
    plat::SetUrlOpener({});
    FakeLauncher launcher(FakeLauncher::Ending::GivesUp);
    HelpRunner::OpenHelpMachO(QString(), QString());
    // The launcher fails after it has started, so the box can be checked only once its ending has
    // been handled.
    ASSERT_TRUE(launcher.waitUntilHandled());
    EXPECT_EQ(QUrl::fromEncoded(launcher.address()).fileName(), QStringLiteral("index.html"));
    EXPECT_EQ(messages.texts(), QStringList{kHelpError});
}

TEST_F(HelpRunnerTest, ReturnAndEnterOnTheAboutBoxOpenTheStartPage)
{
    const QString book = makeBook();
    // Qt has separate codes for the main Return key and the keypad's Enter, so handling one does
    // not cover the other.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        opened.clear();
        QTest::keyClick(SplashWindow::instance(), key);
        ASSERT_EQ(opened.size(), 1);
        // Compares the whole address, so a stray fragment would fail too.
        EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QDir(book).filePath(QStringLiteral("index.html"))));
    }
    // No book: the box, as the program ships.
    plat::SetSetting(QStringLiteral("help/book"), QStringLiteral("help"));
    QTest::keyClick(SplashWindow::instance(), Qt::Key_Return);
    EXPECT_EQ(messages.last(), kHelpError);
}

} // namespace
