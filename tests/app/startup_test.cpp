#include "AppFixture.h"

#include "app/Reachability.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "menus/MenuItems.h"
#include "platform/system/Settings.h"
#include "store/archivecopy.h"
#include "support/ModesBindRoot.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

const QString kLog = QStringLiteral("launch messages.txt");

struct StartupTest : AppFixture {
    QString log() const { return QString::fromUtf8(data.read(kLog)); }
};

TEST_F(StartupTest, GoodStartWritesEachStepAndTheMainWindowRemovesTheLog)
{
    data.write(kLog, "left over from an earlier failed start\r");

    ASSERT_TRUE(App::Event_Open());
    const QString text = log();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Splashwindow opened\rSQLite initialized\rSQLite cache created\r")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("left over")));
    EXPECT_TRUE(text.contains(QStringLiteral("\rDatabase created/opened\r")));
    EXPECT_EQ(text.contains(QStringLiteral("Network reachability monitor initiated\r")),
              App::n->started());
    // Lines end in one carriage return and nothing else.
    EXPECT_TRUE(text.endsWith(QChar(u'\r')));
    EXPECT_FALSE(text.contains(QChar(u'\n')));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\r")));
    EXPECT_TRUE(SplashWindow::exists());
    EXPECT_FALSE(App::fatal());
    EXPECT_TRUE(messages.texts().isEmpty());
    // A first start: the preferences record was missing, so its defaults
    // were written.
    EXPECT_TRUE(globalStuff::newbase);
    EXPECT_EQ(globalStuff::retrvdays, 30);
    // An archive copy can reach the archive window's list.
    EXPECT_TRUE(globalStuff::ArchiveListHook);

    mainWindow::instance()->show();
    EXPECT_FALSE(data.exists(kLog));
    EXPECT_TRUE(App::btext.isEmpty());
    EXPECT_FALSE(SplashWindow::exists());
    EXPECT_EQ(mainWindow::instance()->windowTitle(), QStringLiteral("Brackwell"));
    EXPECT_EQ(App::exitStatus(), 0);
}

TEST_F(StartupTest, FailedStartKeepsTheLogShowsOneFatalBoxAndTouchesNoDatabase)
{
    const QByteArray notADatabase("this is not a database file, it must stay as it is");
    data.write(QStringLiteral("charts.vdb"), notADatabase);

    EXPECT_FALSE(App::Event_Open());
    EXPECT_TRUE(App::fatal());
    EXPECT_EQ(App::exitStatus(), 1);
    EXPECT_FALSE(SplashWindow::exists());

    ASSERT_EQ(messages.texts().size(), 1);
    const QStringList lines = messages.last().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 9),
              (QStringList{QStringLiteral("Brackwell"), QStringLiteral("Fatal Error"), QString(),
                           QStringLiteral("Brackwell will close."), QString(),
                           QStringLiteral("Please contact Dunmorrow"),
                           QStringLiteral("...by email at info@example.com"), QString(),
                           QStringLiteral("...with the following information:")}));
    // The box names the step that failed, why, what helps, and where the
    // log is.
    const QString failure =
        QStringLiteral("The start-up stopped at the main database file: \"charts.vdb\" fails its check: file is "
                       "not a database. It is kept as it was. There is no readable backup \"charts backup.xml\" to "
                       "rebuild it from: with \"charts.vdb\" moved out of the data folder (%1), Brackwell starts "
                       "with an empty database.")
            .arg(plat::DataFolder());
    EXPECT_EQ(lines[9], failure + QStringLiteral(" The steps are listed in ") + data.file(kLog)
                  + QStringLiteral("."));

    ASSERT_TRUE(data.exists(kLog));
    // The log holds the steps that ran, then the same failure; the
    // database never opened.
    EXPECT_TRUE(log().startsWith(QStringLiteral("Splashwindow opened\r")));
    EXPECT_TRUE(log().endsWith(QStringLiteral("\r") + failure + QStringLiteral("\r")))
        << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("Database created/opened\r")));

    // The quit after a failed start saves nothing: no backup is made from
    // the missing database, and the file is left alone.
    mainWindow::instance()->close();
    EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), notADatabase);
}

