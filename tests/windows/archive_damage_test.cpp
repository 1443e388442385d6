// An archive that cannot be used beside its good dump "charts archive.xml",
// a missing archive, and a dump that a rebuild cannot use beside a sound
// archive, each through the archive window's opening: the way back from
// the dump is named and offered, the dump is never replaced from a file
// that fails its check, and a missing archive never becomes an empty one
// that is then dumped over its dump.

#include "ArchiveExchangeFixture.h"

#include "app/App.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/system/Timer.h"
#include "support/DamagedPages.h"
#include "support/FailingReads.h"
#include "support/FullDisk.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

using menus::archM;

// The dump's date, and how the boxes name it.
const QDateTime kDumpWritten(QDate(2008, 1, 5), QTime(9, 5));
const QString kDumpDate = QStringLiteral("Sat, Jan 5, 2008 - 9:05am");
const QString kKept = QStringLiteral(
    "No dump is written from it, and the archive and \"charts archive.xml\" are kept as they were.");
const QString kRestoreHelps = QStringLiteral(
    "Archives > \"Restore the Archive Database\" rebuilds it from \"charts archive.xml\" of Sat, Jan 5, 2008 - "
    "9:05am; what was changed after that dump is not in it.");
constexpr int kMonths = 1200;

// A start tag near the middle of the dump spoilt ("<R>" as "#R>"): the
// dump still ends as a dump ends, and its load stops at that line.
void breakTagInTheMiddle(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray tag("<\0R\0>\0", 6);
    const qsizetype at = bytes.indexOf(tag, bytes.size() / 2 & ~qsizetype(1));
    ASSERT_GT(at, 0);
    bytes[at] = '#';
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString box(const QStringList &lines)
{
    return QStringLiteral("Brackwell\rInformation\r\r") + lines.join(QChar(u'\r'));
}

class ArchiveDamageTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        App::_ApplicationAddMenuHandlers();
    }

    QString archivePath() const { return data.file(globalStuff::kArchiveDbName); }
    QByteArray dumpBytes() const { return data.read(ArchiveDump::kDumpName); }

    // 20 equities of 60 months each, in a new archive file at that schema.
    void seedMonths(int schema = kSchemaVersion)
    {
        closeWindow();
        QFile::remove(archivePath());
        QDir(data.path()).rmdir(globalStuff::kArchiveDbName);
        plat::EnsureDataFolder();
        MyADB db;
        db.Create(archivePath());
        db.setSchemaVersion(schema);
        plat::db::Database::Transaction tx(db);
        for (int e = 0; e < 20; ++e) {
            ArchivedEquity one;
            one.descript = QStringLiteral("E%1.L - Equity %1").arg(e, 2, 10, QChar(u'0'));
            one.id = QStringLiteral("201901%1.000001").arg(e, 2, 10, QChar(u'0'));
            for (int m = 0; m < 60; ++m)
                one.months.push_back({2000 + m / 12, 1 + m % 12, QStringLiteral("/01 1.00*100/02 1.25*300")});
            append(db, one);
        }
        tx.commit();
    }

    // The window's first opening dumps the sound archive; the dump is then
    // dated kDumpWritten. Its bytes.
    QByteArray dumpOnce()
    {
        QFile::remove(data.file(ArchiveDump::kDumpName));
        open();
        closeWindow();
        QFile dump(data.file(ArchiveDump::kDumpName));
        EXPECT_TRUE(dump.open(QIODevice::ReadWrite));
        EXPECT_TRUE(dump.setFileTime(kDumpWritten, QFileDevice::FileModificationTime));
        EXPECT_FALSE(dumpBytes().isEmpty());
        return dumpBytes();
    }

    static void closeWindow()
    {
        if (ArchiveWindow::exists())
            ArchiveWindow::instance()->close();
        ArchiveWindow::destroyInstance();
    }

    static qint64 months()
    {
        return globalStuff::aDb ? globalStuff::aDb->SqlSelect(QStringLiteral("select * from aPrice"))->RecordCount()
                                : -1;
    }

    // Whether the Archives menu offers the item, refreshed as for the
    // window in front.
    static bool offered(QAction *item)
    {
        EXPECT_TRUE(testsupport::showInFront(ArchiveWindow::instance(), 1000));
        EnableMenuItems();
        return item->isEnabled();
    }

    // The dump's text edited, written back in the dump's UTF-16 and dated
    // kDumpWritten again.
    void editDump(const std::function<void(QString &)> &edit)
    {
        const QByteArray bytes = dumpBytes();
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
        edit(text);
        data.write(ArchiveDump::kDumpName,
                   QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        dateDump();
    }
    void dateDump()
    {
        QFile dump(data.file(ArchiveDump::kDumpName));
        ASSERT_TRUE(dump.open(QIODevice::ReadWrite));
        ASSERT_TRUE(dump.setFileTime(kDumpWritten, QFileDevice::FileModificationTime));
    }

    // The archive file's bytes, or nothing when it is no file.
    QByteArray archiveBytes() const
    {
        return QFileInfo(archivePath()).isFile() ? data.read(globalStuff::kArchiveDbName) : QByteArray();
    }
};

