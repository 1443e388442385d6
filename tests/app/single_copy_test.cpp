// One copy of the program per data folder. This test program holds the data
// folder as the running copy does, its window behind another program's;
// the program itself, started as a whole process on the same folder, brings
// that window to the front and ends without touching a file of the folder
// or the settings, also where that copy's lock file was removed. A copy
// that cannot be reached is named in a box; a lock file that no copy holds
// stops no start, whatever it holds, and one written on another computer
// is named in a box with that computer; a folder where no lock can be made
// leaves the start to its own road; a copy that was killed stops no later
// start, and a copy that ends leaves neither its lock nor its socket.

#include "AppFixture.h"

#include "support/LockHolder.h"
#include "support/ModesBindRoot.h"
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
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <optional>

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

// Starts the program as a process of its own and waits until it holds the
// data folder (its lock file written), or has ended.
void startHoldingCopy(QProcess &copy, const QProcessEnvironment &env, const QString &lock)
{
    copy.setProcessEnvironment(env);
    QDir().mkpath(QFileInfo(lock).absolutePath());
    QEventLoop loop;
    QFileSystemWatcher watcher({QFileInfo(lock).absolutePath()});
    const auto look = [&] {
        if (QFileInfo::exists(lock) && !watcher.files().contains(lock))
            watcher.addPath(lock);
        if (QFileInfo(lock).size() > 0)
            loop.quit();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, look);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, look);
    QObject::connect(&copy, &QProcess::finished, &loop, &QEventLoop::quit);
    copy.start(QStringLiteral(BRACKWELL_PROGRAM), {});
    if (!copy.waitForStarted())
        return;
    // A bound on the whole wait, not a time the test waits for.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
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
// A cleaning or sync tool may have removed the running copy's lock file:
// its socket still tells the second start that it runs.
TEST_F(SecondStartTest, ASecondStartBringsTheRunningWindowToTheFrontAndTouchesNoFile)
{
    struct Case {
        const char *what;
        bool offer;
        bool lockRemoved;
    } cases[] = {
        {"the main window", false, false},
        {"the sample offer", true, false},
        {"the main window, its lock file removed", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool offer = c.offer;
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
        if (c.lockRemoved) {
            ASSERT_TRUE(QFile::remove(data.file(plat::SingleCopy::kLockName)));
        }
        const auto folder = snapshot(data.path());
        const auto settings = snapshot(settingsFolder());

        // Were it to run beside the first, it would end after its first
        // paint, not at the test's bound.
        QProcessEnvironment env = programEnvironment();
        env.insert(QStringLiteral("BRACKWELL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        const ProgramRun second = runProgram(env);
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
    const LockHolder held(data.file(plat::SingleCopy::kLockName));
    ASSERT_TRUE(held.held());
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

// The program killed while it runs leaves its lock and its socket; the
// next start takes them over and starts whole, and at its end leaves
// neither.
TEST_F(SecondStartTest, AKilledCopyLeavesNothingThatStopsTheNextStart)
{
    const QString lock = data.file(plat::SingleCopy::kLockName);
    const QString socket = plat::SingleCopy::ServerName(data.path());
    QProcess first;
    // The copy is killed once its lock is written: it holds the folder then.
    startHoldingCopy(first, programEnvironment(), lock);
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    ASSERT_GT(QFileInfo(lock).size(), 0);
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_EQ(first.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(lock));
    ASSERT_TRUE(QFileInfo::exists(socket));

    QProcessEnvironment env = programEnvironment();
    env.insert(QStringLiteral("BRACKWELL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const ProgramRun next = runProgram(env);
    ASSERT_TRUE(next.ended) << next.said.toStdString();
    EXPECT_EQ(next.status, QProcess::NormalExit);
    EXPECT_EQ(next.code, 0) << next.said.toStdString();
    EXPECT_TRUE(data.exists(globalStuff::kMainDbName));
    EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket file is left behind";
    EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock file is left behind";
}

// A "Brackwell.lock" that no live process locks, whatever it holds, is
// taken over, and the start goes on holding the folder: 0 bytes (a power
// cut between its making and its first write), other bytes, unreadable,
// the lock of a Brackwell that runs on another data folder, a folder
// (kept with what it holds, and locked itself). A lock written on another
// computer, where that computer's copy cannot be seen from here, ends the
// start with a box that names the file and the computer, and is kept.
TEST_F(SecondStartTest, ALeftoverLockStopsNoStartUnlessAnotherComputerWroteIt)
{
    const QString lock = data.file(plat::SingleCopy::kLockName);
    // A Brackwell that runs on another data folder, for its lock's bytes.
    QTemporaryDir otherHome;
    QProcessEnvironment elsewhere = programEnvironment();
    elsewhere.insert(QStringLiteral("XDG_DATA_HOME"), otherHome.path());
    QProcess other;
    startHoldingCopy(other, elsewhere,
                     QDir(otherHome.path()).filePath(QStringLiteral("Brackwell Databases/")
                                                     + plat::SingleCopy::kLockName));
    ASSERT_EQ(other.state(), QProcess::Running) << other.readAllStandardError().toStdString();
    QFile otherLock(QDir(otherHome.path()).filePath(QStringLiteral("Brackwell Databases/")
                                                    + plat::SingleCopy::kLockName));
    ASSERT_TRUE(otherLock.open(QIODevice::ReadOnly));
    const QByteArray otherBytes = otherLock.readAll();

    const QString anotherHost = QStringLiteral("another-computer.example");
    struct Case {
        const char *what;
        QByteArray bytes;
        bool folder;
        bool unreadable;
        QString host; // the host the box names; none where the start goes on
    } cases[] = {
        {"0 bytes", QByteArray(), false, false, {}},
        {"other bytes", QByteArray("\x7f\x00garbage\xff\n\n\n", 13), false, false, {}},
        {"unreadable",
         QByteArray::number(qint64(QCoreApplication::applicationPid())) + "\nBrackwell\n"
             + QSysInfo::machineHostName().toUtf8() + "\n",
         false, true, {}},
        {"a live Brackwell's on another data folder", otherBytes, false, false, {}},
        {"a folder", QByteArray(), true, false, {}},
        {"another computer's", "4242\nBrackwell\n" + anotherHost.toUtf8() + "\n", false, false,
         anotherHost},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetProgramState();
        messages.clear();
        data.clear();
        ASSERT_TRUE(plat::EnsureDataFolder());
        const QString kept = QDir(lock).filePath(QStringLiteral("notes.txt"));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(lock));
            QFile notes(kept);
            ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
            notes.write("the user's own");
        } else {
            ASSERT_TRUE(data.write(plat::SingleCopy::kLockName, c.bytes));
        }
        if (c.unreadable) {
            ASSERT_TRUE(QFile::setPermissions(lock, {}));
        }
        bool claimed = false;
        plat::SingleCopy copy(plat::DataFolder());
        {
            std::optional<ModesBindRoot> bound;
            if (c.unreadable)
                bound.emplace();
            claimed = App::ClaimDataFolder(copy);
        }
        if (c.host.isEmpty()) {
            EXPECT_TRUE(claimed);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
            EXPECT_FALSE(LockHolder(lock).held()) << "the start does not hold the folder";
            if (c.folder) {
                EXPECT_TRUE(QFileInfo(kept).isFile()) << "the folder's file is gone";
            }
            continue;
        }
        EXPECT_FALSE(claimed);
        EXPECT_EQ(App::exitStatus(), 1);
        ASSERT_EQ(messages.texts().size(), 1);
        const QString box = messages.last();
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(plat::DataFolder()))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("\"Brackwell.lock\""))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("\"%1\"").arg(c.host))) << box.toStdString();
        EXPECT_EQ(data.read(plat::SingleCopy::kLockName), c.bytes);
        EXPECT_TRUE(LockHolder(lock).held()) << "the start holds the lock of another computer's copy";
    }
}

// A data folder where no lock can be made (read-only): the claim leaves
// the start to its own steps, which say what is wrong with the folder.
TEST_F(SecondStartTest, AFolderWhereNoLockCanBeMadeLeavesTheStartToItsOwnSteps)
{
    ASSERT_TRUE(plat::EnsureDataFolder());
    ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool claimed = false;
    plat::SingleCopy copy(plat::DataFolder());
    {
        const ModesBindRoot bound;
        claimed = App::ClaimDataFolder(copy);
    }
    QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(claimed);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_FALSE(App::fatal());
    EXPECT_FALSE(data.exists(plat::SingleCopy::kLockName));
}

} // namespace
