// A missing archive through the archive window's opening: rebuilt from
// its dump where the dump loads (of the previous schema too), made empty
// only where no dump holds a byte, and otherwise kept missing with the
// rebuild's reason and the road, the dump never replaced.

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

} // namespace