// Each way an archive file cannot be used, beside the dump of 1200 months:
// the opening says why and names Archives > "Restore the Archive Database"
// with the dump's date, and lists nothing of the file; the item is offered
// over the shown archive; a mirror is refused with the same way out and
// writes no dump; the item then rebuilds the archive, all its months there,
// and is withdrawn again. A folder in the file's place cannot be replaced:
// the box says to move it, and the next opening rebuilds.
TEST_F(ArchiveDamageTest, AnArchiveThatCannotBeUsedComesBackFromItsDumpByRestoreTheArchiveDatabase)
{
    using Damage = std::function<std::shared_ptr<void>(const QString &path)>;
    const struct {
        const char *what;
        Damage damage; // what it returns keeps the damage until the rebuild
        const char *reason;
        bool folder;
    } cases[] = {
        {"aPrice's root names two of its pages",
         [](const QString &path) {
             damaged::forgetChildrenOfRoot(path, damaged::rootOf(path, QStringLiteral("aPrice")),
                                           damaged::pageSizeOf(path));
             return std::shared_ptr<void>();
         },
         "more problems", false},
        {"empty",
         [](const QString &path) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             return std::shared_ptr<void>();
         },
         "it is empty", false},
        {"cut short",
         [](const QString &path) {
             damaged::cutToHalf(path);
             return std::shared_ptr<void>();
         },
         "database disk image is malformed", false},
        {"unreadable",
         [](const QString &path) { return std::shared_ptr<void>(std::make_shared<damaged::UnreadableFile>(path)); },
         "it cannot be", false},
        {"a folder",
         [](const QString &path) {
             EXPECT_TRUE(QFile::remove(path));
             EXPECT_TRUE(QDir().mkdir(path));
             return std::shared_ptr<void>();
         },
         "it is a folder, not a database file", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        seedMonths();
        const QByteArray dump = dumpOnce();
        std::shared_ptr<void> held = c.damage(archivePath());
        const QByteArray archive = archiveBytes();
        const QString helps = c.folder
            ? QStringLiteral("Move the folder out of %1 and open the archive again: \"charts archive.vdb\" is then "
                             "rebuilt from \"charts archive.xml\" of %2; what was changed after that dump is not in "
                             "it.")
                  .arg(plat::DataFolder(), kDumpDate)
            : kRestoreHelps;
        messages.clear();

        ArchiveWindow *a = open();
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
        const QString opening = messages.last();
        EXPECT_TRUE(opening.startsWith(
            box({QStringLiteral("The archive database cannot be used."),
                 QStringLiteral("\"charts archive.vdb\" fails its check: ")})))
            << opening.toStdString();
        EXPECT_TRUE(opening.contains(QLatin1String(c.reason))) << opening.toStdString();
        EXPECT_TRUE(opening.endsWith(QStringLiteral(". ") + kKept + QLatin1Char(' ') + helps)) << opening.toStdString();
        EXPECT_EQ(a->archLB->ListCount(), 0);
        EXPECT_EQ(a->st2->text(), kArchiveView);
        EXPECT_TRUE(offered(archM(4)));

        messages.clear();
        archM(3)->trigger();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().startsWith(
            box({QStringLiteral("The archive database could not be saved to \"charts archive.xml\"."),
                 QStringLiteral("\"charts archive.vdb\" fails its check: ")})))
            << messages.last().toStdString();
        EXPECT_TRUE(messages.last().endsWith(kKept + QLatin1Char(' ') + helps)) << messages.last().toStdString();
        EXPECT_EQ(dumpBytes(), dump);
        EXPECT_EQ(archiveBytes(), archive);
        EXPECT_TRUE(offered(archM(4)));

        held.reset();
        messages.clear();
        archM(4)->trigger();
        if (c.folder) {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().startsWith(box(
                {QStringLiteral("The archive database could not be rebuilt from \"charts archive.xml\".")})))
                << messages.last().toStdString();
            EXPECT_TRUE(QFileInfo(archivePath()).isDir());
            closeWindow();
            ASSERT_TRUE(QDir().rmdir(archivePath()));
            messages.clear();
            a = open();
            ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
        }
        EXPECT_EQ(months(), kMonths);
        EXPECT_EQ(a->archLB->ListCount(), 20);
        EXPECT_EQ(a->st2->text(), kArchiveView);
        EXPECT_FALSE(offered(archM(4)));
        EXPECT_EQ(dumpBytes(), dump);
    }
}

