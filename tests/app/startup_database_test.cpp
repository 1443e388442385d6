// Database errors anywhere in the start, the opening of the main window's
// controls included: a damaged page of the main database, and an old file
// whose upgrade cannot be written. Every one ends in the start's own report
// (the "Fatal Error" box naming the step, the launch log kept, every file as
// it was) or in a normal start; none escapes the start. A main file lost
// beside its backup (gone, or without tables) comes back from the backup;
// one that cannot be used ends the start with the road to the backup.

#include "AppFixture.h"
#include "app/Reachability.h"
#include "platform/system/Settings.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/ModesBindRoot.h"
#include "support/SampleOffer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>

namespace {

using namespace damaged;

const QString kLog = QStringLiteral("launch messages.txt");
const QString kMain = QStringLiteral("charts.vdb");
const QString kBackup = QStringLiteral("charts backup.xml");

struct StartupDatabaseTest : AppFixture {
    QString log() const { return QString::fromUtf8(data.read(kLog)); }

    // A main database as a full start leaves it, with an equity, its prices
    // and a note, and a sector of the user's, so that every tree holds rows.
    void makeMainDatabase()
    {
        ASSERT_TRUE(App::Event_Open());
        mainWindow::instance()->show();
        ASSERT_FALSE(App::fatal());
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
            {QStringLiteral("ABX-T - Barrick Gold"), QStringLiteral("20070315.093000"),
             QStringLiteral("bought on the dip")});
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Price (MonthDB, YearDB, priceIDDB) values (3, 2007, ?)"),
            {QStringLiteral("20070315.093000")});
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Descript, Letter) values (?, ?)"),
                                     {QStringLiteral("Gold Mining"), QStringLiteral("a")});
        resetProgramState();
        messages.clear();
    }

    // The start as the program runs it: the application's part, then the
    // main window's opening. Whether it got through.
    bool start()
    {
        if (!App::Event_Open())
            return false;
        mainWindow::instance()->show();
        return !App::fatal();
    }

    // A failed start: one "Fatal Error" box that names the step and the
    // reason, the launch log kept and ending with the same, the window
    // hidden. The box's last line.
    QString expectFatalBox()
    {
        EXPECT_TRUE(App::fatal());
        EXPECT_FALSE(mainWindow::instance()->isVisible());
        EXPECT_EQ(messages.texts().size(), 1);
        if (messages.texts().isEmpty())
            return {};
        const QStringList lines = messages.last().split(QChar(u'\r'));
        EXPECT_EQ(lines.size(), 10);
        if (lines.size() != 10)
            return {};
        EXPECT_EQ(lines[1], QStringLiteral("Fatal Error"));
        EXPECT_TRUE(lines[9].startsWith(QStringLiteral("The start-up stopped at ")))
            << lines[9].toStdString();
        EXPECT_TRUE(lines[9].endsWith(QStringLiteral(" The steps are listed in ") + data.file(kLog)
                                      + QStringLiteral(".")))
            << lines[9].toStdString();
        const QString what = lines[9].left(lines[9].indexOf(QStringLiteral(" The steps")));
        // The log's last line names the same step; it keeps the whole
        // error (an engine's statement with it), the box its reason.
        const QStringList logLines = log().split(QChar(u'\r'), Qt::SkipEmptyParts);
        const QString step = what.left(what.indexOf(QStringLiteral(": ")) + 2);
        EXPECT_TRUE(!logLines.isEmpty() && logLines.last().startsWith(step)) << log().toStdString();
        return what;
    }
};

