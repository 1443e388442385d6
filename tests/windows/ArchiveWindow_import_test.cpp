// The XML import through the archive window: an export read back, the
// modes, repeats, refusals with their boxes, a failure in the middle of the
// copy, and the archive coming back after a kill.

#include "ArchiveExchangeFixture.h"

#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const QString kA = QStringLiteral("20190101.000001");
const QString kB = QStringLiteral("20190101.000002");

class ArchiveImportTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        seedArchive({{QStringLiteral("AAA.L - Alpha plc"), kA, QStringLiteral("aGood6"), QStringLiteral("9.99"),
                      QString(1500, QLatin1Char('n')),
                      {{2019, 3, QStringLiteral("/01 3*1")}, {2019, 4, QStringLiteral("/01 4*1")}}},
                     {QStringLiteral("BBB.L - Beta plc"), kB, QStringLiteral("aGood7"), QString(), QString(),
                      {{2020, 12, QStringLiteral("/01 12*1")}}}});
        ASSERT_TRUE(dir.isValid());
    }

    // An exchange file written by the table dump, rows of fields a to l.
    QString exchangeFile(const QString &name, const QList<QStringList> &rows)
    {
        plat::db::Database db;
        QFile::remove(dir.filePath(name + QStringLiteral(".vdb")));
        db.Create(dir.filePath(name + QStringLiteral(".vdb")));
        auto t = std::make_unique<plat::db::Table>(QStringLiteral("xmltmp"));
        for (const char *f : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
            t->addField(QLatin1String(f), plat::db::FieldKind::String, 500);
        plat::db::Table *table = db.CreateTable(std::move(t));
        for (const QStringList &row : rows) {
            table->SetBlank();
            for (int i = 0; i < row.size(); ++i)
                table->fields()[size_t(i)]->setString(row[i]);
            table->AddRecord();
        }
        const QString path = dir.filePath(name);
        db.DumpTable(QStringLiteral("xmltmp"), path);
        return path;
    }
    static QStringList equityRow(const QString &a, const QString &id)
    {
        return {a, "1", "2", "3", "4", "5.55", "aX2", id, "none", "none", "none", "none"};
    }
    static QStringList monthRow(const QString &id, const QString &month, const QString &days)
    {
        return {"none", "none", "none", "none", "none", "none", "none", id, month, "2021", days, "hl"};
    }
    void importFile(ArchiveWindow &a, const QString &path)
    {
        globalStuff::saveload = QStringLiteral("1");
        openAnswer = path;
        a.LoadXMLFile();
    }

    QTemporaryDir dir;
};

TEST_F(ArchiveImportTest, AnExportReadsBackEqualInBothModes)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    for (const bool withNote : {false, true}) {
        SCOPED_TRACE(withNote);
        a->StoreIN = 0;
        a->StoreArchive();
        a->SelectAll();
        a->totalbase = withNote;
        a->MakeXMLFile();
        a->LoadXMLFile();
        a->totalbase = false;
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: CHARTS.XML"));
        EXPECT_TRUE(a->pbA->isHidden());
        QStringList expected = archived;
        if (!withNote) {
            // Files for sharing carry neither the cost nor the note.
            expected[0] = kA + QStringLiteral("|AAA.L - Alpha plc|0|");
            expected[1] = kB + QStringLiteral("|BBB.L - Beta plc|0|");
        }
        EXPECT_EQ(content(), expected);
        EXPECT_EQ(a->archLB->ListCount(), 2);
        EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility"));
        EXPECT_EQ(globalStuff::aDb->table(QStringLiteral("xmltmp")), nullptr);
    }
    // Closing brings the archive back from its dump.
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ArchiveWindow *again = open();
    EXPECT_EQ(content(), archived);
    EXPECT_EQ(again->st2->text(), kArchiveView);
}

