// The mirror of the main database through the archive window: the main
// list's equities in its order with cost, note and months, the header rows
// skipped, the progress and status line, and the archive back afterwards.

#include "ArchiveExchangeFixture.h"

#include "mainwindow/EquityCells.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString kMirrorView = QStringLiteral("Working with Mirror of Brackwell database.");

class ArchiveMirrorTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        seedArchive({{QStringLiteral("OLD.L - Archived plc"), QStringLiteral("20100101.000001"),
                      QStringLiteral("aGood6"), QString(), QString(), {{2010, 1, QStringLiteral("/old")}}}});
        w->equityLB->DeleteAllRows();
        w->equityLB->setColumnCount(EquityCell::Count);
    }

    void addMain(const QString &descript, const QString &id, const QString &buy, const QString &note, int months)
    {
        Equity *e = globalStuff::mDb->mEq;
        e->SetBlank();
        e->dbdescript->setString(descript);
        e->dbequityID->setString(id);
        e->dbperf->setString(QStringLiteral("bGood3"));
        e->dbbuy->setString(buy);
        e->dbnote->setString(note);
        e->AddRecord();
        for (int m = 1; m <= months; ++m) {
            Price *p = globalStuff::mDb->mPrc;
            p->SetBlank();
            p->dbpriceID->setString(id);
            p->dbyear->setInt(2022);
            p->dbmonth->setInt(m);
            p->dbDaystring->setString(QStringLiteral("/m%1").arg(m));
            p->AddRecord();
        }
    }
    void listRow(const QString &text, const QString &id = {})
    {
        w->equityLB->AddRow(text);
        w->equityLB->setCell(w->equityLB->LastIndex(), EquityCell::EquityId, id);
    }
};