TEST_F(StartupTest, ALaunchLogThatCannotBeWrittenIsNamedInTheFatalBox)
{
    // A folder where the log should go: it can be neither removed nor
    // written (as in a read-only data folder, which does not stop root).
    ASSERT_TRUE(QDir(data.path()).mkpath(kLog));

    EXPECT_FALSE(App::Event_Open());
    EXPECT_TRUE(App::fatal());
    ASSERT_EQ(messages.texts().size(), 1);
    const QStringList lines = messages.last().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 10);
    // The box does not send the user to a log that holds nothing, and
    // gives the system's reason.
    const QString expected = QStringLiteral("The start-up stopped at the launch log: The launch log "
                                            "cannot be written (%1). The steps could not be written to "
                                            "the launch log ")
                                 .arg(QString::fromLocal8Bit(std::strerror(EISDIR)))
        + data.file(kLog) + QStringLiteral(".");
    EXPECT_EQ(lines[9].toStdString(), expected.toStdString());
    EXPECT_FALSE(globalStuff::mDb);
}

// A data folder that is read-only (its modes, which bind root here too)
// takes no launch log: the start ends there, and the box says that the
// folder is read-only, not only that the log cannot be written. The main
// file is as it was.
TEST_F(StartupTest, AReadOnlyDataFolderIsNamedAsReadOnlyInTheFatalBox)
{
    ASSERT_TRUE(App::Event_Open());
    mainWindow::instance()->show();
    mainWindow::instance()->close();
    resetProgramState();
    messages.clear();
    const QByteArray before = data.read(QStringLiteral("charts.vdb"));
    ASSERT_FALSE(before.isEmpty());
    const QFile::Permissions modes = QFile::permissions(data.path());
    ASSERT_TRUE(QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner));
    bool started = true;
    {
        const ModesBindRoot bound;
        started = App::Event_Open();
    }
    QFile::setPermissions(data.path(), modes);
    EXPECT_FALSE(started);
    EXPECT_TRUE(App::fatal());
    ASSERT_EQ(messages.texts().size(), 1);
    const QStringList lines = messages.last().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[9].toStdString(),
              QStringLiteral("The start-up stopped at the launch log: The launch log cannot be written: the data "
                             "folder (%1) is read-only. The steps could not be written to the launch log %2.")
                  .arg(plat::DataFolder(), data.file(kLog))
                  .toStdString());
    EXPECT_FALSE(globalStuff::mDb);
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), before);
}

void exec(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
        << sql.constData() << ": " << (error ? error : "");
}

qint64 pageCount(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "pragma page_count", -1, &st, nullptr);
    const qint64 pages = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return pages;
}

// The disk is full: the file may not grow past the pages it has, so a
// change that needs one more fails as on a full disk.
void fillTheDisk(sqlite3 *db)
{
    exec(db, "pragma max_page_count = " + QByteArray::number(pageCount(db)));
}

// Whether the journal row (its two texts; the start writes no more) fits
// into the pages the file has. Nothing of the try stays.
bool journalRowFits(sqlite3 *db)
{
    fillTheDisk(db);
    exec(db, "begin");
    const int rc = sqlite3_exec(db,
                                "insert into Equity (DescriptDB, equityIDDB) "
                                "values ('Journal', '00000000.000000')",
                                nullptr, nullptr, nullptr);
    // A full disk may have ended the whole transaction already.
    if (!sqlite3_get_autocommit(db))
        exec(db, "rollback");
    exec(db, "pragma max_page_count = 1073741823");
    return rc == SQLITE_OK;
}

// Equities go into a database without its journal row until the row no
// longer fits into the file's pages.
void fillUntilTheJournalRowNeedsAPage(const QString &path)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Many small commits: no need to wait for the disk at each.
    exec(db, "pragma synchronous = off");
    for (int i = 0; journalRowFits(db); ++i) {
        ASSERT_LT(i, 1000);
        exec(db, QStringLiteral("insert into Equity (DescriptDB, equityIDDB) values "
                                "('E%1-T - Equity number %1', '20080101.%2')")
                     .arg(i)
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .toUtf8());
    }
    sqlite3_close(db);
}

