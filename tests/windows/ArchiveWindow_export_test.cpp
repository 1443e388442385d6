// The XML export through the archive window: which rows the checked list
// writes and in what order, the dialog and its suggested names, and what
// the window shows afterwards.

#include "ArchiveExchangeFixture.h"

#include "store/exchangefile.h"
#include "support/FixedClock.h"

#include <QTemporaryDir>

namespace {

const QString kA = QStringLiteral("20190101.000001");
const QString kB = QStringLiteral("20190101.000002");

class ArchiveExportTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        seedArchive({{QStringLiteral("AAA.L - Alpha plc"), kA, QStringLiteral("aGood6"), QStringLiteral("9.99"),
                      QStringLiteral("alpha note"),
                      {{2019, 4, QStringLiteral("/01 4*1")}, {2019, 3, QStringLiteral("/01 3*1")}}},
                     {QStringLiteral("BBB.L - Beta plc"), kB, QStringLiteral("aGood7"), QString(), QString(), {}}});
    }

    // The file's rows as "a|f|h|i|j" (and "|m" when it has m).
    QStringList exported(const QString &path)
    {
        EXPECT_TRUE(dir.isValid());
        plat::db::Database scratch;
        scratch.Create(dir.filePath(QStringLiteral("read%1.vdb").arg(++reads)));
        const auto fault = ExchangeFile::Load(scratch, QStringLiteral("xmltmp"), path);
        EXPECT_FALSE(fault) << (fault ? ExchangeFile::FaultText(*fault).toStdString() : std::string());
        QStringList out;
        if (fault)
            return out;
        auto rs = scratch.SqlSelect(QStringLiteral("select * from xmltmp order by rowid"));
        for (bool on = rs->FirstRecord(); on; on = rs->NextRecord()) {
            QStringList v;
            for (const char *f : {"a", "f", "h", "i", "j"})
                v << rs->field(QLatin1String(f));
            if (rs->hasField(QStringLiteral("m")))
                v << rs->field(QStringLiteral("m"));
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }

    QString defaultFile() const { return data.file(QStringLiteral("charts.xml")); }

    QTemporaryDir dir;
    int reads = 0;
};

