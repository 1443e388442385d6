// The main window's close guard and closing: who may close it, what the
// closing saves, that a failing step neither stops the closing nor keeps
// the program alive, and that a dump killed half-way, or a database that
// fails its check, leaves the old backup.

#include "AppFixture.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include "app/Reachability.h"
#include "menus/TBmain.h"
#include "platform/system/Settings.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "store/databases.h"
#include "store/prefs.h"
#include "windows/SampleWindow.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kBackup = QStringLiteral("charts backup.xml");

struct QuitTest : AppFixture {
    mainWindow *start()
    {
        EXPECT_TRUE(App::Event_Open());
        mainWindow *w = mainWindow::instance();
        w->show();
        return w;
    }
    QString storedSize()
    {
        MyDB db;
        db.Open(data.file(globalStuff::kMainDbName));
        auto rs = db.SqlSelect(QStringLiteral("select * from Choices"));
        const QString size = rs->FirstRecord() ? rs->field(QStringLiteral("SizeDB")) : QString();
        rs.reset();
        db.Close();
        return size;
    }
};

TEST_F(QuitTest, TheCloseGuardRefusesWhileWorkRunsAndUntilAQuitIsAsked)
{
    struct Case {
        const char *name;
        std::function<void(mainWindow *)> set;
        bool beep;
        bool closes;
    } cases[] = {
        {"bulk removal mode", [](mainWindow *) { globalStuff::bulkRemove = true; globalStuff::realClose = true; }, true, false},
        {"quick quote", [](mainWindow *w) { w->fetchPW0->show(); globalStuff::closeforreal = true; }, true, false},
        {"fetch", [](mainWindow *w) { w->fetchPW1->show(); globalStuff::realClose = true; }, true, false},
        {"no quit asked", [](mainWindow *) {}, false, false},
        {"close-quits preference", [](mainWindow *) { globalStuff::closeforreal = true; }, false, true},
        {"quit requested", [](mainWindow *) { globalStuff::realClose = true; }, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        mainWindow *w = mainWindow::instance();
        w->show();
        c.set(w);
        const int beeps = plat::BeepCount();
        w->close();
        EXPECT_EQ(plat::BeepCount() - beeps, c.beep ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.closes);
        EXPECT_EQ(mainWindow::exists(), !c.closes);
    }
}

TEST_F(QuitTest, ToolbarCloseQuitsOnTheTickSavingPreferencesAndBackup)
{
    plat::Timer::setScale(0.1);
    mainWindow *w = start();
    data.write(kBackup, "an older backup");
    w->TBmain1->TI7->trigger();
    EXPECT_TRUE(globalStuff::realClose);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeSingle);
    EXPECT_EQ(w->FetchTimer->period(), 500);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(plat::WaitUntil([w] { return !w->isVisible(); }, 2000));
    EXPECT_FALSE(globalStuff::mDb);
    // Replaced whole: our dump in UTF-16 with its byte-order mark.
    EXPECT_TRUE(data.read(kBackup).startsWith("\xff\xfe<"));
    EXPECT_EQ(w->closeStatus, 0);
}

TEST_F(QuitTest, PreferencesChangedButNeverSavedRevertAtTheQuit)
{
    mainWindow *w = start();
    const QString stored = storedSize();
    globalStuff::svInt = QStringLiteral("2");
    globalStuff::dayhist = 4;
    globalStuff::captionSet = QStringLiteral("0");
    globalStuff::realClose = true;
    w->close();
    EXPECT_EQ(storedSize(), stored);
    EXPECT_EQ(globalStuff::svInt, stored.mid(2, 1));
}

TEST_F(QuitTest, TheAccessorOpensANewWindowAfterACloseAndShutdownAsksExists)
{
    mainWindow *w = start();
    EXPECT_EQ(mainWindow::instance(), w);
    globalStuff::realClose = true;
    w->close();
    EXPECT_FALSE(mainWindow::exists());
    mainWindow *again = mainWindow::instance();
    EXPECT_NE(again, w);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(mainWindow::instance(), again);
}

