// A main file lost beside a backup that the start cannot rebuild it from
// (cut short, a broken tag, a field of another kind or a wider one, not a
// dump of the main database, a disk without room for the rebuilt file):
// the start ends with a box that names what was lost, the backup and the
// rebuild's own reason, and writes nothing, so that the quit never writes
// an empty database's backup over it. A backup of the previous schema is
// rebuilt from whole. A main file that is a link is used as the file it
// leads to, and one that leads nowhere is kept.

#include "StartupDatabaseFixture.h"
#include "support/PreviousSchema.h"
#include "store/industries.h"
#include "windows/SampleWindow.h"

namespace {

// The backup's text after its byte-order mark, changed, written back.
void editBackup(const TempDataFolder &data, const std::function<void(QString &)> &edit)
{
    const QByteArray bytes = data.read(kBackup);
    ASSERT_GT(bytes.size(), 2);
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), bytes.size() / 2 - 1);
    const QString before = text;
    edit(text);
    ASSERT_NE(text, before) << "the edit changed nothing";
    ASSERT_TRUE(data.write(kBackup, QByteArray("\xff\xfe", 2)
                                        + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)));
}

struct LostMainTest : HomeTest {
    // The backup dated as makeHome dates it, after a test changed it.
    void dateBackup()
    {
        QFile backup(data.file(kBackup));
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        ASSERT_TRUE(backup.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(9, 30)), QFileDevice::FileModificationTime));
    }
    // The data folder's files, links and folders by name.
    QStringList folder() const
    {
        return QDir(data.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    // The size of a main file as the program creates it empty.
    static qint64 emptyMainSize()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(kMain);
        {
            MyDB db;
            db.Create(path, kSchemaVersion);
            db.Close();
        }
        return QFileInfo(path).size();
    }
};