TEST_F(ArchiveExportTest, TheCheckedRowsGoOutInListOrder)
{
    const QString alpha = QStringLiteral("AAA.L - Alpha plc|0|") + kA + QStringLiteral("|none|none");
    const QString beta = QStringLiteral("BBB.L - Beta plc|0|") + kB + QStringLiteral("|none|none");
    const QString march = QStringLiteral("none|none|") + kA + QStringLiteral("|3|2019");
    const QString april = QStringLiteral("none|none|") + kA + QStringLiteral("|4|2019");
    const struct {
        const char *what;
        QStringList checked; // row texts' starts, after A is expanded
        QStringList rows;
        const char *renamed = nullptr; // a month row's text made no month
    } cases[] = {
        {"an equity with its months", {"AAA"}, {alpha, april, march}},
        {"an equity without months", {"BBB"}, {beta}},
        {"a month of an unchecked equity", {"April"}, {alpha, april}},
        {"two months: the equity once, list order", {"March", "April"}, {alpha, march, april}},
        {"a month named no month", {"Marchy"}, {alpha}, "       Marchy  2019"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveWindow *a = open();
        a->archLB->setExpanded(rowOf(*a, QStringLiteral("AAA")), true);
        ASSERT_EQ(a->archLB->ListCount(), 4);
        // Months listed by year and month: March before April.
        ASSERT_TRUE(a->archLB->Cell(1, 0).contains(QStringLiteral("March")));
        if (c.renamed)
            a->archLB->setCell(1, 0, QLatin1String(c.renamed));
        for (const QString &start : c.checked)
            check(*a, rowOf(*a, start));
        a->MakeXMLFile();
        EXPECT_EQ(exported(defaultFile()), c.rows);
        EXPECT_TRUE(messages.texts().isEmpty());
        // The exchange table went with the export.
        EXPECT_EQ(globalStuff::aDb->table(QStringLiteral("xmltmp")), nullptr);
        a->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ArchiveExportTest, TheMirrorWithNoteModeCarriesCostAndNoteWhole)
{
    ArchiveWindow *a = open();
    const QString note = QString(1500, QLatin1Char('n')) + QStringLiteral("\r&<end>");
    globalStuff::aDb->SqlExecute(QStringLiteral("update aEquity set NoteA = ? where equityIDA = ?"), {note, kA});
    check(*a, rowOf(*a, QStringLiteral("AAA")));
    a->totalbase = true;
    a->MakeXMLFile();
    a->totalbase = false;
    const QStringList rows = exported(defaultFile());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("AAA.L - Alpha plc|9.99|") + kA + QStringLiteral("|none|none|") + note);
}

TEST_F(ArchiveExportTest, TheDialogSuggestsANameByCountAndClock)
{
    globalStuff::saveload = QStringLiteral("1");
    const FixedClock clock(2026, 1, 2, 3, 4, 5);
    ArchiveWindow *a = open();
    a->st2->setText(QStringLiteral("Working with Imported XML: OTHER.XML"));
    check(*a, rowOf(*a, QStringLiteral("AAA")));
    saveAnswer = dir.filePath(QStringLiteral("chosen.xml"));
    a->MakeXMLFile();
    ASSERT_EQ(saveRequests.size(), 1);
    const plat::SaveFileRequest &r = saveRequests[0];
    EXPECT_EQ(r.fileName, QStringLiteral("20260102-030405.xml"));
    EXPECT_EQ(r.title, QStringLiteral("Export XML File"));
    EXPECT_EQ(r.prompt, QStringLiteral("Select an XML file to export selected records to....."));
    EXPECT_EQ(r.actionText, QStringLiteral("Export"));
    EXPECT_EQ(r.folder, plat::DocumentsFolder());
    EXPECT_EQ(r.filter, QStringLiteral("text (*.xml)"));
    EXPECT_EQ(exported(*saveAnswer).size(), 3);
    EXPECT_FALSE(data.exists(QStringLiteral("charts.xml")));
    EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: OTHER.XML"));
    EXPECT_TRUE(a->st2->alignment() & Qt::AlignHCenter);

    // Two checked rows; then a cancel: no file, the window as before.
    check(*a, rowOf(*a, QStringLiteral("BBB")));
    saveAnswer.reset();
    a->MakeXMLFile();
    EXPECT_EQ(saveRequests.last().fileName, QStringLiteral("GroupXML.xml"));
    EXPECT_TRUE(a->pbA->isHidden());
    EXPECT_TRUE(a->TBArchive1->TA4->isEnabled());
    EXPECT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: OTHER.XML"));
    EXPECT_EQ(globalStuff::aDb->table(QStringLiteral("xmltmp")), nullptr);
}

TEST_F(ArchiveExportTest, NothingCheckedBusyOrUnwritable)
{
    ArchiveWindow *a = open();
    a->MakeXMLFile();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
        "Brackwell\rMissing Information\r\rThere are no records selected (checked) to be included in the XML file.")});
    EXPECT_FALSE(data.exists(QStringLiteral("charts.xml")));

    // While another operation runs, nothing at all.
    check(*a, rowOf(*a, QStringLiteral("AAA")));
    messages.clear();
    a->pbA->show();
    a->MakeXMLFile();
    a->pbA->hide();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(data.exists(QStringLiteral("charts.xml")));

    // A file that cannot be written: a box with the reason, and the earlier
    // file stays.
    a->MakeXMLFile();
    const QByteArray earlier = data.read(QStringLiteral("charts.xml"));
    ASSERT_FALSE(earlier.isEmpty());
    globalStuff::saveload = QStringLiteral("1");
    saveAnswer = data.file(QStringLiteral("no such folder/x.xml"));
    a->MakeXMLFile();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(
        QStringLiteral("Brackwell\rInformation\r\rThe XML file could not be written.\r")));
    EXPECT_EQ(data.read(QStringLiteral("charts.xml")), earlier);
    EXPECT_EQ(globalStuff::aDb->table(QStringLiteral("xmltmp")), nullptr);
    EXPECT_TRUE(a->pbA->isHidden());
}

TEST_F(ArchiveExportTest, InsideTheDialogNoOtherOperationRunsAndACloseWaits)
{
    globalStuff::saveload = QStringLiteral("1");
    ArchiveWindow *a = open();
    check(*a, rowOf(*a, QStringLiteral("AAA")));
    bool openDuring = false;
    QString shownDuring;
    const QString target = dir.filePath(QStringLiteral("during.xml"));
    plat::SetSaveFileChooser([&](const plat::SaveFileRequest &) -> std::optional<QString> {
        a->close();
        openDuring = ArchiveWindow::exists() && a->isVisible();
        a->CreateMirror();
        shownDuring = a->st2->text();
        return target;
    });
    a->MakeXMLFile();
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(shownDuring, QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB"));
    EXPECT_EQ(exported(target).size(), 3);
    EXPECT_FALSE(ArchiveWindow::exists()) << "the close asked meanwhile comes at the end";
}

TEST_F(ArchiveExportTest, TheSettingToggleReadsTheLastRefreshedMark)
{
    ArchiveWindow *a = open();
    globalStuff::saveload = QStringLiteral("0");
    a->ArchAsFrm();
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("1"));
    a->ArchAsFrm();
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("0"));
}

} // namespace
