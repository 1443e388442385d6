// The archive's dump and its rebuild through the archive window: the dump
// replaces the file whole and leaves the window as it is, every other
// StoreIN rebuilds and shows the archive, and a missing or damaged dump
// keeps both files with a box that says why.

#include "ArchiveExchangeFixture.h"
#include "store/datetexts.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <functional>
#include <memory>

#include <QDir>
#include <QFileInfo>

namespace {

ArchivedEquity equity(const QString &descript, const QString &id)
{
    return {descript, id, QStringLiteral("aGood1"), QString(), QString(), {{2019, 3, QStringLiteral("/01 1.00*100")}}};
}

class ArchiveDumpTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        seedArchive({equity(QStringLiteral("ZED.L - Zed plc"), QStringLiteral("20190101.000001")),
                     equity(QStringLiteral("ABC-T - Abc Corp"), QStringLiteral("20190101.000002"))});
    }
    QByteArray dumpBytes() const { return data.read(ArchiveDump::kDumpName); }
    static void addArchived(const QString &descript, const QString &id)
    {
        append(*globalStuff::aDb, equity(descript, id));
    }
};

TEST_F(ArchiveDumpTest, TheFirstOpeningDumpsAndADumpReplacesItWithoutTouchingTheWindow)
{
    ArchiveWindow *a = open();
    ASSERT_TRUE(data.exists(ArchiveDump::kDumpName));
    const QByteArray first = dumpBytes();
    EXPECT_TRUE(first.startsWith("\xFF\xFE"));
    const QStringList listed = rows(*a);
    a->st2->setText(QStringLiteral("left as it was"));

    addArchived(QStringLiteral("MID.L - Mid plc"), QStringLiteral("20190101.000003"));
    for (int round = 0; round < 2; ++round) {
        a->StoreIN = 1;
        a->StoreArchive();
    }
    EXPECT_NE(dumpBytes(), first);
    EXPECT_EQ(rows(*a), listed);
    EXPECT_EQ(a->st2->text(), QStringLiteral("left as it was"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // One dump, nothing beside it.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).filter(QStringLiteral("xml")),
              QStringList{ArchiveDump::kDumpName});
    // Its content is the archive at the second dump.
    const QStringList archived = content();
    globalStuff::aDb->aEq->DeleteAllRecords();
    a->StoreIN = 0;
    a->StoreArchive();
    EXPECT_EQ(content(), archived);
}

TEST_F(ArchiveDumpTest, EveryOtherValueRebuildsAndShowsTheArchive)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    for (const int storeIn : {0, 2, -1}) {
        SCOPED_TRACE(storeIn);
        globalStuff::aDb->aEq->DeleteAllRecords();
        addArchived(QStringLiteral("NEW.L - Not in the dump"), QStringLiteral("20200101.000009"));
        a->st2->setAlignment(Qt::AlignLeft);
        a->st2->setText(QStringLiteral("Working with Imported XML: X.XML"));
        a->StoreIN = storeIn;
        a->StoreArchive();
        EXPECT_EQ(content(), archived);
        EXPECT_EQ(a->st2->text(), kArchiveView);
        EXPECT_TRUE(a->st2->alignment() & Qt::AlignHCenter);
        // Listed by description, closed.
        ASSERT_EQ(a->archLB->ListCount(), 2);
        EXPECT_TRUE(a->archLB->Cell(0, 0).startsWith(QStringLiteral("ABC-T")));
        EXPECT_TRUE(a->archLB->Cell(1, 0).startsWith(QStringLiteral("ZED.L")));
        EXPECT_FALSE(a->archLB->Expanded(0));
    }
    // The rebuilt file is the archive under its own name: later dumps name it.
    a->StoreIN = 1;
    a->StoreArchive();
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(dumpBytes().constData()), 60)
                    .contains(QStringLiteral("<DatabaseDesc Name=\"charts archive.vdb\">")));
    EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb.rebuilding")));
}