// The program's own event loop runs, so the end of the program is seen.
// The window is closed as its close box closes it.
int closeInTheLoop(mainWindow *w)
{
    QTimer::singleShot(0, w, [w] { w->close(); });
    // Ends the loop only if the quit did not: the test then fails on 99,
    // which no case expects, so load can fail it but never pass it. A quit
    // that ends waits for nothing here; the bound only stops a hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    return App::instance()->run();
}

int quitInTheLoop(mainWindow *w)
{
    globalStuff::realClose = true;
    return closeInTheLoop(w);
}

TEST_F(QuitTest, AFailingStepIsReportedAndTheClosingGoesOnToTheEnd)
{
    struct Case {
        const char *name;
        std::function<void(TempDataFolder &)> breakIt;
        bool prefsSaved;
    } cases[] = {
        {"backup cannot be written", [](TempDataFolder &d) { QDir().mkpath(d.file(kBackup)); }, true},
        {"preferences table gone",
         [](TempDataFolder &) { globalStuff::mDb->SqlExecute(QStringLiteral("drop table Choices")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        mainWindow *w = start();
        QWidget other;
        other.show();
        globalStuff::svInt = QStringLiteral("2");
        c.breakIt(data);
        messages.clear();
        EXPECT_EQ(quitInTheLoop(w), 1);
        EXPECT_EQ(w->closeStatus, 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(other.isVisible());
        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("Error #:")));
        if (c.prefsSaved) {
            EXPECT_EQ(storedSize().mid(2, 1), QStringLiteral("0")); // reverted, then saved
        }
    }
}

TEST_F(QuitTest, AGoodQuitEndsTheLoopWithStatusZero)
{
    mainWindow *w = start();
    EXPECT_EQ(quitInTheLoop(w), 0);
    EXPECT_TRUE(data.exists(kBackup));
}

// A first start on an empty data folder, as the program starts: the close
// box ends the program, whether the sample offer shows and how it is left.
TEST_F(QuitTest, TheCloseBoxEndsAFirstRunWithOrWithoutTheSampleOffer)
{
    const struct {
        const char *name;
        bool network;
        std::function<void()> leaveOffer;
    } cases[] = {
        {"no network, no offer", false, [] {}},
        {"the offer's Continue", true, [] { SampleWindow::instance()->samplPB[0]->click(); }},
        {"the offer's close box", true, [] { SampleWindow::instance()->close(); }},
    };
    struct NetworkBack {
        ~NetworkBack() { Reachability::setTestNetworkUp(std::nullopt); }
    } back;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        Reachability::setTestNetworkUp(c.network);
        ASSERT_TRUE(App::Event_Open());
        mainWindow *w = mainWindow::instance();
        w->show();
        ASSERT_TRUE(globalStuff::newbase);
        ASSERT_EQ(SampleWindow::exists(), c.network);
        c.leaveOffer();
        QCoreApplication::processEvents();
        EXPECT_FALSE(SampleWindow::exists());
        messages.clear();

        EXPECT_EQ(closeInTheLoop(w), 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->closeStatus, 0);
        EXPECT_TRUE(data.read(kBackup).startsWith("\xff\xfe<"));
        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    }
}

// The child of the next test: quits a program on the given data folder
// with its database, so the dump of its closing can be killed half-way.
TEST(QuitChild, QuitsOnTheParentsDataFolder)
{
    const QByteArray home = qgetenv("BRACKWELL_QUIT_CHILD_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the killed-dump test";
    qputenv("XDG_DATA_HOME", home);
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    globalStuff::realClose = true;
    mainWindow *w = mainWindow::instance();
    w->show();
    w->close();
}

// Full monthly records of equities not in the portfolio (nothing of the
// start reads them); by default many, so that a dump takes a moment.
void fillDatabase(int equities = 60, int months = 240)
{
    MyDB &db = *globalStuff::mDb;
    plat::db::Database::Transaction tx(db);
    const QString days = QStringLiteral("/01 12.50*120000").repeated(28);
    for (int e = 0; e < equities; ++e) {
        const QString id = QStringLiteral("20070101.1%1").arg(e, 5, 10, QLatin1Char('0'));
        for (int month = 0; month < months; ++month) {
            db.mPrc->SetBlank();
            db.mPrc->dbmonth->setInt(month % 12 + 1);
            db.mPrc->dbyear->setInt(2000 + month / 12);
            db.mPrc->dbDaystring->setString(days);
            db.mPrc->dbDaystringHL->setString(days);
            db.mPrc->dbpriceID->setString(id);
            db.mPrc->AddRecord();
        }
    }
    tx.commit();
}

// True while the process holds a file of the folder open for writing
// (other than the database and its journal), with some bytes in it.
bool writingInto(qint64 pid, const QString &folder)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (!target.startsWith(folder) || target.contains(QStringLiteral("charts.vdb")))
            continue;
        struct stat st {};
        if (::stat(fd.filePath().toLocal8Bit().constData(), &st) == 0 && st.st_size > 0)
            return true;
    }
    return false;
}