// Each backup the rebuild refuses, beside a main file gone or of 0 bytes:
// the start ends with the box, the backup byte for byte as it was, no
// main file made, the quit writes nothing either. The road the box gives
// (the backup moved out of the data folder) starts an empty database; on
// the full disk, the start with room rebuilds from the backup.
TEST_F(LostMainTest, AMissingMainFileBesideABackupThatCannotBeRebuiltKeepsTheBackup)
{
    const QString missing = QStringLiteral("\"charts.vdb\" was missing from the data folder (%1).");
    const struct {
        const char *name;
        std::function<void(LostMainTest &)> spoil;
        bool emptyMain;
        // A part of the rebuild's reason.
        QString reason;
        bool fullDisk;
    } cases[] = {
        {"cut at 2/3",
         [](LostMainTest &t) {
             const QByteArray whole = t.data.read(kBackup);
             ASSERT_TRUE(t.data.write(kBackup, whole.left(whole.size() * 2 / 3 / 2 * 2)));
         },
         false, QStringLiteral("charts backup.xml is not a readable dump (line "), false},
        {"cut, beside a main file of 0 bytes",
         [](LostMainTest &t) {
             const QByteArray whole = t.data.read(kBackup);
             ASSERT_TRUE(t.data.write(kBackup, whole.left(whole.size() * 2 / 3 / 2 * 2)));
         },
         true, QStringLiteral("charts backup.xml is not a readable dump (line "), false},
        {"one broken tag",
         [](LostMainTest &t) {
             editBackup(t.data, [](QString &text) {
                 const qsizetype at = text.indexOf(QStringLiteral("</R>"), text.size() / 2);
                 text.replace(at, 4, QStringLiteral("</Q>"));
             });
         },
         false, QStringLiteral("charts backup.xml is not a readable dump (line "), false},
        {"a field of another kind",
         [](LostMainTest &t) {
             editBackup(t.data, [](QString &text) {
                 text.replace(QStringLiteral("Name=\"NoteDB\" Kind=\"Text\""),
                              QStringLiteral("Name=\"NoteDB\" Kind=\"Short\""));
             });
         },
         false, QStringLiteral("the field NoteDB of table Equity is of kind Text, the dump describes Short."), false},
        {"a wider field",
         [](LostMainTest &t) {
             editBackup(t.data, [](QString &text) {
                 text.replace(QStringLiteral("Name=\"PerfDB\" Kind=\"String\" Length=\"16\""),
                              QStringLiteral("Name=\"PerfDB\" Kind=\"String\" Length=\"20\""));
             });
         },
         false, QStringLiteral("the field PerfDB of table Equity holds 16 characters, the dump describes 20."), false},
        {"notes, not a dump",
         [](LostMainTest &t) {
             ASSERT_TRUE(t.data.write(kBackup, QByteArray("These are my notes, not a backup.\n").repeated(20)));
         },
         true, QStringLiteral("The file \"charts backup.xml\" is not a backup of the Brackwell database."), false},
        {"the dump of another file",
         [](LostMainTest &t) {
             const char16_t root[] = u"<DatabaseDesc Name=\"charts archive.vdb\">";
             ASSERT_TRUE(t.data.write(kBackup, QByteArray("\xff\xfe", 2)
                                                   + QByteArray(reinterpret_cast<const char *>(root), 2 * 40)));
         },
         false, QStringLiteral("The file \"charts backup.xml\" is not a backup of the Brackwell database."), false},
        {"room for an empty file but not the rebuilt one",
         [](LostMainTest &t) {
             // Enough months that the rebuilt file outgrows an empty one.
             {
                 damaged::Sqlite file(t.data.file(kMain));
                 damaged::exec(file.db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                        "insert into Price (MonthDB, YearDB, DayStringDB, priceIDDB) select "
                                        "1, 1700 + i, printf('%0480d', i), '20070311.093000' from n");
             }
             plat::db::Database db;
             db.Open(t.data.file(kMain));
             db.Dump(t.data.file(kBackup));
             db.Close();
         },
         false, QStringLiteral("Disk I/O error."), true},
    };
    const qint64 room = emptyMainSize();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeHome();
        c.spoil(*this);
        dateBackup();
        ASSERT_TRUE(QFile::remove(data.file(kMain)));
        if (c.emptyMain)
            ASSERT_TRUE(data.write(kMain, {}));
        const QByteArray backup = data.read(kBackup);

        {
            std::optional<FullDisk> full;
            if (c.fullDisk)
                full.emplace(rlim_t(room));
            EXPECT_FALSE(start());
        }
        const QString what = expectFatalBox();
        const QString lost =
            c.emptyMain ? QStringLiteral("\"charts.vdb\" in the data folder (%1) was empty.") : missing;
        const QString head = QStringLiteral("The start-up stopped at the main database file: ")
            + lost.arg(plat::DataFolder())
            + QStringLiteral(" It cannot be rebuilt from the backup \"charts backup.xml\" of ") + date
            + QStringLiteral(": ");
        const QString tail = QStringLiteral(" The backup is kept as it was. Move it out of the data folder (%1) and "
                                            "start Brackwell again for an empty database.")
                                 .arg(plat::DataFolder());
        EXPECT_TRUE(what.startsWith(head)) << what.toStdString();
        EXPECT_TRUE(what.endsWith(tail)) << what.toStdString();
        EXPECT_TRUE(what.contains(c.reason)) << what.toStdString();
        EXPECT_FALSE(globalStuff::mDb);
        EXPECT_EQ(folder(), QStringList({kBackup, kLog}));
        EXPECT_EQ(data.read(kBackup), backup);

        EXPECT_EQ(quit(), 1);
        EXPECT_EQ(folder(), QStringList({kBackup, kLog}));
        EXPECT_EQ(data.read(kBackup), backup);

        resetProgramState();
        messages.clear();
        if (c.fullDisk) {
            // With room, the next start rebuilds: the failed rebuild left
            // nothing in the way.
            ASSERT_TRUE(start());
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().contains(
                QStringLiteral("It was rebuilt from the backup \"charts backup.xml\" of ") + date))
                << messages.last().toStdString();
            EXPECT_EQ(rowsOf(data.file(kMain)), rowsOfBackup());
            EXPECT_EQ(rowsOf(data.file(kMain)).second, kEquities * kMonths + 300);
            continue;
        }
        // The road: the backup moved out of the data folder.
        QTemporaryDir keep(QFileInfo(data.path()).path() + QStringLiteral("/kept-XXXXXX"));
        ASSERT_TRUE(QFile::rename(data.file(kBackup), QDir(keep.path()).filePath(kBackup)));
        ASSERT_TRUE(start());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_TRUE(SampleWindow::exists()) << "no sample offer";
        EXPECT_EQ(rowsOf(data.file(kMain)), newRows());
        QFile moved(QDir(keep.path()).filePath(kBackup));
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), backup);
        ForgetSampleOffer();
    }
}

