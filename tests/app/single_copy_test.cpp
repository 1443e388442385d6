// One copy of the program per data folder. This test program holds the data
// folder as the running copy does, its window behind another program's;
// the program itself, started as a whole process on the same folder, brings
// that window to the front and ends without touching a file of the folder
// or the settings. A copy that cannot be reached is named in a box; one
// that was killed stops no later start.

#include "AppFixture.h"

#include "support/SampleOffer.h"
#include "support/ShownInFront.h"

#include "app/Reachability.h"

#include "platform/system/Settings.h"
#include "platform/system/SingleCopy.h"
#include "store/databases.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>

namespace {

// Every entry under a folder, the folder itself included: its kind, size,
// last change and bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    const auto add = [&](const QFileInfo &item) {
        QByteArray state = QByteArray::number(item.isDir()) + ' ' + QByteArray::number(item.size())
            + ' ' + QByteArray::number(item.lastModified().toMSecsSinceEpoch());
        QFile file(item.filePath());
        if (item.isFile() && file.open(QIODevice::ReadOnly))
            state += ' ' + file.readAll();
        entries.insert(item.filePath(), state);
    };
    add(QFileInfo(folder));
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        add(it.fileInfo());
    }
    return entries;
}

QString settingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The program started on this process's data folder and settings; the
// finished state once it ends, or once the bound passes (then killed).
struct ProgramRun {
    bool ended = false;
    int code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString said;
};

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

ProgramRun runProgram(QProcessEnvironment env = programEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(env);
    ProgramRun run;
    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, [&] {
        run.ended = true;
        loop.quit();
    });
    program.start(QStringLiteral(BRACKWELL_PROGRAM), {});
    if (!program.waitForStarted())
        return run;
    // A bound on the whole wait, not a time the test waits for: this
    // process answers the program's request meanwhile.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!run.ended)
        loop.exec();
    const bool ended = run.ended;
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    run.ended = ended;
    run.code = program.exitCode();
    run.status = program.exitStatus();
    run.said = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

struct SecondStartTest : AppFixture {
    ~SecondStartTest() override
    {
        ForgetSampleOffer();
        Reachability::setTestNetworkUp(std::nullopt);
    }
};

// Another program's window is in front of the running copy's; the second
// start brings the copy's window back: the main window, or the first
// start's sample offer, which the user must answer first, in front of it.
TEST_F(SecondStartTest, ASecondStartBringsTheRunningWindowToTheFrontAndTouchesNoFile)
{
    for (const bool offer : {false, true}) {
        SCOPED_TRACE(offer ? "the sample offer" : "the main window");
        resetProgramState();
        ForgetSampleOffer();
        data.clear();
        plat::SingleCopy copy(plat::DataFolder());
        ASSERT_TRUE(App::ClaimDataFolder(copy));
        Reachability::setTestNetworkUp(offer);
        ASSERT_TRUE(App::Event_Open());
        mainWindow *w = mainWindow::instance();
        w->show();
        ASSERT_EQ(SampleWindow::exists(), offer);
        QWidget *expected = offer ? static_cast<QWidget *>(SampleWindow::instance()) : w;
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program's window"));
        ASSERT_TRUE(testsupport::showInFront(&other));
        ASSERT_FALSE(expected->isActiveWindow());
        const auto folder = snapshot(data.path());
        const auto settings = snapshot(settingsFolder());

        const ProgramRun second = runProgram();
        ASSERT_TRUE(second.ended) << "the second start kept running: " << second.said.toStdString();
        EXPECT_EQ(second.status, QProcess::NormalExit);
        EXPECT_EQ(second.code, 0) << second.said.toStdString();
        EXPECT_TRUE(snapshot(data.path()) == folder) << "the second start changed the data folder";
        EXPECT_TRUE(snapshot(settingsFolder()) == settings) << "the second start changed the settings";
        EXPECT_TRUE(QTest::qWaitForWindowActive(expected)) << "the running window did not come to the front";
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    }
}

// The running copy holds the folder but cannot be reached (its socket
// gone): the second start says so, names the folder, and ends with status
// 1 before it writes anything.
TEST_F(SecondStartTest, ACopyThatCannotBeReachedIsNamedInABox)
{
    ASSERT_TRUE(plat::EnsureDataFolder());
    QLockFile held(data.file(plat::SingleCopy::kLockName));
    ASSERT_TRUE(held.tryLock());
    const auto folder = snapshot(data.path());
    const auto settings = snapshot(settingsFolder());

    plat::SingleCopy copy(plat::DataFolder());
    EXPECT_FALSE(App::ClaimDataFolder(copy));
    EXPECT_EQ(App::exitStatus(), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    const QString box = messages.last();
    EXPECT_TRUE(box.contains(QStringLiteral("Brackwell already runs with this data folder.")))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(plat::DataFolder()))) << box.toStdString();
    EXPECT_TRUE(snapshot(data.path()) == folder);
    EXPECT_TRUE(snapshot(settingsFolder()) == settings);
    EXPECT_FALSE(SplashWindow::exists());
}

// The program killed while it runs leaves its lock in the folder; the next
// start takes it over and starts whole.
TEST_F(SecondStartTest, AKilledCopyLeavesNothingThatStopsTheNextStart)
{
    const QString lock = data.file(plat::SingleCopy::kLockName);
    QProcess first;
    first.setProcessEnvironment(programEnvironment());
    // The copy is killed once its lock is written: it holds the folder then.
    QEventLoop loop;
    QFileSystemWatcher watcher({data.path()});
    const auto look = [&] {
        if (QFileInfo::exists(lock) && !watcher.files().contains(lock))
            watcher.addPath(lock);
        if (QFileInfo(lock).size() > 0)
            loop.quit();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, look);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, look);
    QObject::connect(&first, &QProcess::finished, &loop, &QEventLoop::quit);
    first.start(QStringLiteral(BRACKWELL_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    // A bound on the whole wait, not a time the test waits for.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    ASSERT_GT(QFileInfo(lock).size(), 0);
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_EQ(first.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(lock));

    QProcessEnvironment env = programEnvironment();
    env.insert(QStringLiteral("BRACKWELL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const ProgramRun next = runProgram(env);
    ASSERT_TRUE(next.ended) << next.said.toStdString();
    EXPECT_EQ(next.status, QProcess::NormalExit);
    EXPECT_EQ(next.code, 0) << next.said.toStdString();
    EXPECT_TRUE(data.exists(globalStuff::kMainDbName));
}

} // namespace