// The archive held by another program as the window opens it: the box
// says it is in use and to try again, never that it is damaged, nothing
// is listed and no rebuild from the dump is offered (the file is sound as
// far as anyone can tell), and no file changes; once the other program is
// done, the next opening lists the archive.
TEST_F(ArchiveDamageTest, AnArchiveAnotherProgramHoldsAtTheOpeningIsInUseNotDamaged)
{
    seedMonths();
    const QByteArray dump = dumpOnce();
    const QByteArray archive = archiveBytes();
    // SQLite's wait for the lock, 2 s, taken down to 20 ms.
    plat::Timer::setScale(0.01);
    {
        damaged::HeldFile held(archivePath());
        messages.clear();
        ArchiveWindow *a = open();
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
        EXPECT_EQ(messages.last().toStdString(),
                  box({QStringLiteral("The archive database cannot be used."),
                       QStringLiteral("\"charts archive.vdb\" is in use by another program. ") + kKept
                           + QStringLiteral(" Try again when that program is done with it.")})
                      .toStdString());
        EXPECT_EQ(a->archLB->ListCount(), 0);
        EXPECT_FALSE(offered(archM(4)));
        closeWindow();
    }
    plat::Timer::setScale(1.0);
    EXPECT_EQ(dumpBytes(), dump);
    EXPECT_EQ(archiveBytes(), archive);

    messages.clear();
    ArchiveWindow *a = open();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_EQ(a->archLB->ListCount(), 20);
}

// A disk that fails to read the archive's later pages as the window opens
// it: the check's I/O error is no file in use; the box says the file
// cannot be read, with the engine's reason, and offers the rebuild from
// the dump; no file changes.
TEST_F(ArchiveDamageTest, AnArchiveTheDiskFailsToReadAtTheOpeningIsUnusableNotInUse)
{
    seedMonths();
    const QByteArray dump = dumpOnce();
    const QByteArray archive = archiveBytes();
    messages.clear();
    {
        const FailingReads failing(QStringLiteral("/charts archive.vdb"), 4 * damaged::pageSizeOf(archivePath()));
        ArchiveWindow *a = open();
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
        EXPECT_EQ(messages.last().toStdString(),
                  box({QStringLiteral("The archive database cannot be used."),
                       QStringLiteral("\"charts archive.vdb\" cannot be used: it cannot be read (disk I/O error). ")
                           + kKept + QLatin1Char(' ') + kRestoreHelps})
                      .toStdString());
        EXPECT_EQ(a->archLB->ListCount(), 0);
        EXPECT_TRUE(offered(archM(4)));
        closeWindow();
    }
    EXPECT_EQ(dumpBytes(), dump);
    EXPECT_EQ(archiveBytes(), archive);
}