// A main file that is no database beside a file under the backup's name
// that is no backup: the box's road moves both out of the data folder, as
// the start that finds the main file gone keeps the other one. Taken, it
// starts an empty database, and both files are found again whole.
TEST_F(LostMainTest, ADamagedMainFileBesideAFileThatIsNoBackupNamesTheRoadForBoth)
{
    data.clear();
    const QByteArray main = QByteArray("These are my notes, not a database.\n").repeated(200);
    const QByteArray notes = QByteArray("These are my notes, not a backup.\n").repeated(20);
    ASSERT_TRUE(data.write(kMain, main));
    ASSERT_TRUE(data.write(kBackup, notes));

    EXPECT_FALSE(start());
    EXPECT_EQ(expectFatalBox().toStdString(),
              QStringLiteral("The start-up stopped at the main database file: \"charts.vdb\" fails its check: file is "
                             "not a database. It is kept as it was. There is no readable backup \"charts backup.xml\" "
                             "to rebuild it from: with \"charts.vdb\" and \"charts backup.xml\" moved out of the data "
                             "folder (%1), Brackwell starts with an empty database.")
                  .arg(plat::DataFolder())
                  .toStdString());
    EXPECT_EQ(quit(), 1);
    EXPECT_EQ(data.read(kMain), main);
    EXPECT_EQ(data.read(kBackup), notes);

    QTemporaryDir keep(QFileInfo(data.path()).path() + QStringLiteral("/kept-XXXXXX"));
    for (const QString &name : {kMain, kBackup})
        ASSERT_TRUE(QFile::rename(data.file(name), QDir(keep.path()).filePath(name)));
    resetProgramState();
    messages.clear();
    ASSERT_TRUE(start());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_TRUE(SampleWindow::exists()) << "no sample offer";
    EXPECT_EQ(rowsOf(data.file(kMain)), newRows());
    for (const auto &[name, bytes] : {std::pair{kMain, main}, std::pair{kBackup, notes}}) {
        QFile moved(QDir(keep.path()).filePath(name));
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), bytes);
    }
    ForgetSampleOffer();
}