// A good quit of the started window with one equity's months in the
// database; the backup it wrote.
QByteArray quitWithMonths(mainWindow *w, const TempDataFolder &data, int months)
{
    fillDatabase(1, months);
    EXPECT_EQ(quitInTheLoop(w), 0);
    return data.read(kBackup);
}

// A main database damaged where reads raise no error: its price table
// reads as the rows of two of its pages (the quick check finds that); it
// lacks 3 of its 147 months, which its index still lists (a lost write);
// or one flipped bit of the schema renames its DayStringDB, shortens it to
// 100 characters or makes it a field of another kind (the last four pass
// the quick check). A dump of it would replace the good backup with a
// copy that lacks months, that the restore refuses, or that declares the
// short field; the quit keeps the previous backup byte for byte, says
// which file failed, why and that the restore brings the backup back, and
// ends with status 1.
TEST_F(QuitTest, ADatabaseThatFailsItsCheckLeavesTheBackupAsItWas)
{
    for (const damaged::PriceDamage &c : damaged::kPriceDamages) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        const QByteArray good = quitWithMonths(start(), data, 147);
        ASSERT_TRUE(good.startsWith("\xff\xfe<"));

        resetProgramState();
        const QString path = data.file(globalStuff::kMainDbName);
        c.apply(path);
        {
            damaged::Sqlite file(path);
            // The rows a read of the table finds (not its index's count).
            const int rows = damaged::firstValue(file.db, "select count(*) from Price").toInt();
            EXPECT_GT(rows, 0);
            EXPECT_EQ(damaged::firstValue(file.db, "pragma quick_check") == QStringLiteral("ok"), c.quickCheckPasses);
        }

        mainWindow *w = start();
        messages.clear();
        EXPECT_EQ(quitInTheLoop(w), 1);
        EXPECT_EQ(w->closeStatus, 1);
        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_TRUE(data.read(kBackup) == good) << "the backup was rewritten";
        EXPECT_EQ(messages.texts().size(), 1);
        const QString box = messages.texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(box.contains(QStringLiteral("Error #: 11:\"charts.vdb\" fails its check: "))) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.reason))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral(". The backup \"charts backup.xml\" is kept as it was. Database > "
                                                "Restore the Database brings back the last good backup.")))
            << box.toStdString();
    }
}