// A full disk under a database that lacks its journal row: the row cannot
// be added while the main window opens. The start ends there as any failed
// start ends, and leaves every file as it was; the box names the launch log
// only while the log could take the lines.
TEST_F(StartupTest, AFullDiskAtTheJournalRowEndsTheStartWithTheFatalBox)
{
    for (bool logOnFullDisk : {false, true}) {
        SCOPED_TRACE(logOnFullDisk ? "the log cannot be written" : "the log is written");
        resetProgramState();
        data.clear();
        messages.clear();
        // A first start made the database; the row comes at the main
        // window's opening, which never ran.
        ASSERT_TRUE(App::Event_Open());
        resetProgramState();
        const QString file = data.file(QStringLiteral("charts.vdb"));
        fillUntilTheJournalRowNeedsAPage(file);

        ASSERT_TRUE(App::Event_Open());
        fillTheDisk(globalStuff::mDb->handle());
        if (logOnFullDisk) {
            // What a full disk does to the log: it takes no more bytes. (A
            // link, so that nothing can remove the device itself.)
            App::btext = data.file(QStringLiteral("log on a full disk"));
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), App::btext));
            ASSERT_TRUE(App::boottext.create(App::btext));
        }
        const QByteArray before = data.read(QStringLiteral("charts.vdb"));
        mainWindow *w = mainWindow::instance();
        w->show();

        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(SplashWindow::exists());
        EXPECT_TRUE(App::fatal());
        EXPECT_EQ(App::exitStatus(), 1);
        ASSERT_EQ(messages.texts().size(), 1);
        const QStringList lines = messages.last().split(QChar(u'\r'));
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[1], QStringLiteral("Fatal Error"));
        // The engine's reason as a sentence, without the statement; the
        // log keeps the whole error.
        const QString failure = QStringLiteral("The start-up stopped at the journal row: database or disk is full.");
        EXPECT_TRUE(lines[9].startsWith(failure)) << lines[9].toStdString();
        EXPECT_FALSE(lines[9].contains(QStringLiteral("INSERT"), Qt::CaseInsensitive)) << lines[9].toStdString();
        if (logOnFullDisk) {
            EXPECT_TRUE(lines[9].endsWith(QStringLiteral(" The steps could not be written to the "
                                                         "launch log ")
                                          + App::btext + QStringLiteral(".")))
                << lines[9].toStdString();
        } else {
            EXPECT_TRUE(lines[9].endsWith(QStringLiteral(" The steps are listed in ")
                                          + data.file(kLog) + QStringLiteral(".")))
                << lines[9].toStdString();
            // The log is kept, its last line the failure with its statement.
            ASSERT_TRUE(data.exists(kLog));
            const QStringList logLines = log().split(QChar(u'\r'), Qt::SkipEmptyParts);
            ASSERT_FALSE(logLines.isEmpty());
            EXPECT_TRUE(logLines.last().startsWith(QStringLiteral("The start-up stopped at the journal row: "
                                                                  "database error 13: INSERT INTO \"Equity\"")))
                << log().toStdString();
            EXPECT_TRUE(logLines.last().endsWith(QStringLiteral(": database or disk is full"))) << log().toStdString();
        }

        // The quit saves nothing; the database is as it was, still without
        // the row.
        w->close();
        EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), before);
    }
}

TEST_F(StartupTest, QuitAfterAGoodStartSavesTheBackupAndClosesTheDatabase)
{
    ASSERT_TRUE(App::Event_Open());
    mainWindow *w = mainWindow::instance();
    w->show();
    ASSERT_TRUE(globalStuff::mDb);

    EXPECT_TRUE(App::_FileQuit_Action());
    EXPECT_TRUE(globalStuff::realClose);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(data.exists(QStringLiteral("charts backup.xml")));
    EXPECT_FALSE(globalStuff::mDb);
    EXPECT_EQ(App::exitStatus(), 0);
}

