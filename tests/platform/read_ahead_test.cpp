// The start's read-ahead: the plug-ins of the kinds named are loaded by the
// time its thread is done, a kind without a folder is passed over, a second
// start does nothing, and the waits return whether or not anything was
// started.

#include "platform/system/ReadAhead.h"

#include "support/LoadedPlugins.h"

#include <gtest/gtest.h>

namespace {

using testsupport::isLoaded;
using testsupport::pluginFiles;

TEST(ReadAhead, LoadsThePluginsOfTheKindsNamedOnceAndItsWaitsReturn)
{
    // Nothing started yet: both waits return at once.
    plat::WaitForFontConfig();
    plat::WaitForReadAhead();

    // No test loads Qt's database drivers or printing plug-ins: the SQLite
    // driver is installed with the program's packages.
    const QStringList drivers = pluginFiles(QStringLiteral("sqldrivers"));
    ASSERT_FALSE(drivers.isEmpty());
    for (const QString &file : drivers)
        ASSERT_FALSE(isLoaded(file)) << qPrintable(file);
    const QStringList printing = pluginFiles(QStringLiteral("printsupport"));

    // A kind without a folder is passed over.
    plat::StartReadAhead({QStringLiteral("no such kind"), QStringLiteral("sqldrivers")});
    plat::WaitForFontConfig();
    plat::WaitForReadAhead();
    for (const QString &file : drivers)
        EXPECT_TRUE(isLoaded(file)) << qPrintable(file);

    // Once per process: a second start loads nothing.
    plat::StartReadAhead({QStringLiteral("printsupport")});
    plat::WaitForFontConfig();
    plat::WaitForReadAhead();
    for (const QString &file : printing)
        EXPECT_FALSE(isLoaded(file)) << qPrintable(file);
}

} // namespace