// The backup the quit replaces: missing, 0 bytes, cut short or with a
// broken tag in its middle. The database it is written from passes its
// check and is the later state of the data the backup holds, so the quit
// writes a whole dump in its place, one that the next start could rebuild
// from, and ends with status 0.
TEST_F(QuitTest, TheQuitWritesAWholeBackupOverOneThatIsMissingOrCannotBeRead)
{
    const QByteArray good = quitWithMonths(start(), data, 24);
    ASSERT_TRUE(good.startsWith("\xff\xfe<"));
    const struct {
        const char *name;
        std::function<QByteArray()> backup; // empty: none
    } cases[] = {
        {"missing", [] { return QByteArray(); }},
        {"0 bytes", [] { return QByteArray(""); }},
        {"cut short", [good] { return good.left(good.size() * 2 / 3); }},
        {"a broken tag in its middle", [good] {
             QByteArray broken = good;
             const qsizetype at = broken.indexOf(QByteArray("<\0/\0", 4), broken.size() / 2);
             broken[at + 4] = char(broken[at + 4] ^ 0x01);
             return broken;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        const QByteArray bytes = c.backup();
        QFile::remove(data.file(kBackup));
        if (!bytes.isNull())
            data.write(kBackup, bytes);
        mainWindow *w = start();
        messages.clear();
        EXPECT_EQ(quitInTheLoop(w), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        // The dump of the same data as the good one.
        EXPECT_TRUE(data.read(kBackup) == good) << "not the whole dump of the database";
    }
}

// The main file cut to 0 bytes, or to its first half, under the running
// program (a tool that truncates or restores it part-way): a dump of it
// would be of an empty or a broken database. The quit keeps the previous
// backup byte for byte, says why, and ends with status 1.
TEST_F(QuitTest, AMainFileCutUnderTheRunningProgramLeavesTheBackupAsItWas)
{
    const struct {
        const char *name;
        void (*cut)(const QString &path);
        const char *reason;
    } cases[] = {
        {"0 bytes", [](const QString &path) { QFile(path).resize(0); }, "no such table"},
        {"cut short", damaged::cutToHalf, "database disk image is malformed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        const QByteArray good = quitWithMonths(start(), data, 147);
        ASSERT_TRUE(good.startsWith("\xff\xfe<"));
        resetProgramState();
        mainWindow *w = start();
        c.cut(data.file(globalStuff::kMainDbName));
        messages.clear();
        EXPECT_EQ(quitInTheLoop(w), 1);
        EXPECT_TRUE(data.read(kBackup) == good) << "the backup was rewritten";
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
        const QString box = messages.last();
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.reason), Qt::CaseInsensitive)) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("backup \"charts backup.xml\" is kept as it was.")))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("UPDATE"))) << box.toStdString();
    }
}

// Another program takes the main file once the quit has saved the
// preferences, and holds it while the quit checks it for the backup: the
// quit says that the file is in use, that the backup is kept and to try
// again, never that it is damaged, and the backup stays byte for byte as
// it was. The file is taken when the preferences' write has ended (its
// statement's end, reported by SQLite's trace), not after a time.
TEST_F(QuitTest, AFileThatAnotherProgramHoldsDuringTheQuitKeepsTheBackupAndIsNotCalledDamaged)
{
    const QByteArray good = quitWithMonths(start(), data, 24);
    ASSERT_TRUE(good.startsWith("\xff\xfe<"));

    resetProgramState();
    // SQLite's wait for the lock, 2 s, taken down to 20 ms.
    plat::Timer::setScale(0.01);
    mainWindow *w = start();
    struct Taker {
        QString path;
        std::unique_ptr<damaged::HeldFile> held;
        static int onStatement(unsigned, void *context, void *statement, void *)
        {
            auto *taker = static_cast<Taker *>(context);
            const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
            if (!taker->held && sql && QByteArray(sql).startsWith("UPDATE \"Choices\""))
                taker->held = std::make_unique<damaged::HeldFile>(taker->path);
            return 0;
        }
    } taker{data.file(globalStuff::kMainDbName), nullptr};
    sqlite3_trace_v2(globalStuff::mDb->handle(), SQLITE_TRACE_PROFILE, &Taker::onStatement, &taker);
    messages.clear();
    EXPECT_EQ(quitInTheLoop(w), 1);
    ASSERT_TRUE(taker.held) << "the preferences were not written";
    EXPECT_TRUE(data.read(kBackup) == good) << "the backup was rewritten";
    EXPECT_EQ(messages.texts().size(), 1);
    const QString box = messages.texts().join(QLatin1Char('\n'));
    // What helps a program that is closing: its next start and quit.
    EXPECT_TRUE(box.contains(QStringLiteral(":\"charts.vdb\" is in use by another program. The backup \"charts "
                                            "backup.xml\" is kept as it was. Start Brackwell and quit it again once "
                                            "that program is done with it.\r\rBrackwell will close.")))
        << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("Try again"))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("fails its check"))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("Restore"))) << box.toStdString();
}

