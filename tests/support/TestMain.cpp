// The main of every test program but the application's own: an offscreen
// application with a data and settings folder of its own.

#include "platform/ui/WindowList.h"
#include "support/BeforeApp.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // A child run for a test that needs Qt unused so far (see BeforeApp.h).
    if (const int status = testsupport::RunBeforeApp(argc, argv); status >= 0)
        return status;
    QTemporaryDir home;
    PrepareTestEnvironment(home);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brackwell"));
    QApplication::setOrganizationName(QStringLiteral("Brackwell"));
    plat::InstallWindowList();
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestListeners();
    return RUN_ALL_TESTS();
}
