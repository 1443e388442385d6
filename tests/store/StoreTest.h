#pragma once
// A fixture for the store's tests: an empty data folder, a launch log of
// the test's own, and the database globals and hooks cleared before and
// after each test.

#include "platform/db/Database.h"
#include "store/LaunchLog.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        ASSERT_TRUE(logDir.isValid());
        ASSERT_TRUE(LaunchLog::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
    }

    void TearDown() override
    {
        LaunchLog::boottext.Close();
        resetGlobals();
    }

    static void resetGlobals() { ResetGlobalStuff(); }

    // The launch log's lines so far, each as written before its carriage
    // return.
    QStringList logLines() const
    {
        QFile f(logDir.filePath(QStringLiteral("launch messages.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\r'));
    }

    // Opens (or creates) the main database the way start-up does.
    void openMain()
    {
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDataFolder data;
    QTemporaryDir logDir;
};