// A damaged page in each tree (table or index) of the main database. A tree
// the start reads ends it with the box, naming the step; one it does not
// read lets it start (the damage is met by the command that reads it, under
// the error report of the running program).
TEST_F(StartupDatabaseTest, ADamagedPageInAnyTreeOfTheMainDatabaseEndsInTheBoxOrAStart)
{
    makeMainDatabase();
    const QString path = data.file(kMain);
    const QByteArray good = data.read(kMain);
    const int pageSize = pageSizeOf(path);
    const auto trees = treesOf(path);

    // What each damaged tree does to the start: the step that stops it, or
    // none where the start reads nothing of it and gets through.
    const std::map<QString, QString> stops = {
        {QStringLiteral("Equity"), QStringLiteral("the equity list")},
        {QStringLiteral("Equity_DescriptDB_idx"), QString()},
        {QStringLiteral("Price"), QString()},
        {QStringLiteral("Price_priceIDDB_idx"), QString()},
        {QStringLiteral("Choices"), QStringLiteral("the preferences")},
        {QStringLiteral("Industry"), QStringLiteral("the main window's controls")},
        {QStringLiteral("Industry_Letter_idx"), QStringLiteral("the main window's controls")},
    };
    ASSERT_EQ(trees.size(), qsizetype(stops.size()));
    for (const auto &[tree, root] : trees) {
        SCOPED_TRACE(tree.toStdString());
        resetProgramState();
        messages.clear();
        data.clear();
        data.write(kMain, good);
        damagePage(path, root, pageSize);
        const QByteArray damaged = data.read(kMain);

        const bool started = start();
        QString stopped;
        if (!started) {
            const QString what = expectFatalBox();
            stopped = what.mid(int(qstrlen("The start-up stopped at ")));
            stopped = stopped.left(stopped.indexOf(QStringLiteral(": ")));
            EXPECT_TRUE(what.contains(QStringLiteral("database disk image is malformed")))
                << what.toStdString();
            EXPECT_FALSE(what.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << what.toStdString();
            EXPECT_TRUE(log().contains(QStringLiteral(": database error 11: SELECT "))) << log().toStdString();
            mainWindow::instance()->close();
            EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
            EXPECT_EQ(data.read(kMain), damaged);
        } else {
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_FALSE(data.exists(kLog));
        }
        const auto known = stops.find(tree);
        ASSERT_NE(known, stops.end()) << "a tree the test does not know";
        EXPECT_EQ(stopped.toStdString(), known->second.toStdString());
    }
}

// A data folder whose files take no change, as a read-only file is to
// anyone but root (and the tests may run as root, whom no file mode
// stops): every connection opened while it lives refuses to write, with
// the engine's own error for a read-only file.
struct ReadOnlyFiles {
    static int refuseWrites(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        return sqlite3_exec(db, "pragma query_only = 1", nullptr, nullptr, nullptr);
    }
    ReadOnlyFiles() { EXPECT_EQ(sqlite3_auto_extension(entry()), SQLITE_OK); }
    ~ReadOnlyFiles() { sqlite3_cancel_auto_extension(entry()); }
    // SQLite takes every entry point as a plain function pointer.
    static void (*entry())() { return reinterpret_cast<void (*)()>(&refuseWrites); }
};

// A main file of the previous schema (no Industry table) whose upgrade
// cannot be written: on a full disk, or as a read-only file. The start ends
// at the upgrade with the engine's reason as a sentence of its own, without
// the statement, and what helps; the log says the upgrade failed and keeps
// the whole error, and the file is left as it was; with the cause gone the
// next start upgrades it and gets through.
TEST_F(StartupDatabaseTest, AnOldMainFileWhoseUpgradeCannotBeWrittenEndsAtTheUpgrade)
{
    const struct {
        const char *name;
        std::function<bool(StartupDatabaseTest &, const QString &)> start;
        const char *reason;
        const char *sentence;
    } cases[] = {
        {"a full disk",
         [](StartupDatabaseTest &t, const QString &path) {
             // Not a page more: neither the rollback journal nor a new page
             // of the file can be written (the launch log's few lines can).
             FullDisk full(rlim_t(pageSizeOf(path)));
             return t.start();
         },
         "disk I/O error", "Disk I/O error."},
        {"a read-only file",
         [](StartupDatabaseTest &t, const QString &) {
             ReadOnlyFiles readOnly;
             return t.start();
         },
         "attempt to write a readonly database", "Attempt to write a readonly database."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        messages.clear();
        data.clear();
        makeMainDatabase();
        const QString path = data.file(kMain);
        {
            Sqlite file(path);
            exec(file.db, "drop table Industry");
            exec(file.db, "pragma user_version = 4");
        }
        const QByteArray old = data.read(kMain);

        EXPECT_FALSE(c.start(*this, path));
        const QString what = expectFatalBox();
        EXPECT_EQ(what.toStdString(),
                  "The start-up stopped at the upgrade of the main database: the changes to \"charts.vdb\" "
                  "could not be made. " + std::string(c.sentence)
                      + " The file is kept as it was; with room on the disk and a file that can be written, "
                        "the next start upgrades it.");
        // The log keeps the engine's whole error, the statement with it.
        const QString text = log();
        const QString failed = QStringLiteral("\rtmpDB Database opened: schema# 4\rDatabase update failed\r");
        const qsizetype at = text.indexOf(failed);
        ASSERT_GE(at, 0) << text.toStdString();
        const QString detail = text.mid(at + failed.size()).section(QChar(u'\r'), 0, 0);
        EXPECT_TRUE(detail.startsWith(QStringLiteral("database error "))) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(QStringLiteral(": ") + QLatin1String(c.reason))) << detail.toStdString();
        EXPECT_FALSE(detail.section(QStringLiteral(": "), 1, -2).isEmpty())
            << "no statement in " << detail.toStdString();
        EXPECT_TRUE(text.contains(detail + QStringLiteral("\rThe start-up stopped at "))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Database updated"))) << text.toStdString();
        // Nothing after the upgrade ran: the main database was never opened.
        EXPECT_FALSE(text.contains(QStringLiteral("Database being initiated"))) << text.toStdString();
        EXPECT_FALSE(globalStuff::mDb);

        mainWindow::instance()->close();
        EXPECT_EQ(data.read(kMain), old);
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));

        resetProgramState();
        messages.clear();
        EXPECT_TRUE(start());
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

// A home of three equities with a year of months each, in an emptied data
// folder, quit once, so that its backup holds them all; the backup then dated 15 March 2024, 9:30 in
// the morning, which the boxes give in the program's words.
struct HomeTest : StartupDatabaseTest {
    static constexpr int kEquities = 3;
    static constexpr int kMonths = 12;
    const QString date = QStringLiteral("Fri, Mar 15, 2024 - 9:30am");

    void SetUp() override
    {
        StartupDatabaseTest::SetUp();
        // The sample offer would show on a first start.
        Reachability::setTestNetworkUp(true);
    }
    void TearDown() override
    {
        ForgetSampleOffer();
        Reachability::setTestNetworkUp(std::nullopt);
        StartupDatabaseTest::TearDown();
    }

    void makeHome()
    {
        resetProgramState();
        messages.clear();
        data.clear();
        ASSERT_TRUE(start());
        ForgetSampleOffer();
        for (int e = 1; e <= kEquities; ++e) {
            const QString id = QStringLiteral("2007031%1.093000").arg(e);
            globalStuff::mDb->SqlExecute(
                QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                {QStringLiteral("E%1-T - Equity number %1").arg(e), id, QStringLiteral("a note")});
            for (int month = 1; month <= kMonths; ++month)
                globalStuff::mDb->SqlExecute(
                    QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, priceIDDB) "
                                   "values (?, 2023, ?, ?)"),
                    {month, QStringLiteral("/01 12.50*120000"), id});
        }
        ASSERT_EQ(quit(), 0);
        QFile backup(data.file(kBackup));
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        ASSERT_TRUE(backup.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(9, 30)),
                                       QFileDevice::FileModificationTime));
        backup.close();
        resetProgramState();
        messages.clear();
    }

    // The quit as Ctrl+Q asks it; the program's exit status.
    int quit()
    {
        globalStuff::realClose = true;
        mainWindow *w = mainWindow::instance();
        w->close();
        return w->closeStatus;
    }

    // The equities and the months of a database file.
    static std::pair<int, int> rowsOf(const QString &path)
    {
        damaged::Sqlite file(path);
        return {damaged::firstValue(file.db, "select count(*) from Equity").toInt(),
                damaged::firstValue(file.db, "select count(*) from Price").toInt()};
    }
    // The same of the backup, loaded into a file of its own.
    std::pair<int, int> rowsOfBackup() const
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("loaded.vdb"));
        {
            plat::db::Database loaded;
            loaded.Create(path);
            loaded.LoadDump(data.file(kBackup));
            loaded.Close();
        }
        return rowsOf(path);
    }

    // The home's rows: its equities with the journal's row, and their
    // months.
    static std::pair<int, int> homeRows() { return {1 + kEquities, kEquities * kMonths}; }
    // Those of a first start: the journal's row alone.
    static std::pair<int, int> newRows() { return {1, 0}; }

    // The main file, or what stands in its place, moved out of the data
    // folder (to a folder beside it, on the same file system).
    void moveAway()
    {
        away = std::make_unique<QTemporaryDir>(QFileInfo(data.path()).path() + QStringLiteral("/away-XXXXXX"));
        ASSERT_TRUE(away->isValid());
        ASSERT_TRUE(QDir().rename(data.file(kMain), QDir(away->path()).filePath(kMain)));
    }
    std::unique_ptr<QTemporaryDir> away;

    // After a start that refused the main file: the quit keeps every file
    // as it was (main is what stands in the main file's place, backup the
    // backup's bytes, empty when there is none). Then the road the box
    // named: the file moved away, the next start rebuilds it from the
    // backup, or, without one, is a first start.
    void quitKeepingThenTakeTheRoad(const QByteArray &main, const QByteArray &backup)
    {
        EXPECT_EQ(quit(), 1);
        EXPECT_EQ(data.read(kMain), main);
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        EXPECT_EQ(data.read(kBackup), backup);

        moveAway();
        resetProgramState();
        messages.clear();
        ASSERT_TRUE(start());
        if (!backup.isEmpty()) {
            EXPECT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().contains(
                QStringLiteral("It was rebuilt from the backup \"charts backup.xml\" of ") + date))
                << messages.last().toStdString();
            EXPECT_EQ(rowsOf(data.file(kMain)), homeRows());
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
            EXPECT_TRUE(SampleWindow::exists()) << "no sample offer";
            EXPECT_EQ(rowsOf(data.file(kMain)), newRows());
        }
    }

    // What helps with a main file the start cannot use: the road to its
    // backup.
    QString road() const
    {
        return QStringLiteral("Move \"charts.vdb\" out of the data folder (%1) and start Brackwell again: it is "
                              "rebuilt from the backup \"charts backup.xml\" of %2.")
            .arg(plat::DataFolder(), date);
    }
};

