// The start's look at the main database file: a main file lost beside its
// backup (gone, or without tables) comes back from the backup; one that
// cannot be used, or that another program holds, ends the start with the
// cause and the road.

#include "StartupDatabaseFixture.h"

namespace {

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

// A main file the start cannot use: cut short, unreadable, read-only, a
// folder, damaged where its schema lists no tables (a file that holds
// nothing is one of 0 bytes or one that passes its check), or no
// Brackwell database at all. The start ends before it does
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
        {"a schema page that lists no tables",
         [](const QString &path) {
             // The schema's leaf page (after the file header) without cells,
             // its cell area all free; the tables' own pages still hold
             // their rows.
             const int pageSize = damaged::pageSizeOf(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(100));
             ASSERT_EQ(file.read(1), QByteArray("\x0d", 1)) << "the schema is no single leaf page";
             ASSERT_TRUE(file.seek(103));
             const char header[] = {0, 0, char(pageSize >> 8), char(pageSize & 0xff), 0};
             ASSERT_EQ(file.write(header, 5), 5);
         },
         {}, "\"charts.vdb\" fails its check: Page 2 is never used, and 6 more problems."},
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

} // namespace