TEST_F(ArchiveDumpTest, ARebuildWithoutTheArchiveFileMakesIt)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    globalStuff::aDb->Close();
    globalStuff::aDb.reset();
    ASSERT_TRUE(QFile::remove(data.file(globalStuff::kArchiveDbName)));
    a->StoreIN = 0;
    a->StoreArchive();
    ASSERT_TRUE(globalStuff::aDb);
    EXPECT_TRUE(data.exists(globalStuff::kArchiveDbName));
    EXPECT_EQ(content(), archived);
}

TEST_F(ArchiveDumpTest, AnEmptyArchiveRebuildsEmptyWithItsTitle)
{
    ArchiveWindow *a = open();
    globalStuff::aDb->aEq->DeleteAllRecords();
    globalStuff::aDb->aPrc->DeleteAllRecords();
    a->StoreIN = 1;
    a->StoreArchive();
    a->StoreIN = 0;
    a->StoreArchive();
    EXPECT_EQ(a->archLB->ListCount(), 0);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility - No archived records found"));
}

TEST_F(ArchiveDumpTest, AMissingOrDamagedDumpKeepsBothFiles)
{
    ArchiveWindow *a = open();
    const QString mainDump = QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">\n</DatabaseDesc>\n");
    const QString cut = QStringLiteral("<DatabaseDesc Name=\"charts archive.vdb\">\n  <BaseObjectDesc Name=\"aEq");
    const struct {
        const char *what;
        std::optional<QString> text; // nothing: no dump at all
        const char *reason;
    } cases[] = {
        {"missing", std::nullopt, "There is no archive dump"},
        {"plain text", QStringLiteral("nothing of ours"), "is not a dump of the archive"},
        {"main backup", mainDump, "is not a dump of the archive"},
        {"cut short", cut, "is cut short"},
    };
    const QStringList archived = content();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(data.file(ArchiveDump::kDumpName));
        if (c.text) {
            const QString withMark = QChar(0xFEFF) + *c.text;
            data.write(ArchiveDump::kDumpName,
                       QByteArray(reinterpret_cast<const char *>(withMark.utf16()), withMark.size() * 2));
        }
        const QByteArray before = dumpBytes();
        messages.clear();
        a->st2->setText(QStringLiteral("Working with Imported XML: X.XML"));
        a->StoreIN = 0;
        a->StoreArchive();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().startsWith(
            QStringLiteral("Brackwell\rInformation\r\rThe archive database could not be rebuilt from \"charts "
                           "archive.xml\".\r")));
        EXPECT_TRUE(messages.last().contains(QLatin1String(c.reason))) << messages.last().toStdString();
        EXPECT_EQ(dumpBytes(), before);
        ASSERT_TRUE(globalStuff::aDb);
        EXPECT_EQ(content(), archived);
        EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: X.XML"));
        EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb.rebuilding")));
    }
}