// An archive that passed at the opening and fails its check when a mirror
// dumps it (damaged behind the window's back): the refused dump marks it
// refused, so Restore the Archive Database is offered over it, and brings
// the archive back as last dumped.
TEST_F(ArchiveDamageTest, ADumpRefusedAfterTheOpeningOffersTheRebuild)
{
    seedMonths();
    const QByteArray dump = dumpOnce();
    messages.clear();
    ArchiveWindow *a = open();
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    ASSERT_EQ(a->archLB->ListCount(), 20);
    ASSERT_FALSE(offered(archM(4)));
    damaged::forgetChildrenOfRoot(archivePath(), damaged::rootOf(archivePath(), QStringLiteral("aPrice")),
                                  damaged::pageSizeOf(archivePath()));
    {
        // The window's connection reads the file afresh.
        damaged::Sqlite other(archivePath());
        damaged::bumpSchemaVersion(other.db);
    }
    archM(3)->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(
        box({QStringLiteral("The archive database could not be saved to \"charts archive.xml\"."),
             QStringLiteral("\"charts archive.vdb\" fails its check: ")})))
        << messages.last().toStdString();
    EXPECT_TRUE(messages.last().endsWith(kKept + QLatin1Char(' ') + kRestoreHelps)) << messages.last().toStdString();
    EXPECT_EQ(dumpBytes(), dump);
    EXPECT_TRUE(offered(archM(4)));
    messages.clear();
    archM(4)->trigger();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_EQ(months(), kMonths);
    EXPECT_FALSE(offered(archM(4)));
}

// The archive file gone from the data folder beside its dump of 1200
// months: the opening rebuilds it from the dump and says so, naming the
// dump and its date, and the next dump (before a mirror) holds every month;
// an archive copy's opening, with no window, rebuilds it too. Nothing makes
// it empty and then dumps that over the dump.
TEST_F(ArchiveDamageTest, AMissingArchiveIsRebuiltFromItsDumpAtTheOpening)
{
    seedMonths();
    const QByteArray dump = dumpOnce();
    ASSERT_TRUE(QFile::remove(archivePath()));
    messages.clear();

    ArchiveWindow *a = open();
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_EQ(messages.last(),
              box({QStringLiteral("\"charts archive.vdb\" was missing from %1: it is rebuilt from \"charts "
                                  "archive.xml\" of %2; what was changed after that dump is not in it.")
                       .arg(plat::DataFolder(), kDumpDate)}));
    EXPECT_EQ(months(), kMonths);
    EXPECT_EQ(a->archLB->ListCount(), 20);
    EXPECT_EQ(dumpBytes(), dump);
    messages.clear();
    archM(3)->trigger();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    ASSERT_TRUE(offered(archM(4)));
    archM(4)->trigger();
    EXPECT_EQ(months(), kMonths);

    closeWindow();
    ASSERT_FALSE(globalStuff::aDb);
    ASSERT_TRUE(QFile::remove(archivePath()));
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    EXPECT_EQ(months(), kMonths);
}

