// The archive's dump after a run that changed the archive: the quit writes
// it anew from the archive, so that an archive lost after the quit comes
// back from its dump as it was; a run that did not change the archive
// leaves the dump as it was, and so does an archive at the quit that fails
// its check, that another program holds, or whose dump finds no room.

#include "AppFixture.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/MenuPick.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "store/ArchiveRows.h"
#include "store/archivedump.h"
#include "store/databases.h"
#include "store/journal.h"
#include "windows/ArchiveWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kDump = QStringLiteral("charts archive.xml");
const QString kBackup = QStringLiteral("charts backup.xml");
// The equity in the archive and its dump before the run, and the one of
// the portfolio that the run may archive.
const QString kArchived = QStringLiteral("20070101.100000");
const QString kHeld = QStringLiteral("20080202.100000");

struct ArchiveDumpFollowTest : AppFixture {
    mainWindow *w = nullptr;

    void SetUp() override
    {
        AppFixture::SetUp();
        // No sample offer in front of the first start.
        Reachability::setTestNetworkUp(false);
    }
    void TearDown() override
    {
        ArchiveWindow::destroyInstance();
        Reachability::setTestNetworkUp(std::nullopt);
        AppFixture::TearDown();
    }

    void start()
    {
        ASSERT_TRUE(App::Event_Open());
        w = mainWindow::instance();
        w->show();
    }
    // The quit as the File menu asks for it; the program's exit status.
    int quit()
    {
        globalStuff::realClose = true;
        w->close();
        return w->closeStatus;
    }
    // A quit and a new start of the program on the same data folder.
    void startAgain()
    {
        resetProgramState();
        start();
    }

    QString archivePath() const { return data.file(globalStuff::kArchiveDbName); }

    static void addMonths(plat::db::Database &db, const QString &table, const QStringList &fields,
                          const QString &id, int months, int dayLength)
    {
        const QString days = QStringLiteral("/01 12.50*120000").repeated(dayLength);
        plat::db::Database::Transaction tx(db);
        for (int m = 0; m < months; ++m)
            db.SqlExecute(QStringLiteral("insert into %1 (%2) values (?, ?, ?, ?, ?)").arg(table, fields.join(',')),
                          {m % 12 + 1, 2000 + m / 12, days, days, id});
        tx.commit();
    }

    // The archive the run starts from, with its dump written from it as
    // the archive window writes it: one equity, with `months` months.
    void archiveWithDump(int months = 3, int dayLength = 2)
    {
        {
            MyADB db;
            db.Create(archivePath(), kSchemaVersion);
            db.aEq->SetBlank();
            db.aEq->aDescript->setString(QStringLiteral("OLD-T - Old Co"));
            db.aEq->aPerf->setString(QStringLiteral("aNot Rated6"));
            db.aEq->aequityID->setString(kArchived);
            db.aEq->AddRecord();
            addMonths(db, QStringLiteral("aPrice"), {"MonthA", "YearA", "DayStringA", "DayStringHLA", "priceIDA"},
                      kArchived, months, dayLength);
            db.Flush();
            db.Close();
        }
        globalStuff::aDb = std::make_unique<MyADB>(0);
        globalStuff::aDb->Open(archivePath());
        ArchiveDump::Write();
        globalStuff::aDb->Close();
        globalStuff::aDb.reset();
        ASSERT_TRUE(ArchiveDump::IsReadable());
    }