// Another program holds the main file through the whole quit: the
// preferences cannot be stored, and the box says the file is in use, that
// the backup is kept and to try again (not the engine's bare "database is
// locked"); no backup is written, and it stays byte for byte as it was.
TEST_F(QuitTest, AFileThatAnotherProgramHoldsThroughTheQuitSaysItIsInUse)
{
    const QByteArray good = quitWithMonths(start(), data, 24);
    resetProgramState();
    // SQLite's wait for the lock, 2 s, taken down to 20 ms.
    plat::Timer::setScale(0.01);
    mainWindow *w = start();
    messages.clear();
    {
        damaged::HeldFile held(data.file(globalStuff::kMainDbName));
        EXPECT_EQ(quitInTheLoop(w), 1);
    }
    EXPECT_TRUE(data.read(kBackup) == good) << "the backup was rewritten";
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
    const QString box = messages.last();
    EXPECT_TRUE(box.contains(QStringLiteral(":\"charts.vdb\" is in use by another program. The window's place is "
                                            "not stored, and the backup \"charts backup.xml\" is kept as it was. "
                                            "Start Brackwell and quit it again once that program is done with it."
                                            "\r\rBrackwell will close.")))
        << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("UPDATE"))) << box.toStdString();
}

// A quit on a full disk says why in the system's words (the file size
// limit's "File too large" for the dump, the engine's for the preferences;
// a full disk gives "No space left on device" the same way), not in Qt's
// text for a cancelled save nor with the
// statement, says that the old backup is kept, and keeps it: with room for
// the preferences but not for the dump of 240 months, and with no room
// for any change at all.
TEST_F(QuitTest, AQuitWithoutRoomGivesTheReasonAndKeepsTheOldBackup)
{
    const struct {
        const char *name;
        rlim_t room;
        QString reason;
        QString kept;
    } cases[] = {
        {"room for the preferences, not the dump", 64 * 1024,
         QStringLiteral("charts backup.xml: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QStringLiteral("."),
         QStringLiteral("The backup \"charts backup.xml\" is kept as it was.")},
        // The engine's words for the limit's EFBIG; a full disk's are
        // "database or disk is full".
        {"no room at all", 0, QStringLiteral(":Disk I/O error."),
         QStringLiteral("The window's place is not stored, and the backup \"charts backup.xml\" is kept as it "
                        "was.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        mainWindow *w = start();
        fillDatabase(1, 240);
        const QByteArray old("the backup of the last quit");
        data.write(kBackup, old);
        // A stored place other than the window's, so that the quit has one
        // to store.
        globalStuff::windowsizeposition = QStringLiteral("5 3 4");
        globalStuff::SavePrefs();
        const QByteArray mainBefore = data.read(globalStuff::kMainDbName);
        messages.clear();
        int status = 0;
        {
            FullDisk full(c.room);
            status = quitInTheLoop(w);
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(data.read(kBackup), old);
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
        const QString box = messages.last();
        EXPECT_TRUE(box.contains(c.reason + QStringLiteral(" ") + c.kept + QStringLiteral("\r\rBrackwell will close.")))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("cancel"), Qt::CaseInsensitive)) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("UPDATE"))) << box.toStdString();
        EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("charts backup.xml*")}, QDir::Files),
                  QStringList{kBackup});
        if (c.room == 0) {
            EXPECT_EQ(data.read(globalStuff::kMainDbName), mainBefore);
            EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        }
    }
}

TEST_F(QuitTest, ADumpKilledHalfWayLeavesTheOldBackupAsItWas)
{
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    fillDatabase();
    globalStuff::mDb->Close();
    globalStuff::mDb.reset();
    const QByteArray old("the backup of the last quit");
    data.write(kBackup, old);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRACKWELL_QUIT_CHILD_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=QuitChild.QuitsOnTheParentsDataFolder")});
    ASSERT_TRUE(child.waitForStarted());
    const QString folder = QFileInfo(data.path()).canonicalFilePath();
    // The child is killed once it writes into the folder, watched in steps
    // of 0.2 ms: a busy machine slows the child as much as the watch, and a
    // moment missed fails the test.
    bool caught = false;
    const QDeadlineTimer deadline(60000);
    while (!caught && !child.waitForFinished(0) && !deadline.hasExpired()) {
        caught = writingInto(child.processId(), folder);
        QThread::usleep(200);
    }
    if (caught)
        ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(caught) << "the child ended before its dump was seen";
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(data.read(kBackup), old);
}

} // namespace