// The archive file gone beside a dump that the rebuild does not take (cut
// short, damaged in its middle, with a field of a kind the archive cannot
// take, or no room on the disk for the rebuilt file): the opening makes no
// archive, and its box gives the rebuild's own reason, says that the dump
// is kept, and gives the road to an empty archive; Restore the Archive
// Database is not offered, a mirror is refused, and the dump is there byte
// for byte after the window closes. Once the dump is moved out of the data
// folder, the next opening makes an empty archive without a box.
TEST_F(ArchiveDamageTest, AMissingArchiveBesideADumpThatDoesNotLoadIsNotMadeEmpty)
{
    const struct {
        const char *what;
        std::function<void()> spoil;
        const char *reason;
        rlim_t room; // 0: all the room there is
    } cases[] = {
        {"cut short",
         [this] { editDump([](QString &text) { text.truncate(text.size() * 2 / 3); }); },
         "The archive dump \"charts archive.xml\" is cut short: it does not end as a dump ends.", 0},
        {"damaged in its middle",
         [this] {
             breakTagInTheMiddle(data.file(ArchiveDump::kDumpName));
             dateDump();
         },
         "charts archive.xml is not a readable dump (line ", 0},
        {"a field of another kind",
         [this] {
             editDump([](QString &text) {
                 const QString month = QStringLiteral("<FieldDesc Name=\"MonthA\" Kind=\"Short\"");
                 ASSERT_TRUE(text.contains(month));
                 text.replace(month, QStringLiteral("<FieldDesc Name=\"MonthA\" Kind=\"VarChar\""));
             });
         },
         "the field MonthA of table aPrice is of kind", 0},
        // SQLite's words for a write the disk refuses (EFBIG here, as FullDisk
        // makes it).
        {"no room on the disk", [] {}, "Disk I/O error.", 48 * 1024},
    };
    const QString road = QStringLiteral(
        "\"charts archive.xml\" is kept as it was. Move it out of the data folder (%1) and open the archive again "
        "for an empty archive.");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        seedMonths();
        dumpOnce();
        ASSERT_TRUE(QFile::remove(archivePath()));
        c.spoil();
        const QByteArray dump = dumpBytes();
        messages.clear();
        {
            std::unique_ptr<FullDisk> full = c.room ? std::make_unique<FullDisk>(c.room) : nullptr;
            ArchiveWindow *a = open();
            ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
            const QString opening = messages.last();
            EXPECT_TRUE(opening.startsWith(
                box({QStringLiteral("The archive database cannot be used."),
                     QStringLiteral("\"charts archive.vdb\" is missing from the data folder (%1), and it cannot be "
                                    "rebuilt from \"charts archive.xml\" of %2: ")
                         .arg(plat::DataFolder(), kDumpDate)})))
                << opening.toStdString();
            EXPECT_TRUE(opening.contains(QLatin1String(c.reason))) << opening.toStdString();
            EXPECT_TRUE(opening.endsWith(QLatin1Char(' ') + road.arg(plat::DataFolder()))) << opening.toStdString();
            EXPECT_FALSE(opening.contains(QStringLiteral("Restore the Archive Database"))) << opening.toStdString();
            EXPECT_EQ(a->archLB->ListCount(), 0);
            EXPECT_FALSE(offered(archM(4)));

            messages.clear();
            archM(3)->trigger();
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().startsWith(
                box({QStringLiteral("The archive database could not be saved to \"charts archive.xml\"."),
                     QStringLiteral("\"charts archive.vdb\" is missing")})))
                << messages.last().toStdString();
            closeWindow();
        }
        EXPECT_FALSE(QFileInfo::exists(archivePath()));
        EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb.rebuilding")));
        EXPECT_EQ(dumpBytes(), dump);
    }

    // The road: the dump out of the folder, and the next opening makes an
    // empty archive and its dump.
    const QString aside = data.path() + QStringLiteral("/../moved archive.xml");
    QFile::remove(aside);
    ASSERT_TRUE(QFile::rename(data.file(ArchiveDump::kDumpName), aside));
    messages.clear();
    ArchiveWindow *a = open();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_EQ(a->archLB->ListCount(), 0);
    EXPECT_TRUE(QFileInfo(archivePath()).isFile());
    EXPECT_TRUE(data.exists(ArchiveDump::kDumpName));
    QFile::remove(aside);
}