// Restore the Archive Database from the archive's own dump spoilt: of 0
// bytes, damaged in its middle (it still ends as a dump ends), with a
// field of a kind the archive cannot take, or whole on a disk without room
// for the rebuilt file. A box says why, and the archive and the dump are
// kept as they were.
TEST_F(ArchiveDumpTest, ARestoreFromADumpThatDoesNotLoadKeepsBothFiles)
{
    ArchiveWindow *a = open();
    const QByteArray good = dumpBytes();
    const auto asText = [](const QByteArray &bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    };
    const auto asBytes = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const struct {
        const char *what;
        std::function<QByteArray(QString)> spoil; // from the dump's text
        bool full;
        const char *reason;
    } cases[] = {
        {"0 bytes", [](const QString &) { return QByteArray(); }, false, "is not a dump of the archive database."},
        {"damaged in its middle",
         [&](QString text) {
             const qsizetype at = text.indexOf(QStringLiteral("<R>"), text.size() / 2);
             EXPECT_GT(at, 0);
             text[at] = QLatin1Char('#');
             return asBytes(text);
         },
         false, "is not a readable dump (line "},
        {"a field of another kind",
         [&](QString text) {
             return asBytes(text.replace(QStringLiteral("Name=\"MonthA\" Kind=\"Short\""),
                                         QStringLiteral("Name=\"MonthA\" Kind=\"VarChar\"")));
         },
         false, "the field MonthA of table aPrice is of kind"},
        {"no room on the disk", [&](const QString &text) { return asBytes(text); }, true, "disk I/O error"},
    };
    const QStringList archived = content();
    const QByteArray archive = data.read(globalStuff::kArchiveDbName);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        data.write(ArchiveDump::kDumpName, c.spoil(asText(good)));
        const QByteArray before = dumpBytes();
        messages.clear();
        a->st2->setText(QStringLiteral("Working with Imported XML: X.XML"));
        a->StoreIN = 0;
        {
            std::unique_ptr<FullDisk> full = c.full ? std::make_unique<FullDisk>(4096) : nullptr;
            a->StoreArchive();
        }
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().startsWith(
            QStringLiteral("Brackwell\rInformation\r\rThe archive database could not be rebuilt from \"charts "
                           "archive.xml\".\r")));
        EXPECT_TRUE(messages.last().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << messages.last().toStdString();
        EXPECT_EQ(dumpBytes(), before);
        EXPECT_EQ(data.read(globalStuff::kArchiveDbName), archive);
        ASSERT_TRUE(globalStuff::aDb);
        EXPECT_EQ(content(), archived);
        EXPECT_FALSE(data.exists(QStringLiteral("charts archive.vdb.rebuilding")));
    }
}

TEST_F(ArchiveDumpTest, ADumpThatCannotBeWrittenKeepsTheOldOne)
{
    ArchiveWindow *a = open();
    ASSERT_TRUE(QFile::remove(data.file(ArchiveDump::kDumpName)));
    // A folder in the dump's place: the file cannot be written (whoever runs
    // the test), and the folder stays as it was.
    ASSERT_TRUE(QDir(data.path()).mkdir(ArchiveDump::kDumpName));
    a->StoreIN = 1;
    a->StoreArchive();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral(
        "Brackwell\rInformation\r\rThe archive database could not be saved to \"charts archive.xml\".\r")));
    EXPECT_TRUE(QFileInfo(data.file(ArchiveDump::kDumpName)).isDir());
}

