// The archive's dump and its rebuild through the archive window: the dump
// replaces the file whole and leaves the window as it is, every other
// StoreIN rebuilds and shows the archive, and a missing or damaged dump
// keeps both files with a box that says why.

#include "ArchiveExchangeFixture.h"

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
        {"cut short", cut, "is not a readable dump"},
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

} // namespace