// The archive file gone beside a dump of the previous schema (NoteA a
// bounded text of 255, PerfA and TargA shorter), as this program wrote it
// before the upgrade: the opening rebuilds it whole at the current schema,
// and says so.
TEST_F(ArchiveDamageTest, AMissingArchiveComesBackFromADumpOfThePreviousSchema)
{
    seedMonths(kSchemaVersion - 1);
    const QString note = QStringLiteral("bought on the dip; ").repeated(14).left(255);
    {
        plat::db::Database older;
        older.Open(archivePath());
        plat::db::Table &equity = *older.table(QStringLiteral("aEquity"));
        equity.ChangeType(QStringLiteral("NoteA"), plat::db::FieldKind::VarChar, 255);
        equity.field(QStringLiteral("PerfA"))->setMaxLength(12);
        equity.field(QStringLiteral("TargA"))->setMaxLength(7);
        older.SqlExecute(QStringLiteral("update aEquity set NoteA = ?, PerfA = 'kOutPerform0', TargA = '12.5000'"),
                         {note});
        QFile::remove(data.file(ArchiveDump::kDumpName));
        older.Dump(data.file(ArchiveDump::kDumpName));
        older.Close();
    }
    dateDump();
    const QByteArray dump = dumpBytes();
    ASSERT_TRUE(QFile::remove(archivePath()));
    messages.clear();

    ArchiveWindow *a = open();
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("it is rebuilt from \"charts archive.xml\" of %1; what was "
                                                        "changed after that dump is not in it.")
                                             .arg(kDumpDate)))
        << messages.last().toStdString();
    EXPECT_EQ(months(), kMonths);
    EXPECT_EQ(a->archLB->ListCount(), 20);
    auto notes = globalStuff::aDb->SqlSelect(QStringLiteral("select NoteA, PerfA, TargA from aEquity"));
    ASSERT_TRUE(notes->FirstRecord());
    EXPECT_EQ(notes->field("NoteA"), note);
    EXPECT_EQ(notes->field("PerfA"), QStringLiteral("kOutPerform0"));
    EXPECT_EQ(notes->field("TargA"), QStringLiteral("12.5000"));
    EXPECT_EQ(dumpBytes(), dump);
}

// The archive file gone beside a dump of 0 bytes, which holds nothing: the
// opening makes an empty archive and writes its dump, without a box.
TEST_F(ArchiveDamageTest, AMissingArchiveBesideADumpOfNoBytesIsMadeEmpty)
{
    seedMonths();
    dumpOnce();
    ASSERT_TRUE(QFile::remove(archivePath()));
    ASSERT_TRUE(QFile(data.file(ArchiveDump::kDumpName)).resize(0));
    messages.clear();
    ArchiveWindow *a = open();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
    EXPECT_EQ(a->archLB->ListCount(), 0);
    EXPECT_TRUE(QFileInfo(archivePath()).isFile());
    EXPECT_TRUE(ArchiveDump::IsReadable());
}