// A main file gone from the data folder, or one without tables, beside a
// good backup: the start rebuilds it from the backup and says so, naming
// the backup and its date; it offers no sample, and the quit writes the
// backup anew with every row.
TEST_F(HomeTest, AMainFileGoneOrEmptyIsRebuiltFromItsBackup)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> lose;
        const char *said;
    } cases[] = {
        {"moved out of the data folder", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); },
         "\"charts.vdb\" was missing from the data folder (%1)."},
        {"0 bytes",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.resize(0));
         },
         "\"charts.vdb\" in the data folder (%1) was empty."},
        {"a database without tables",
         [](const QString &path) {
             ASSERT_TRUE(QFile::remove(path));
             damaged::Sqlite file(path);
             damaged::exec(file.db, "create table Gone (a); drop table Gone");
         },
         "\"charts.vdb\" in the data folder (%1) was empty."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeHome();
        const QByteArray backup = data.read(kBackup);
        c.lose(data.file(kMain));

        ASSERT_TRUE(start());
        EXPECT_FALSE(globalStuff::newbase);
        EXPECT_FALSE(SampleWindow::exists()) << "the sample offer";
        EXPECT_EQ(messages.texts(),
                  QStringList({plat::MessageText(
                      QStringLiteral("The Database Was Rebuilt"),
                      {QString::fromUtf8(c.said).arg(plat::DataFolder()),
                       QStringLiteral("It was rebuilt from the backup \"charts backup.xml\" of %1; what was "
                                      "changed after that backup is not in it.")
                           .arg(date)})}));
        EXPECT_EQ(rowsOf(data.file(kMain)), homeRows());
        EXPECT_EQ(data.read(kBackup), backup);

        messages.clear();
        EXPECT_EQ(quit(), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(rowsOfBackup(), homeRows());
    }
}

