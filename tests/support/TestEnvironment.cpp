#include "support/TestEnvironment.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class DeferredDeletes : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Qt's network thread finishes an ended or aborted request a moment
    // after the program has let go of it; a running program's event loop
    // gives it that moment, so a test program that used the network does too
    // before it exits (otherwise the leak check finds that work's memory).
    // Qt tells of no end of that work, so this is a time; no check depends
    // on it.
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        if (!LocalHttpServer::wasUsed())
            return;
        const QDeadlineTimer end(500);
        while (!end.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

void PrepareTestEnvironment(const QTemporaryDir &home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    // The user's runtime folder, private to the user as the system makes
    // it: the one-copy socket of every copy a test starts lies there, and
    // goes with the folder, also a killed copy's.
    const QString runtime = home.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

void InstallTestListeners()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes);
}