// Beside a sound archive, a dump that a rebuild could not use (empty, cut
// short, of another kind) is written anew at the opening, without a box;
// beside an archive that fails its check, it is kept byte for byte, and the
// box says why the dump does not rebuild it (none for a dump of 0 bytes)
// and to put a sound copy in place; Restore the Archive Database is not
// offered. A dump damaged in its middle ends as a dump ends: only its load
// finds it.
TEST_F(ArchiveDamageTest, ADumpThatARebuildCannotUseIsWrittenAnewFromASoundArchiveOnly)
{
    const struct {
        const char *what;
        std::function<void(const QString &dump)> spoil;
        const char *reason; // why it does not rebuild, as the box says it
        bool endsWhole;
    } dumps[] = {
        {"empty", [](const QString &dump) { QFile(dump).resize(0); }, nullptr, false},
        {"cut short", [](const QString &dump) { QFile(dump).resize(QFileInfo(dump).size() / 2); },
         "is cut short: it does not end as a dump ends.", false},
        {"another file",
         [](const QString &dump) {
             QFile file(dump);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("<dump/>");
         },
         "The file \"charts archive.xml\" is not a dump of the archive database.", false},
        {"damaged in its middle", [](const QString &dump) { breakTagInTheMiddle(dump); },
         "is not a readable dump (line ", true},
    };
    for (const bool sound : {true, false}) {
        for (const auto &d : dumps) {
            if (sound && d.endsWhole)
                continue;
            SCOPED_TRACE(std::string(sound ? "sound archive, " : "damaged archive, ") + d.what);
            seedMonths();
            dumpOnce();
            d.spoil(data.file(ArchiveDump::kDumpName));
            dateDump();
            if (!sound)
                damaged::forgetChildrenOfRoot(archivePath(), damaged::rootOf(archivePath(), QStringLiteral("aPrice")),
                                              damaged::pageSizeOf(archivePath()));
            const QByteArray spoilt = dumpBytes();
            messages.clear();

            ArchiveWindow *a = open();
            if (!sound) {
                ASSERT_EQ(messages.texts().size(), 1);
                const QString soundCopy =
                    QStringLiteral("Put a sound copy of \"charts archive.vdb\" (one from before the damage) in %1.")
                        .arg(plat::DataFolder());
                const QString why = d.reason
                    ? QStringLiteral(" It cannot be rebuilt from \"charts archive.xml\" of %1: ").arg(kDumpDate)
                    : QString();
                EXPECT_TRUE(messages.last().contains(kKept + why)) << messages.last().toStdString();
                if (d.reason)
                    EXPECT_TRUE(messages.last().contains(QLatin1String(d.reason))) << messages.last().toStdString();
                EXPECT_TRUE(messages.last().endsWith(QLatin1Char(' ') + soundCopy)) << messages.last().toStdString();
                EXPECT_FALSE(offered(archM(4)));
                EXPECT_EQ(dumpBytes(), spoilt);
                EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb.rebuilding")));
                continue;
            }
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
            EXPECT_NE(dumpBytes(), spoilt);
            // The new dump brings the whole archive back.
            globalStuff::aDb->aPrc->DeleteAllRecords();
            a->StoreIN = 0;
            a->StoreArchive();
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
            EXPECT_EQ(months(), kMonths);
        }
    }
}

// An archive still at an older schema (its upgrade failed), whose NoteA is
// the older kind: sound, the opening dumps it without a box, since its
// fields are not the current declaration's; damaged where SQLite's check
// finds it, the opening refuses it and writes no dump.
TEST_F(ArchiveDamageTest, AnArchiveAtAnOlderSchemaIsCheckedBySqliteAlone)
{
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound" : "damaged");
        seedMonths(kSchemaVersion - 1);
        {
            plat::db::Database older;
            older.Open(archivePath());
            older.table(QStringLiteral("aEquity"))->ChangeType(QStringLiteral("NoteA"), plat::db::FieldKind::String, 255);
            older.Close();
        }
        if (!sound)
            damaged::forgetChildrenOfRoot(archivePath(), damaged::rootOf(archivePath(), QStringLiteral("aPrice")),
                                          damaged::pageSizeOf(archivePath()));
        QFile::remove(data.file(ArchiveDump::kDumpName));
        messages.clear();

        ArchiveWindow *a = open();
        if (sound) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QChar(u'\n')).toStdString();
            EXPECT_TRUE(data.exists(ArchiveDump::kDumpName));
            EXPECT_EQ(a->archLB->ListCount(), 20);
        } else {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().contains(QStringLiteral("\"charts archive.vdb\" fails its check: ")))
                << messages.last().toStdString();
            EXPECT_FALSE(data.exists(ArchiveDump::kDumpName));
        }
    }
}

} // namespace