    // An equity of the portfolio with two months, listed.
    void portfolioEquity()
    {
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, PerfDB, equityIDDB) values (?, ?, ?)"),
            {QStringLiteral("NEW-T - New Co"), QStringLiteral("aNot Rated6"), kHeld});
        addMonths(*globalStuff::mDb, QStringLiteral("Price"),
                  {"MonthDB", "YearDB", "DayStringDB", "DayStringhlDB", "priceIDDB"}, kHeld, 2, 2);
        globalStuff::GetBase();
        QCoreApplication::processEvents();
    }

    // A run started afresh on an emptied data folder, with an archive and
    // its dump, and the portfolio equity.
    void freshRun()
    {
        resetProgramState();
        data.clear();
        start();
        archiveWithDump();
        portfolioEquity();
    }

    // The equity list's contextual menu on the portfolio equity, and the
    // item chosen from it.
    void fromEquityMenu(const QString &item)
    {
        plat::Listbox *lb = w->equityLB;
        int row = -1;
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, EquityCell::EquityId) == kHeld)
                row = r;
        ASSERT_GE(row, 0);
        const QPoint at(lb->ColumnLeft(EquityCell::Text) + 50,
                        plat::Listbox::kHeadingHeight + (row - lb->ScrollPosition()) * 20 + 10);
        MenuPick pick(item);
        QTest::mousePress(lb, Qt::RightButton, {}, at);
        QTest::mouseRelease(lb, Qt::RightButton, {}, at);
        ASSERT_TRUE(pick.opened);
    }

    // The archive window as Archives > "Show the Archive" opens it.
    static ArchiveWindow *openArchiveWindow()
    {
        App::_archM_Action(0);
        return ArchiveWindow::instance();
    }
    // The archived equity checked in the archive window, and an Archives
    // command run on it.
    static void onArchivedEquity(int command)
    {
        ArchiveWindow *window = openArchiveWindow();
        const int row = archiverows::FindEquityRow(*window->archLB, kArchived);
        ASSERT_GE(row, 0);
        archiverows::SetChecked(*window->archLB, row, true);
        App::_archM_Action(command);
    }

    // Which of the two equities the open archive holds, and the portfolio,
    // as "id id".
    static std::string archivedIds()
    {
        if (!globalStuff::aDb)
            return "no archive";
        return idsIn(*globalStuff::aDb, QStringLiteral("select equityIDA as id from aEquity order by id"));
    }
    static std::string portfolioIds()
    {
        return idsIn(*globalStuff::mDb, QStringLiteral("select equityIDDB as id from Equity order by id"));
    }
    static std::string idsIn(plat::db::Database &db, const QString &select)
    {
        QStringList ids;
        auto rs = db.SqlSelect(select);
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord()) {
            const QString id = rs->field(QStringLiteral("id"));
            if (id == kArchived || id == kHeld)
                ids << id;
        }
        return ids.join(' ').toStdString();
    }

    // The dump's file as it stands: its bytes and which file it is (a dump
    // written anew is a new file renamed over the old).
    struct DumpFile {
        QByteArray bytes;
        ino_t inode = 0;
        bool operator==(const DumpFile &) const = default;
    };
    DumpFile dumpFile() const
    {
        struct stat st {};
        ::stat(data.file(kDump).toLocal8Bit().constData(), &st);
        return {data.read(kDump), st.st_ino};
    }
};

// Each road that changes the real archive: the archive copy of the
// portfolio's contextual menu (an equity archived and removed, or archived
// only), and the archive window's Remove and Restore && Remove. The quit
// writes the dump anew; with the archive lost after it, the next opening
// of the archive window rebuilds the archive from that dump, as it was at
// the quit: an archived equity is there, a removed one is not.
TEST_F(ArchiveDumpFollowTest, AnArchiveLostAfterAQuitComesBackAsTheRunLeftIt)
{
    const struct {
        const char *name;
        std::function<void(ArchiveDumpFollowTest &)> change;
        QStringList archived;
        QStringList portfolio;
    } cases[] = {
        {"Archive and Remove from the equity list",
         [](ArchiveDumpFollowTest &t) { t.fromEquityMenu(QStringLiteral("Archive and Remove")); },
         {kArchived, kHeld},
         {}},
        {"Archive Only from the equity list",
         [](ArchiveDumpFollowTest &t) { t.fromEquityMenu(QStringLiteral("Archive Only")); },
         {kArchived, kHeld},
         {kHeld}},
        {"Remove in the archive window", [](ArchiveDumpFollowTest &) { onArchivedEquity(8); }, {}, {kHeld}},
        {"Restore && Remove in the archive window", [](ArchiveDumpFollowTest &) { onArchivedEquity(10); }, {},
         {kArchived, kHeld}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        c.change(*this);
        messages.clear();
        EXPECT_EQ(quit(), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

        ASSERT_TRUE(QFile::remove(archivePath()));
        startAgain();
        openArchiveWindow();
        EXPECT_EQ(archivedIds(), c.archived.join(' ').toStdString());
        EXPECT_EQ(portfolioIds(), c.portfolio.join(' ').toStdString());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("it is rebuilt from \"charts archive.xml\"")))
            << messages.last().toStdString();
        ArchiveWindow::instance()->close();
    }
}

