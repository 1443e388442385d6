// An archive that cannot be used beside its good dump "charts archive.xml",
// and a dump that a rebuild cannot use beside a sound archive, each
// through the archive window's opening: the way back from the dump is
// named and offered only where the dump loads, and the dump is never
// replaced from a file that fails its check.

#include "ArchiveDamageFixture.h"

#include "platform/system/Timer.h"
#include "support/DamagedPages.h"
#include "support/FailingReads.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

using menus::archM;
using namespace archivedamage;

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
                if (d.reason) {
                    EXPECT_TRUE(messages.last().contains(QLatin1String(d.reason))) << messages.last().toStdString();
                }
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