TEST_F(ArchiveImportTest, RepeatsLoneMonthsNoneInCapitalsAndNoRows)
{
    ArchiveWindow *a = open();
    const QString c = QStringLiteral("20210101.000003"), d = QStringLiteral("20210101.000004");
    QStringList capitalNone = monthRow(d, QStringLiteral("5"), QStringLiteral("/d5"));
    capitalNone[0] = QStringLiteral("NONE");
    importFile(*a, exchangeFile(QStringLiteral("shared.xml"),
                                {equityRow(QStringLiteral("CCC - First"), c), monthRow(c, "1", "/first"),
                                 equityRow(QStringLiteral("CCC - Second"), c), monthRow(c, "1", "/second"),
                                 monthRow(c, "2", "/feb"), capitalNone}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(content(), QStringList({c + QStringLiteral("|CCC - First|0|"), c + QStringLiteral(" 2021/1 /first"),
                                      c + QStringLiteral(" 2021/2 /feb"), d + QStringLiteral(" 2021/5 /d5")}));
    EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: SHARED.XML"));

    importFile(*a, exchangeFile(QStringLiteral("empty.xml"), {}));
    EXPECT_TRUE(content().isEmpty());
    EXPECT_EQ(a->archLB->ListCount(), 0);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility - No archived records found"));
    EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: EMPTY.XML"));
}

TEST_F(ArchiveImportTest, RefusedFilesShowTheirBoxesAndTheArchiveComesBack)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    const QString mainBackup = dir.filePath(QStringLiteral("charts backup.xml"));
    globalStuff::mDb->Dump(mainBackup);
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just text");
    }
    const QString head = QStringLiteral("Brackwell\rInformation\r\rUnable to load selected XML file.\r\r");
    const QString help =
        QStringLiteral("\rSee Help - The Archive Restoring and Sharing Utility - XML Files for more information on this file.");
    const struct {
        const char *what;
        QString path;
        QString box;
    } cases[] = {
        {"main backup", mainBackup,
         head + QStringLiteral("The file selected CHARTS BACKUP.XML is the backup file for the principle database and "
                               "cannot be restored to the archives.") + help},
        {"archive dump", data.file(ArchiveDump::kDumpName),
         head + QStringLiteral("The file selected CHARTS ARCHIVE.XML is the backup file for the archive database. One "
                               "must use the 'Restore the Archive Database' menu item, not the 'Import the default XML "
                               "File' menu item.") + help},
        {"plain text", plain,
         head + QStringLiteral("The file selected NOTES.TXT was not created using the Archive Utility and therefore "
                               "cannot be restored.\rPlease select another file.")},
        {"month 13", exchangeFile(QStringLiteral("bad.xml"), {equityRow("X", kA), monthRow(kA, "13", "/x")}),
         head + QStringLiteral("The file selected BAD.XML was not created using the Archive Utility and therefore "
                               "cannot be restored.\rRow 2, field i: \"13\" is not a month from 1 to 12.\rPlease "
                               "select another file.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Shown content first: a refusal goes back to the archive all the same.
        importFile(*a, exchangeFile(QStringLiteral("good.xml"), {equityRow(QStringLiteral("GOOD"), kB)}));
        const QByteArray dump = data.read(ArchiveDump::kDumpName);
        messages.clear();
        importFile(*a, c.path);
        EXPECT_EQ(messages.texts(), QStringList{c.box});
        EXPECT_EQ(content(), archived);
        EXPECT_EQ(a->st2->text(), kArchiveView);
        EXPECT_EQ(data.read(ArchiveDump::kDumpName), dump) << "an import shown: the dump stays";
    }
    // The default file missing; and a cancelled dialog.
    messages.clear();
    globalStuff::saveload = QStringLiteral("0");
    a->LoadXMLFile();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "Brackwell\rMissing Information\r\rUnable to load default XML file.\r\rThere was no 'charts.xml' file "
                  "found.\rIf there is no 'charts.xml' file in the folder from which this app is launched.\rPlease use "
                  "'Make the default XML File' menu item to create the file.")});
    importFile(*a, exchangeFile(QStringLiteral("good.xml"), {equityRow(QStringLiteral("GOOD"), kB)}));
    openAnswer.reset();
    a->LoadXMLFile();
    EXPECT_EQ(content(), archived);
    EXPECT_EQ(a->st2->text(), kArchiveView);
    EXPECT_EQ(openRequests.last().title, QStringLiteral("Import XML File"));
    EXPECT_EQ(openRequests.last().prompt, QStringLiteral("Select a XML file to Import"));
    EXPECT_EQ(openRequests.last().actionText, QStringLiteral("Import"));
    EXPECT_EQ(openRequests.last().filter, QStringLiteral("text (*.xml)"));
}