// An archive damaged in a way SQLite reads without an error: the root of
// aPrice's tree names only two of its pages, so the table reads as a few of
// its 1200 rows. The opening finds it, and every road that writes the dump
// from the archive (the first opening without a dump, a mirror, an import)
// refuses it with a box that names the file, the reason and what helps,
// and leaves both files as they were; the archive rebuilt from its dump
// afterwards is the archive as last dumped, all its months there.
TEST_F(ArchiveDumpTest, AnArchiveThatFailsItsCheckIsNotDumped)
{
    std::vector<ArchivedEquity> equities;
    for (int e = 0; e < 20; ++e) {
        ArchivedEquity one = equity(QStringLiteral("E%1.L - Equity %1").arg(e, 2, 10, QChar(u'0')),
                                    QStringLiteral("201901%1.000001").arg(e, 2, 10, QChar(u'0')));
        one.months.clear();
        for (int m = 0; m < 60; ++m)
            one.months.push_back({2000 + m / 12, 1 + m % 12, QStringLiteral("/01 1.00*100/02 1.25*300")});
        equities.push_back(one);
    }
    enum class Road { FirstOpening, Mirror, Import };
    const struct {
        const char *what;
        Road road;
        bool dumpFirst; // a dump of the sound archive lies in the folder
    } roads[] = {
        {"the first opening", Road::FirstOpening, false},
        {"a mirror", Road::Mirror, true},
        {"an import", Road::Import, true},
    };
    const QString archivePath = data.file(globalStuff::kArchiveDbName);
    QFile::remove(archivePath);
    {
        MyADB db;
        db.Create(archivePath);
        db.setSchemaVersion(kSchemaVersion);
        plat::db::Database::Transaction tx(db);
        for (const ArchivedEquity &e : equities)
            append(db, e);
        tx.commit();
    }
    const QByteArray sound = data.read(globalStuff::kArchiveDbName);
    for (const auto &r : roads) {
        SCOPED_TRACE(r.what);
        if (ArchiveWindow::exists())
            ArchiveWindow::instance()->close();
        ArchiveWindow::destroyInstance();
        data.write(globalStuff::kArchiveDbName, sound);
        QFile::remove(data.file(ArchiveDump::kDumpName));
        QByteArray dump;
        if (r.dumpFirst) {
            open()->close();
            ArchiveWindow::destroyInstance();
            dump = dumpBytes();
            ASSERT_FALSE(dump.isEmpty());
        }
        damaged::forgetChildrenOfRoot(archivePath, damaged::rootOf(archivePath, QStringLiteral("aPrice")),
                                      damaged::pageSizeOf(archivePath));
        const QByteArray archive = data.read(globalStuff::kArchiveDbName);
        messages.clear();

        ArchiveWindow *a = open();
        if (r.road == Road::Mirror) {
            a->CreateMirror();
        } else if (r.road == Road::Import) {
            // The default exchange file, holding no rows.
            const QString vdb = data.file(QStringLiteral("exchange.vdb"));
            QFile::remove(vdb);
            plat::db::Database exchange;
            exchange.Create(vdb);
            auto t = std::make_unique<plat::db::Table>(QStringLiteral("xmltmp"));
            for (const char *f : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
                t->addField(QLatin1String(f), plat::db::FieldKind::String, 500);
            exchange.CreateTable(std::move(t));
            exchange.DumpTable(QStringLiteral("xmltmp"), data.file(QStringLiteral("charts.xml")));
            exchange.Close();
            a->LoadXMLFile();
        }

        // The opening finds the damage; a mirror or an import, refused
        // again, names the way back too.
        const qsizetype boxes = r.road == Road::FirstOpening ? 1 : 2;
        ASSERT_EQ(messages.texts().size(), boxes) << messages.texts().join(QChar(u'\n')).toStdString();
        const QString box = messages.last();
        const QString lead = r.road == Road::FirstOpening
            ? QStringLiteral("The archive database cannot be used.")
            : QStringLiteral("The archive database could not be saved to \"charts archive.xml\".");
        EXPECT_TRUE(box.startsWith(QStringLiteral("Brackwell\rInformation\r\r") + lead
                                   + QStringLiteral("\r\"charts archive.vdb\" fails its check: ")))
            << box.toStdString();
        const QString helps = r.dumpFirst
            ? QStringLiteral("Archives > \"Restore the Archive Database\" rebuilds it from \"charts archive.xml\" of "
                             "%1; what was changed after that dump is not in it.")
                  .arg(globalStuff::MakeFileStamp(QFileInfo(data.file(ArchiveDump::kDumpName)).lastModified()))
            : QStringLiteral("Put a sound copy of \"charts archive.vdb\" (one from before the damage) in %1.")
                  .arg(plat::DataFolder());
        EXPECT_TRUE(box.endsWith(QStringLiteral(". No dump is written from it, and the archive and \"charts "
                                                "archive.xml\" are kept as they were. ")
                                 + helps))
            << box.toStdString();
        EXPECT_EQ(a->st2->text(), kArchiveView);
        EXPECT_EQ(dumpBytes(), dump);
        EXPECT_EQ(data.read(globalStuff::kArchiveDbName), archive);

        if (!r.dumpFirst)
            continue;
        // Restore the Archive Database: the archive as last dumped.
        a->StoreIN = 0;
        a->StoreArchive();
        EXPECT_EQ(globalStuff::aDb->SqlSelect(QStringLiteral("select * from aPrice"))->RecordCount(), 1200);
        EXPECT_EQ(dumpBytes(), dump);
    }
}

} // namespace