// A run that changed nothing of the archive leaves its dump as it was,
// the same file: nothing done, the archive window opened and closed, an
// equity restored from it (a copy into the portfolio), a mirror shown and
// left for the archive again (the archive is rebuilt from the dump then),
// or still shown at the quit (the dump is the archive then).
TEST_F(ArchiveDumpFollowTest, ARunThatLeavesTheArchiveAsItWasLeavesItsDump)
{
    const struct {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"nothing", [] {}},
        {"the archive window opened and closed", [] { openArchiveWindow()->close(); }},
        {"Restore in the archive window", [] { onArchivedEquity(9); }},
        {"a mirror, then the archive again",
         [] {
             openArchiveWindow();
             App::_archM_Action(3);
             App::_archM_Action(4);
         }},
        {"a mirror shown at the quit",
         [] {
             openArchiveWindow();
             App::_archM_Action(3);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        c.run();
        const DumpFile before = dumpFile();
        messages.clear();
        EXPECT_EQ(quit(), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(dumpFile() == before) << "the dump was written anew";
    }
}

// An archive changed in the run that the quit cannot dump: one that fails
// its check, one that another program holds, one lost before the quit
// (none is made, whose dump would replace the old one), and a dump that
// finds no room on the disk. The old dump stays byte for byte, one box
// says why and that it is kept, the main backup is written all the same,
// and the program ends with status 1.
TEST_F(ArchiveDumpFollowTest, AnArchiveTheQuitCannotDumpKeepsTheOldDumpAndSaysWhy)
{
    using Hold = std::shared_ptr<void>;
    const struct {
        const char *name;
        std::function<Hold(const QString &archive)> before;
        QString says;
    } cases[] = {
        {"a flipped bit renames aPrice's DayStringA",
         [](const QString &archive) {
             damaged::flipLastBitOf(archive, "DayStringA");
             return Hold();
         },
         QStringLiteral(":\"charts archive.vdb\" fails its check: table aPrice lacks the field DayStringA. No dump "
                        "is written from it, and the archive and \"charts archive.xml\" are kept as they were.")},
        {"held by another program",
         [](const QString &archive) {
             // SQLite's wait for the lock, 2 s, taken down to 20 ms.
             plat::Timer::setScale(0.01);
             return Hold(std::make_shared<damaged::HeldFile>(archive));
         },
         QStringLiteral(":\"charts archive.vdb\" is in use by another program. No dump is written from it, and "
                        "\"charts archive.xml\" is kept as it was. Start Brackwell and quit it again once that "
                        "program is done with it.")},
        {"lost before the quit, beside a dump cut short",
         [](const QString &archive) {
             EXPECT_TRUE(QFile::remove(archive));
             damaged::cutToHalf(QFileInfo(archive).dir().filePath(kDump));
             return Hold();
         },
         QStringLiteral(":\"charts archive.vdb\" cannot be used: it is missing from the data folder (")
             + plat::DataFolder()
             + QStringLiteral("). No dump is written, and \"charts archive.xml\" is kept as it was.")},
        {"no room for the dump",
         // Room for the main file's changes and its backup, not for the
         // archive's dump of 240 long months.
         [](const QString &) { return Hold(std::make_shared<FullDisk>(256 * 1024)); },
         QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG))
             + QStringLiteral(". The archive's dump \"charts archive.xml\" is kept as it was.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        data.clear();
        start();
        archiveWithDump(240, 28);
        portfolioEquity();
        fromEquityMenu(QStringLiteral("Archive and Remove"));
        data.write(kBackup, "the backup of the last quit");
        messages.clear();
        int status = 0;
        QByteArray dump;
        {
            const Hold hold = c.before(archivePath());
            dump = data.read(kDump);
            status = quit();
        }
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(data.read(kDump) == dump) << "the dump was rewritten";
        EXPECT_TRUE(data.read(kBackup).startsWith("\xff\xfe<")) << "the main backup was not written";
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(messages.last().contains(c.says)) << messages.last().toStdString();
        EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("charts archive.xml*")}, QDir::Files),
                  QStringList{kDump});
    }
}

// An equity archived from the portfolio while the archive window shows a
// mirror or an imported file: those fill the archive's tables, and the
// archive itself is its dump then. The window goes back to the archive
// first, and the copy goes into the archive itself, which the quit dumps:
// an archive lost after the quit comes back with it.
TEST_F(ArchiveDumpFollowTest, AnEquityArchivedWhileTheWindowShowsOtherContentGoesIntoTheArchive)
{
    const struct {
        const char *name;
        std::function<void()> show;
        const char *shown;
    } cases[] = {
        {"a mirror", [] { App::_archM_Action(3); }, "Working with Mirror of Brackwell database."},
        {"an imported file",
         [] {
             // The archived equity exported to "charts.xml" in the data
             // folder, and imported from there.
             globalStuff::saveload = QStringLiteral("0");
             ArchiveWindow *window = ArchiveWindow::instance();
             archiverows::SetChecked(*window->archLB, archiverows::FindEquityRow(*window->archLB, kArchived), true);
             App::_archM_Action(1);
             App::_archM_Action(2);
         },
         "Working with Imported XML: CHARTS.XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        ArchiveWindow *window = openArchiveWindow();
        c.show();
        ASSERT_EQ(window->st2->text().toStdString(), c.shown);
        messages.clear();

        fromEquityMenu(QStringLiteral("Archive and Remove"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(window->st2->text().toStdString(), "Working with Archive Database: CHARTS ARCHIVE.VDB");
        EXPECT_EQ(archivedIds(), (kArchived + ' ' + kHeld).toStdString());
        EXPECT_EQ(portfolioIds(), "");
        EXPECT_EQ(quit(), 0);

        ASSERT_TRUE(QFile::remove(archivePath()));
        startAgain();
        openArchiveWindow();
        EXPECT_EQ(archivedIds(), (kArchived + ' ' + kHeld).toStdString());
        ArchiveWindow::instance()->close();
    }
}

} // namespace