// A main file gone or empty beside a backup that is not a readable dump of
// the main database: the backup is left as it was and the start is a first
// start, sample offer and all.
TEST_F(HomeTest, BesideABackupThatCannotBeReadAMissingMainFileStartsEmpty)
{
    const struct {
        const char *name;
        bool emptyFile;
        QByteArray backup;
    } cases[] = {
        {"no dump", false, QByteArray("These are my notes, not a backup.\n").repeated(20)},
        {"no dump, 0 bytes", true, QByteArray("These are my notes, not a backup.\n").repeated(20)},
        {"the dump of another file", false,
         QByteArray("\xff\xfe") + QByteArray::fromRawData(reinterpret_cast<const char *>(
                                                               u"<DatabaseDesc Name=\"charts archive.vdb\">"),
                                                           2 * 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        messages.clear();
        data.clear();
        ASSERT_TRUE(data.write(kBackup, c.backup));
        if (c.emptyFile) {
            ASSERT_TRUE(data.write(kMain, {}));
        }

        ASSERT_TRUE(start());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_TRUE(globalStuff::newbase);
        EXPECT_TRUE(SampleWindow::exists()) << "no sample offer";
        EXPECT_EQ(rowsOf(data.file(kMain)), newRows());
        EXPECT_EQ(data.read(kBackup), c.backup);
        ForgetSampleOffer();
    }
}

// A main file the start cannot use: cut short, unreadable, read-only, a
// folder, or no Brackwell database at all. The start ends before it does
// anything, with a box that says the cause and names the backup and the
// road to it; every file stays as it was, and so does the backup at the
// quit that follows.
TEST_F(HomeTest, AMainFileThatCannotBeUsedEndsTheStartNamingItsBackup)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> spoil;
        // The modes the file is left with, which bind the test (none: as
        // it is).
        std::optional<QFileDevice::Permissions> modes;
        const char *cause;
    } cases[] = {
        {"cut short",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         {}, "\"charts.vdb\" fails its check: database disk image is malformed."},
        {"unreadable", [](const QString &) {}, QFileDevice::WriteOwner,
         "\"charts.vdb\" cannot be used: it cannot be read (Permission denied)."},
        {"read-only", [](const QString &) {}, QFileDevice::ReadOwner,
         "\"charts.vdb\" cannot be used: it is read-only."},
        {"a folder",
         [](const QString &path) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkdir(path));
         },
         {}, "\"charts.vdb\" cannot be used: it is a folder."},
        {"not a database",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray("These are my notes, not a database.\n").repeated(200));
         },
         {}, "\"charts.vdb\" fails its check: file is not a database."},
        {"another program's database",
         [](const QString &path) {
             ASSERT_TRUE(QFile::remove(path));
             damaged::Sqlite file(path);
             damaged::exec(file.db, "create table songs (title varchar(80))");
         },
         {}, "\"charts.vdb\" cannot be used: it is not a Brackwell database."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeHome();
        const QString path = data.file(kMain);
        c.spoil(path);
        const QByteArray spoiled = data.read(kMain);
        const QByteArray backup = data.read(kBackup);
        bool started = false;
        {
            ModesBindRoot bound;
            if (c.modes) {
                ASSERT_TRUE(QFile::setPermissions(path, *c.modes));
                if (!(*c.modes & QFileDevice::ReadOwner) && QFile(path).open(QIODevice::ReadOnly))
                    GTEST_SKIP() << "no mode stops this process from reading a file";
                if (!(*c.modes & QFileDevice::WriteOwner) && QFile(path).open(QIODevice::ReadWrite))
                    GTEST_SKIP() << "no mode stops this process from writing a file";
            }
            started = start();
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        EXPECT_FALSE(started);
        const QString what = expectFatalBox();
        EXPECT_EQ(what.toStdString(),
                  ("The start-up stopped at the main database file: " + QString::fromUtf8(c.cause)
                   + QStringLiteral(" It is kept as it was. ") + road())
                      .toStdString());
        EXPECT_FALSE(globalStuff::mDb);

        quitKeepingThenTakeTheRoad(spoiled, backup);
    }
}

