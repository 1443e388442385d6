/*
 * Checks that the test run's generic data location lies outside the user's own ~/.local.
 */
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(TestEnvironment, DataFolderIsTemporary)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_FALSE(data.startsWith(QDir::homePath() + QStringLiteral("/.local")));
}