// What a restore killed part-way leaves beside the database goes at the next
// start, before the database is opened: also when the database then fails
// to open.
TEST_F(StartupTest, AStartRemovesTheFileOfAKilledRestoreAndItsJournal)
{
    const QString leftovers[] = {QStringLiteral("charts.vdb.restoring"),
                                 QStringLiteral("charts.vdb.restoring-journal")};
    for (bool goodDatabase : {true, false}) {
        SCOPED_TRACE(goodDatabase ? "good database" : "damaged database");
        resetProgramState();
        data.clear();
        if (!goodDatabase)
            data.write(QStringLiteral("charts.vdb"), "this is not a database file");
        for (const QString &name : leftovers)
            data.write(name, "part of a restored database");

        EXPECT_EQ(App::Event_Open(), goodDatabase);
        for (const QString &name : leftovers)
            EXPECT_FALSE(data.exists(name)) << name.toStdString();
        EXPECT_EQ(bool(globalStuff::mDb), goodDatabase);
    }
}

// The stored settings a second start reads: the captions switch and the
// history days.
struct StoredSettings {
    const char *sizeTokens;
    bool captionsShown;
    int retrvdays;
};

TEST_F(StartupTest, StoredSettingsGiveCaptionsAndHistoryDays)
{
    const StoredSettings cases[] = {
        {"5 0 1 5 2 1 0", true, 30},
        {"5 0 0 5 2 1 0", false, 30},
        {"5 0 1 0 2 1 0", true, 5},
    };
    for (const StoredSettings &c : cases) {
        SCOPED_TRACE(c.sizeTokens);
        resetProgramState();
        data.clear();
        ASSERT_TRUE(App::Event_Open());
        globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set SizeDB = ?"),
                                     {QString::fromLatin1(c.sizeTokens)});
        resetProgramState();

        ASSERT_TRUE(App::Event_Open());
        EXPECT_FALSE(globalStuff::newbase);
        EXPECT_EQ(globalStuff::retrvdays, c.retrvdays);
        EXPECT_EQ(globalStuff::settimeperiod, globalStuff::autotime);
        mainWindow *w = mainWindow::instance();
        EXPECT_EQ(menus::sCaption()->text(), c.captionsShown ? QStringLiteral("Hide Icon Captions")
                                                       : QStringLiteral("Show Icon Captions"));
        const QStringList shown{QStringLiteral("Edit"),   QStringLiteral("Clear"),
                                QStringLiteral("Save"),   QStringLiteral("Remove"),
                                QStringLiteral("Fetch"),  QStringLiteral("Close")};
        const QAction *items[] = {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3,
                                  w->TBmain1->TI4, w->TBmain1->TI5, w->TBmain1->TI7};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(TBmain::Caption(items[i]), c.captionsShown ? shown[i] : QString());
        EXPECT_EQ(w->searchField->Caption(),
                  c.captionsShown ? QStringLiteral("Search") : QString());
        EXPECT_EQ(TBmain::Caption(w->TBmain1->TI6), QStringLiteral("Untitled"));
    }
}

TEST(AppFlagsTest, FlagWordIsItsDecimalText)
{
    const std::pair<int, const char *> cases[] = {{-1, "-1"}, {0, "0"}, {2, "2"}, {65538, "65538"}};
    for (const auto &[flags, text] : cases)
        EXPECT_EQ(App::Flags(flags), QString::fromLatin1(text));
}

} // namespace

namespace {

// The quit stores the window's place unless the stored place is "0 0"
// (the window is then placed anew at every start).
TEST_F(StartupTest, QuitStoresTheWindowPositionUnlessItIsHeldAtZero)
{
    for (const char *stored : {"0 0", "10 20"}) {
        SCOPED_TRACE(stored);
        resetProgramState();
        data.clear();
        ASSERT_TRUE(App::Event_Open());
        globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"),
                                     {QString::fromLatin1(stored)});
        mainWindow *w = mainWindow::instance();
        w->show();
        w->move(40, 30);
        const QRect at = w->geometry();
        App::_FileQuit_Action();

        MyDB db;
        db.Open(data.file(QStringLiteral("charts.vdb")));
        auto rs = db.SqlSelect(QStringLiteral("select * from Choices"));
        ASSERT_TRUE(rs->FirstRecord());
        const QString expected = QString::fromLatin1(stored) == QStringLiteral("0 0")
            ? QStringLiteral("0 0")
            : QStringLiteral("%1 %2").arg(at.top()).arg(at.left());
        EXPECT_EQ(rs->field(QStringLiteral("PositionDB")).trimmed(), expected);
        db.Close();
    }
}

} // namespace
