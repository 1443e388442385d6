/*
 * Hands exceptions to App::Event_UnhandledException and checks what follows: the text of the
 * message box, what is reset in the main window, and whether the program goes on (true) or ends
 * (false). reportWith rebuilds the fixed part of the expected text, so a case supplies just its
 * closing part. The other tests call the handler directly, while the last one throws inside a
 * timer callback, so that the error has to reach the report through the application's event
 * delivery.
 */
#include "AppFixture.h"

#include "menus/TBmain.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace {

using ExceptionReportTest = AppFixture;

// The report's text up to its last line, which carries the sentence.
QString reportWith(const QString &information)
{
    // The parts are joined by carriage returns, so each empty entry becomes a blank line. With
    // empty information the text still ends in its separators: "information:\r\r".
    return QStringList{QStringLiteral("Brackwell"), QStringLiteral("Error"), QString(),
                       QStringLiteral("Please contact Dunmorrow"),
                       QStringLiteral("...by email at info@example.com"), QString(),
                       QStringLiteral("...with the following information:"), QString(),
                       information}
        .join(QChar(u'\r'));
}

TEST_F(ExceptionReportTest, EachKindOfErrorIsReportedInItsSentenceAndTheProgramGoesOn)
{
    // The platform's own exceptions and the standard ones share one table, and both kinds of
    // out-of-range error get the same sentence. The last two have no sentence of their own: the
    // report must end empty and not carry their message text.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[] { throw plat::OutOfBoundsException(); }, "The value passed is Out Of Bounds."},
        {[] { throw std::out_of_range("at"); }, "The value passed is Out Of Bounds."},
        {[] { throw plat::NilObjectException(); }, "The Object does not exist."},
        {[] { throw std::bad_alloc(); }, "There was insufficient memory to handle the task."},
        {[] { throw plat::StackOverflowException(); },
         "There are too many events running in the Stack."},
        {[] { throw plat::TypeMismatchException(); },
         "There is a problem with storage of this type of data."},
        {[] { throw std::bad_cast(); }, "A class cannot accept the value passed."},
        {[] { throw plat::KeyNotFoundException(); }, "No key found in the Dictionary."},
        {[] { throw std::runtime_error("something else"); }, ""},
        {[] { throw plat::Exception(QStringLiteral("plain")); }, ""},
    };
    for (const auto &[raise, sentence] : cases) {
        SCOPED_TRACE(sentence);
        // Without this the count below would include the reports of earlier cases.
        messages.clear();
        try {
            raise();
        } catch (const std::exception &e) {
            // Caught by reference, e keeps the type it was thrown with, which decides the
            // sentence; a catch by value would slice it to std::exception.
            EXPECT_TRUE(App::Event_UnhandledException(e));
        }
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.last(), reportWith(QString::fromLatin1(sentence)));
        EXPECT_FALSE(App::fatal());
    }
}

TEST_F(ExceptionReportTest, OnTheUpdateTabTheFetchIsResetAndCloseEnabled)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    w->equityTP->setCurrentIndex(1);
    w->ChangeButtons(true); // a fetch is running: wheel on, toolbar off
    w->dt->setText(QStringLiteral("Fetching..."));
    // Set by hand, so that the check below shows the handler clearing it.
    globalStuff::autofetch = true;

    EXPECT_TRUE(App::Event_UnhandledException(plat::KeyNotFoundException()));
    EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    // isHidden reads the widget's own flag; isVisible would also be false just because a parent is
    // not showing.
    EXPECT_TRUE(w->fetchPW1->isHidden());
    EXPECT_TRUE(w->fetchEsc1->isHidden());
    EXPECT_EQ(w->dt->text(), QString());
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(messages.last(), reportWith(QStringLiteral("No key found in the Dictionary.")));
}

// Same exception and same running fetch as in the test before, with the other tab in front: the
// tab alone decides whether the fetch is reset. The error is still reported as one the program
// survives.
TEST_F(ExceptionReportTest, OnTheEquityTabTheMainWindowIsLeftAlone)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    w->equityTP->setCurrentIndex(0);
    w->ChangeButtons(true);
    w->dt->setText(QStringLiteral("Fetching..."));

    EXPECT_TRUE(App::Event_UnhandledException(plat::KeyNotFoundException()));
    EXPECT_FALSE(w->TBmain1->TI7->isEnabled());
    EXPECT_FALSE(w->fetchPW1->isHidden());
    EXPECT_EQ(w->dt->text(), QStringLiteral("Fetching..."));
}

TEST_F(ExceptionReportTest, DatabaseErrorEndsTheProgramWithoutSavingFromTheDatabase)
{
    // The database has to be open first, or its being gone after the error would prove nothing.
    ASSERT_TRUE(App::Event_Open());
    mainWindow *w = mainWindow::instance();
    w->show();
    ASSERT_TRUE(globalStuff::mDb);

    const std::pair<int, const char *> cases[] = {{5, "Error #: 5:disk I/O error"},
                                                  {-7, "Error #: -7:bad"}};
    for (const auto &[number, head] : cases) {
        SCOPED_TRACE(head);
        messages.clear();
        // Field 2 onwards is the bare message: "Error #: 5:disk I/O error" splits at the colons
        // into "Error #", " 5" and "disk I/O error". The handler must put the number and the
        // heading back itself.
        const QString message = QString::fromLatin1(head).section(QLatin1Char(':'), 2);
        EXPECT_FALSE(App::Event_UnhandledException(plat::DatabaseException(number, message)));
        EXPECT_EQ(messages.last(),
                  reportWith(QString::fromLatin1(head) + QStringLiteral("\r\rBrackwell will close.")));
        EXPECT_TRUE(App::fatal());
        EXPECT_EQ(App::exitStatus(), 1);
        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(mainWindow::exists());
        EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
    }
}

TEST_F(ExceptionReportTest, ErrorEscapingAnEventHandlerIsReportedAndTheLoopGoesOn)
{
    bool later = false;
    QTimer::singleShot(0, [&] {
        // Posted before the throw: it runs only if the loop goes on.
        QMetaObject::invokeMethod(qApp, [&] { later = true; }, Qt::QueuedConnection);
        throw plat::NilObjectException();
    });
    // Runs the event loop, where the timer's callback throws with no try block around it here. The
    // wait ends early once the queued call has run; after 5000 ms it gives up and the next check
    // fails.
    plat::WaitUntil([&] { return later; }, 5000);
    EXPECT_TRUE(later);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.last(), reportWith(QStringLiteral("The Object does not exist.")));
}

} // namespace
