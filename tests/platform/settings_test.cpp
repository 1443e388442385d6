/*
 * Checks where data files and settings are stored and how values and host addresses are read back.
 * The tests work on the folders that XDG_DATA_HOME and XDG_CONFIG_HOME name: they remove the data
 * folder and write keys they do not restore, so both variables must point at throwaway places.
 */
#include "platform/system/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace plat;

namespace {

TEST(Settings, DataFolderLivesInTheDataHome)
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // Stops here when the variable is unset, before the folder is removed below.
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(DataFolder(), home + QStringLiteral("/Brackwell Databases"));
    EXPECT_EQ(DataFile(QStringLiteral("charts.vdb")),
              home + QStringLiteral("/Brackwell Databases/charts.vdb"));

    QDir(DataFolder()).removeRecursively();
    EXPECT_TRUE(EnsureDataFolder());
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    EXPECT_TRUE(EnsureDataFolder()); // already there is fine
}

TEST(Settings, StoredInTheConfigHomeAtOnce)
{
    // The fallback is returned but not stored: the next read of the same key, without one, is
    // still invalid.
    EXPECT_EQ(Setting(QStringLiteral("missing"), 42).toInt(), 42);
    EXPECT_FALSE(Setting(QStringLiteral("missing")).isValid());

    SetSetting(QStringLiteral("window/width"), 812);
    EXPECT_EQ(Setting(QStringLiteral("window/width")).toInt(), 812);

    // Written through to the file before SetSetting returns.
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") +
                         QStringLiteral("/Brackwell/Brackwell.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    QSettings reader(file, QSettings::IniFormat);
    EXPECT_EQ(reader.value(QStringLiteral("window/width")).toInt(), 812);
}

TEST(Settings, HostsHaveTheirOwnGroup)
{
    EXPECT_EQ(Host(QStringLiteral("quotes"), QStringLiteral("quotes.example")),
              QStringLiteral("quotes.example"));
    SetHost(QStringLiteral("quotes"), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(Host(QStringLiteral("quotes"), QStringLiteral("quotes.example")),
              QStringLiteral("http://127.0.0.1:8080"));
    // A host is an ordinary setting under hosts/, so quotes alone, as a plain key, stays unset.
    EXPECT_EQ(Setting(QStringLiteral("hosts/quotes")).toString(), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_FALSE(Setting(QStringLiteral("quotes")).isValid());
}

} // namespace