// A sound main file that another program holds (a transaction open on it
// that lets no one read): the start says so, not that the file is
// damaged, and offers no backup for a file that needs none. Every file is
// as it was, and with the other program done the next start opens it.
TEST_F(HomeTest, AMainFileAnotherProgramHoldsEndsTheStartSayingSo)
{
    makeHome();
    const QByteArray main = data.read(kMain);
    const QByteArray backup = data.read(kBackup);
    {
        damaged::Sqlite other(data.file(kMain));
        damaged::exec(other.db, "begin exclusive");
        EXPECT_FALSE(start());
        damaged::exec(other.db, "rollback");
    }
    EXPECT_EQ(expectFatalBox().toStdString(),
              "The start-up stopped at the main database file: \"charts.vdb\" is in use by another program. It "
              "is kept as it was. Try again when that program is done with it.");
    EXPECT_EQ(quit(), 1);
    EXPECT_EQ(data.read(kMain), main);
    EXPECT_EQ(data.read(kBackup), backup);

    resetProgramState();
    messages.clear();
    EXPECT_TRUE(start());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(rowsOf(data.file(kMain)), homeRows());
}

// An old main file damaged in a way SQLite reads without an error (the
// equity table's root names two of its pages): its upgrade would rebuild
// Equity from the few rows it reads and commit them. The start ends at the
// upgrade instead, with a box that says the file fails its check, why, and
// what helps: beside a backup the road to it, without one what moving the
// file away does. The file stays byte for byte as it was, and the road
// leads where the box says.
TEST_F(HomeTest, AnOldMainFileThatFailsItsCheckEndsAtTheUpgradeNamingTheRoadToItsBackup)
{
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "beside its backup" : "without a backup");
        makeHome();
        if (!withBackup) {
            ASSERT_TRUE(QFile::remove(data.file(kBackup)));
        }
        const QString path = data.file(kMain);
        {
            damaged::Sqlite file(path);
            damaged::exec(file.db, "drop table Industry");
            damaged::exec(file.db, "pragma user_version = 4");
            // Enough equities for an interior root.
            damaged::exec(file.db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                   "insert into Equity (DescriptDB, equityIDDB, NoteDB) select "
                                   "printf('E%03d - Equity number %d', i, i), printf('2008%04d.093000', i), "
                                   "printf('%0200d', i) from n");
        }
        forgetChildrenOfRoot(path, rootOf(path, QStringLiteral("Equity")), pageSizeOf(path));
        const QByteArray damagedFile = data.read(kMain);
        const QByteArray backup = data.read(kBackup);

        EXPECT_FALSE(start());
        const QString what = expectFatalBox();
        const QString step = QStringLiteral("The start-up stopped at the upgrade of the main database: ");
        EXPECT_TRUE(what.startsWith(step + QStringLiteral("\"charts.vdb\" fails its check: Fragmentation of ")))
            << what.toStdString();
        const QString helps = withBackup
            ? road()
            : QStringLiteral("There is no readable backup \"charts backup.xml\" to rebuild it from: with "
                             "\"charts.vdb\" moved out of the data folder (%1), Brackwell starts with an empty "
                             "database.")
                  .arg(plat::DataFolder());
        EXPECT_TRUE(
            what.endsWith(QStringLiteral(" more problems. It was not upgraded and is kept as it was. ") + helps))
            << what.toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("\rDatabase update failed\rFragmentation of ")))
            << log().toStdString();
        EXPECT_FALSE(globalStuff::mDb);

        quitKeepingThenTakeTheRoad(damagedFile, backup);
    }
}

} // namespace