TEST_F(ArchiveImportTest, AFailureInTheCopyRollsBackToTheArchive)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    globalStuff::aDb->SqlExecute(QStringLiteral(
        "create trigger boom before insert on aPrice when new.DayStringA = '/boom' begin select raise(abort, "
        "'injected failure'); end"));
    importFile(*a, exchangeFile(QStringLiteral("boom.xml"), {equityRow(QStringLiteral("X"), kB),
                                                            monthRow(kB, "1", "/fine"), monthRow(kB, "2", "/boom")}));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Injected failure."))) << messages.last().toStdString();
    EXPECT_EQ(content(), archived);
    EXPECT_EQ(a->st2->text(), kArchiveView);
    EXPECT_TRUE(a->pbA->isHidden());
    EXPECT_FALSE(ArchiveDump::IsMarked(*globalStuff::aDb));
}

TEST_F(ArchiveImportTest, AKillWhileAnImportIsShownComesBackToTheArchive)
{
    ArchiveWindow *a = open();
    const QStringList archived = content();
    importFile(*a, exchangeFile(QStringLiteral("shown.xml"), {equityRow(QStringLiteral("SHOWN"), kB)}));
    ASSERT_NE(content(), archived);
    ASSERT_TRUE(ArchiveDump::IsMarked(*globalStuff::aDb));
    // No close steps: the program ends with the imported rows in the file.
    ArchiveWindow::destroyInstance();
    globalStuff::aDb.reset();
    ArchiveWindow *again = open();
    EXPECT_EQ(content(), archived);
    EXPECT_EQ(again->st2->text(), kArchiveView);
    EXPECT_FALSE(ArchiveDump::IsMarked(*globalStuff::aDb));
}

// The import over an archive that another program holds (from before the
// window opened, or from after, reading or in an exclusive transaction), or
// on a full disk: one box, whose reason is a sentence without a statement,
// the archive shown as it was, and both files in the data folder as they
// were.
TEST_F(ArchiveImportTest, AnImportOverAHeldArchiveOrOnAFullDiskShowsOneBoxAndChangesNoFile)
{
    const QString inUse = QStringLiteral("\"charts archive.vdb\" is in use by another program.");
    const std::vector<HeldFill> cases = {
        {"held from before the opening", true, damaged::HeldFile::Exclusive, false, inUse},
        {"held in an exclusive transaction after the opening", false, damaged::HeldFile::Exclusive, false, inUse},
        {"read by another program after the opening", false, damaged::HeldFile::Reading, false, inUse},
        // Room for the dump before the import, none for the archive to grow.
        {"a full disk", false, std::nullopt, true, QStringLiteral("Unable to load selected XML file.\r\rDisk I/O error.")},
    };
    // More months than the archive's free pages take.
    QList<QStringList> fileRows;
    for (int e = 0; e < 20; ++e) {
        const QString id = QStringLiteral("202001%1.000001").arg(e, 2, 10, QChar(u'0'));
        fileRows << equityRow(QStringLiteral("HELD"), id);
        for (int m = 1; m <= 12; ++m)
            fileRows << monthRow(id, QString::number(m), QStringLiteral("/01 1.00*100").repeated(30));
    }
    const QString path = exchangeFile(QStringLiteral("held.xml"), fileRows);
    expectEachHeldFillChangesNothing(cases, [&](ArchiveWindow &a) { importFile(a, path); });
}

} // namespace
