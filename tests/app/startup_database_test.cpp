// Database errors anywhere in the start, the opening of the main window's
// controls included: a damaged page of the main database, and an old file
// whose upgrade cannot be written or that fails its check. Every one ends
// in the start's own report (the "Fatal Error" box naming the step, the
// launch log kept, every file as it was) or in a normal start; none
// escapes the start.

#include "StartupDatabaseFixture.h"

namespace {

using namespace damaged;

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
