// The main of the application tests: like every test program's, but the
// application is the program's own App, so that its event delivery (which
// reports errors that escape a handler) is the one under test.

#include "app/App.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    PrepareTestEnvironment(home);

    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestListeners();
    return RUN_ALL_TESTS();
}