TEST_F(ArchiveMirrorTest, TheMainListIsMirroredInItsOrderWithCostNoteAndMonths)
{
    addMain(QStringLiteral("ZZZ.L - Zulu plc"), QStringLiteral("20220101.000001"), QStringLiteral("5.00"),
            QStringLiteral("zulu note"), 2);
    addMain(QStringLiteral("AAA.L - Alpha plc"), QStringLiteral("20220101.000002"), QString(), QString(), 0);
    listRow(QStringLiteral("Banks Sector..."));
    listRow(QStringLiteral("ZZZ.L - Zulu plc"), QStringLiteral("20220101.000001"));
    listRow(QStringLiteral("MINING SECTOR..."));
    listRow(QStringLiteral("AAA.L - Alpha plc"), QStringLiteral("20220101.000002"));

    ArchiveWindow *a = open();
    const QStringList archived = content();
    QFile::remove(data.file(ArchiveDump::kDumpName));
    a->CreateMirror();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_TRUE(data.exists(ArchiveDump::kDumpName)) << "the archive went to its dump first";
    EXPECT_EQ(content(), QStringList({QStringLiteral("20220101.000001|ZZZ.L - Zulu plc|5.00|zulu note"),
                                      QStringLiteral("20220101.000002|AAA.L - Alpha plc||"),
                                      QStringLiteral("20220101.000001 2022/1 /m1"),
                                      QStringLiteral("20220101.000001 2022/2 /m2")}));
    // The main list's order, not the alphabetical one.
    ASSERT_EQ(a->archLB->ListCount(), 2);
    EXPECT_TRUE(a->archLB->Cell(0, 0).startsWith(QStringLiteral("ZZZ.L")));
    EXPECT_TRUE(a->archLB->Cell(1, 0).startsWith(QStringLiteral("AAA.L")));
    EXPECT_EQ(a->st2->text(), kMirrorView);
    EXPECT_EQ(a->st2->geometry().left(), 4);
    EXPECT_TRUE(a->st2->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(a->pbA->isHidden());
    EXPECT_EQ(a->pbA->maximum(), 3);
    EXPECT_EQ(a->pbA->value(), 3);
    EXPECT_FALSE(globalStuff::leaveAdbOpen);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility"));

    // A second mirror while one is shown leaves the dump alone.
    const QByteArray dump = data.read(ArchiveDump::kDumpName);
    a->CreateMirror();
    EXPECT_EQ(data.read(ArchiveDump::kDumpName), dump);

    // Closing brings back the archive as it was before the mirror.
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    EXPECT_EQ(content(), archived);
}

TEST_F(ArchiveMirrorTest, AnEmptyListStillShowsTheMirror)
{
    listRow(QStringLiteral("Banks Sector..."));
    ArchiveWindow *a = open();
    a->CreateMirror();
    EXPECT_TRUE(content().isEmpty());
    EXPECT_EQ(a->archLB->ListCount(), 0);
    EXPECT_EQ(a->st2->text(), kMirrorView);
}

TEST_F(ArchiveMirrorTest, BusyDoesNothingAndAFailureGoesBackToTheArchive)
{
    addMain(QStringLiteral("AAA.L - Alpha plc"), QStringLiteral("20220101.000002"), QString(), QString(), 2);
    listRow(QStringLiteral("AAA.L - Alpha plc"), QStringLiteral("20220101.000002"));
    ArchiveWindow *a = open();
    const QStringList archived = content();
    const QByteArray dump = data.read(ArchiveDump::kDumpName);
    globalStuff::aDb->aEq->DeleteAllRecords(); // a change the dump does not hold yet

    a->pbA->show();
    a->CreateMirror();
    a->pbA->hide();
    EXPECT_EQ(data.read(ArchiveDump::kDumpName), dump);
    EXPECT_EQ(a->st2->text(), kArchiveView);
    EXPECT_TRUE(messages.texts().isEmpty());

    const QStringList changed = content();
    globalStuff::aDb->SqlExecute(QStringLiteral(
        "create trigger boom before insert on aPrice when new.MonthA = 2 begin select raise(abort, 'injected "
        "failure'); end"));
    a->CreateMirror();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Injected failure."))) << messages.last().toStdString();
    EXPECT_EQ(content(), changed) << "the archive as it was when the mirror began";
    EXPECT_EQ(a->st2->text(), kArchiveView);
    EXPECT_FALSE(globalStuff::leaveAdbOpen);
    EXPECT_TRUE(a->pbA->isHidden());
    Q_UNUSED(archived);
}

// A mirror over an archive that another program holds (from before the
// window opened, or from after, reading or in an exclusive transaction), or
// on a full disk: one box, whose reason is a sentence without a statement,
// the archive listed as it was, and both files in the data folder as they
// were.
TEST_F(ArchiveMirrorTest, AMirrorOverAHeldArchiveOrOnAFullDiskShowsOneBoxAndChangesNoFile)
{
    const QString inUse = QStringLiteral("\"charts archive.vdb\" is in use by another program.");
    const std::vector<HeldFill> cases = {
        {"held from before the opening", true, damaged::HeldFile::Exclusive, false, inUse},
        {"held in an exclusive transaction after the opening", false, damaged::HeldFile::Exclusive, false, inUse},
        {"read by another program after the opening", false, damaged::HeldFile::Reading, false,
         QStringLiteral("The mirror of the Brackwell database could not be made.\r") + inUse},
        // Room for the dump before the mirror, none for the archive to grow.
        {"a full disk", false, std::nullopt, true,
         QStringLiteral("The mirror of the Brackwell database could not be made.\rDisk I/O error.")},
    };
    for (int e = 0; e < 40; ++e) {
        const QString id = QStringLiteral("202201%1.000001").arg(e, 2, 10, QChar(u'0'));
        const QString name = QStringLiteral("M%1.L - Mirrored %1").arg(e, 2, 10, QChar(u'0'));
        addMain(name, id, QString(), QStringLiteral("a note ").repeated(40), 12);
        listRow(name, id);
    }
    expectEachHeldFillChangesNothing(cases, [](ArchiveWindow &a) { a.CreateMirror(); });
}

} // namespace