// A backup as the program wrote it before the version 5 upgrade, beside a
// lost main file: rebuilt from whole, each value at its full length in the
// longer fields, the notes as texts, and the sectors the upgrade gives.
TEST_F(LostMainTest, ABackupOfThePreviousSchemaRebuildsTheMainFileWhole)
{
    data.clear();
    previous::mainDump(data.file(kBackup));
    dateBackup();
    const QByteArray backup = data.read(kBackup);

    ASSERT_TRUE(start());
    EXPECT_FALSE(SampleWindow::exists()) << "the sample offer";
    EXPECT_EQ(messages.texts(),
              QStringList({plat::MessageText(
                  QStringLiteral("The Database Was Rebuilt"),
                  {QStringLiteral("\"charts.vdb\" was missing from the data folder (%1).").arg(plat::DataFolder()),
                   QStringLiteral("It was rebuilt from the backup \"charts backup.xml\" of %1; what was "
                                  "changed after that backup is not in it.")
                       .arg(date)})}));
    EXPECT_EQ(data.read(kBackup), backup);
    {
        damaged::Sqlite file(data.file(kMain));
        EXPECT_EQ(damaged::firstValue(file.db, "select NoteDB from Equity where DescriptDB = 'ABX-T - Barrick Gold'"),
                  previous::note());
        EXPECT_EQ(damaged::firstValue(file.db, "select PerfDB || '|' || TargDB from Equity where NoteDB <> ''"),
                  previous::kPerf + QStringLiteral("|") + previous::kTarg);
        EXPECT_EQ(damaged::firstValue(file.db, "select HolidayDB || '|' || SizeDB from Choices"),
                  previous::kHoliday + QStringLiteral("|") + previous::kSize);
        EXPECT_EQ(damaged::firstValue(file.db, "select count(*) from Price"), QStringLiteral("2"));
        globalStuff::LoadIndustries();
        EXPECT_EQ(damaged::firstValue(file.db, "select count(*) from Industry").toInt(),
                  globalStuff::IndustryDict.Count() - 1);
        EXPECT_EQ(damaged::firstValue(file.db, "pragma user_version"), QString::number(kSchemaVersion));
    }
    EXPECT_NO_THROW(globalStuff::mDb->RequireSound(MyDB()));
    EXPECT_EQ(quit(), 0);
}

// A main file that is a link: to a sound file (on another drive) it is
// used as that file, and stays a link; to a file that is not there (the
// drive not mounted) the start ends naming the link and its target, and
// writes nothing. The box's road then rebuilds from the backup.
TEST_F(LostMainTest, AMainFileThatIsALinkIsUsedAsItsFileAndKeptWhereItLeadsNowhere)
{
    makeHome();
    QTemporaryDir drive(QFileInfo(data.path()).path() + QStringLiteral("/drive-XXXXXX"));
    ASSERT_TRUE(drive.isValid());
    const QString target = QDir(drive.path()).filePath(kMain);
    ASSERT_TRUE(QFile::rename(data.file(kMain), target));
    ASSERT_TRUE(QFile::link(target, data.file(kMain)));

    ASSERT_TRUE(start());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(rowsOf(data.file(kMain)), homeRows());
    EXPECT_EQ(quit(), 0);
    EXPECT_EQ(QFileInfo(data.file(kMain)).symLinkTarget(), target);
    EXPECT_EQ(rowsOf(target), homeRows());

    // The drive unmounted: its folder is not there.
    const QString unmounted = drive.path() + QStringLiteral("-unmounted");
    ASSERT_TRUE(QDir().rename(drive.path(), unmounted));
    dateBackup();
    const QByteArray kept = data.read(kBackup);
    resetProgramState();
    messages.clear();
    EXPECT_FALSE(start());
    EXPECT_EQ(expectFatalBox().toStdString(),
              ("The start-up stopped at the main database file: \"charts.vdb\" cannot be used: it is a link to \""
               + target + QStringLiteral("\", which is not there. It is kept as it was. ") + road())
                  .toStdString());
    EXPECT_EQ(QFileInfo(data.file(kMain)).symLinkTarget(), target);
    EXPECT_EQ(folder(), QStringList({kBackup, kMain, kLog}));
    EXPECT_FALSE(QFileInfo::exists(drive.path()));
    ASSERT_TRUE(QDir().rename(unmounted, drive.path()));
    EXPECT_EQ(rowsOf(target), homeRows());
    ASSERT_TRUE(QDir().rename(drive.path(), unmounted));
    EXPECT_EQ(data.read(kBackup), kept);

    quitKeepingThenTakeTheRoad(QByteArray(), kept);
    ASSERT_TRUE(QDir().rename(unmounted, drive.path()));
}

} // namespace
