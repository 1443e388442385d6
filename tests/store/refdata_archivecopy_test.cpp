// The archive copy of an equity: what lands in the archive, the replacement
// of an earlier copy, all or nothing on failure, and who closes the archive.

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "store/ArchiveCells.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/months.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One month row in a form the tests can compare. Two months are equal only if the date and both
// packed strings match, so whole vectors can be checked in one line.
struct Month {
    int year;
    int month;
    QString days;
    QString daysHL;
    bool operator==(const Month &o) const
    {
        return year == o.year && month == o.month && days == o.days && daysHL == o.daysHL;
    }
};

// GoogleTest finds this operator when it reports a mismatch. Cutting the day string to 20
// characters keeps the message readable.
std::ostream &operator<<(std::ostream &os, const Month &m)
{
    return os << m.year << "/" << m.month << " " << m.days.left(20).toStdString();
}

// A packed month as the price routines write it, long enough to come near
// the field's 500 characters.
QString packedMonth(int seed)
{
    // For seed 1 the text starts "/012.25*1001/023.50*1002/": the day in two digits, the price 1 +
    // 1.25 per day, and 1000 plus the day. Seeds above 100 give 16 characters a day, so 31 days
    // and the first slash make 497.
    QString s = QStringLiteral("/");
    for (int day = 1; day <= 31; ++day)
        s += QStringLiteral("%1%2*%3/").arg(day, 2, 10, QChar(u'0')).arg(seed + day * 1.25, 0, 'f', 2).arg(1000 * seed + day);
    return s;
}

// The copying functions take their rows from cursors on mainDb but write through the global aDb,
// and leaveAdbOpen and archiveReused decide whether aDb is closed at the end. The tests follow the
// order SearchArch, SaveArchPrc, SaveArchEq, and the last of these completes the copy. Results are
// mostly read through a connection of their own, so they show what has reached the file.
class ArchiveCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mainDb.Create(dir.filePath(QStringLiteral("charts.vdb")));
        archivePath = dir.filePath(QStringLiteral("charts archive.vdb"));
        // Makes the archive file with its tables and closes it again; openArchive then opens that
        // file as the global archive.
        MyADB fresh;
        fresh.Create(archivePath);
        fresh.Close();
        openArchive();
        // With both flags false, a copy closes the archive when it is done.
        globalStuff::leaveAdbOpen = false;
        globalStuff::archiveReused = false;
        // Asking for the list stands for reaching the archive window, which
        // opens the window when it is closed.
        globalStuff::ArchiveListHook = [this] {
            // Counted so that a test can prove the window was not asked for.
            ++windowRequests;
            return &list;
        };
        list.setColumnCount(4);
        globalStuff::LoadMosDays();
    }

    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must be gone before the fixture is.
        globalStuff::ArchiveListHook = nullptr;
        globalStuff::leaveAdbOpen = false;
        globalStuff::archiveReused = false;
        // Closes the archive before the temporary folder that holds its file is deleted.
        globalStuff::aDb.reset();
    }

    // Needed again before a further copy whenever the one before has closed the archive. An
    // archive still held is destroyed by the assignment.
    void openArchive()
    {
        globalStuff::aDb = std::make_unique<MyADB>();
        globalStuff::aDb->Open(archivePath);
    }

    // The prices are fixed, because only the test of the full row looks at them; its table of
    // expected values must match the texts here.
    void addEquity(const QString &id, const QString &descript, const QString &perf, const QString &note)
    {
        Equity &t = *mainDb.mEq;
        t.SetBlank();
        t.dbdescript->setString(descript);
        t.dbhigh->setString(QStringLiteral("45.10"));
        t.dblow->setString(QStringLiteral("30.02"));
        t.dbtarg->setString(QStringLiteral("50.00y"));
        t.dbdivd->setString(QStringLiteral("1.12"));
        t.dbperf->setString(perf);
        t.dbequityID->setString(id);
        t.dbbuy->setString(QStringLiteral("33.75"));
        t.dbnote->setString(note);
        t.AddRecord();
    }

    void addMonth(const QString &id, const Month &m)
    {
        Price &t = *mainDb.mPrc;
        t.SetBlank();
        t.dbmonth->setInt(m.month);
        t.dbyear->setInt(m.year);
        t.dbDaystring->setString(m.days);
        t.dbDaystringHL->setString(m.daysHL);
        t.dbpriceID->setString(id);
        t.AddRecord();
    }

    // Deletes the first matching row only, which is enough as the tests add a month once per
    // equity.
    void removeMainMonth(const QString &id, int year, int month)
    {
        auto c = mainDb.SqlSelect(QStringLiteral("select * from price where priceIDDB = ? and yearDB = ? and monthDB = ?"),
                                  {id, year, month});
        ASSERT_TRUE(c->FirstRecord());
        c->DeleteRecord();
    }

    // The removal's way of copying: SearchArch, SaveArchPrc, SaveArchEq.
    void copy(const QString &id, int listMode = 0, bool search = true)
    {
        // Without the search, an earlier copy of the same equity is not looked for, so this suits
        // only ids that are new to the archive.
        if (search)
            globalStuff::SearchArch(id);
        // The cursors are handed over without a call to FirstRecord, so the copying functions have
        // to find the first row themselves.
        auto prices = mainDb.SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {id});
        globalStuff::SaveArchPrc(*prices);
        auto equity = mainDb.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {id});
        globalStuff::SaveArchEq(*equity, listMode);
    }

    // The archive as a fresh reader sees it.
    QStringList archivedIds()
    {
        // A second connection sees only committed changes, so work left in an open transaction on
        // aDb does not appear here.
        MyADB db;
        db.Open(archivePath);
        QStringList ids;
        auto c = db.SqlSelect(QStringLiteral("select * from aEquity"));
        for (bool on = c->FirstRecord(); on; on = c->NextRecord())
            ids << c->field(QStringLiteral("equityIDA"));
        return ids;
    }

    std::vector<Month> archivedMonths(const QString &id)
    {
        MyADB db;
        db.Open(archivePath);
        std::vector<Month> months;
        // Sorted by date, so the comparison does not depend on the order in which the rows were
        // inserted.
        auto c = db.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ? ORDER by yearA, monthA"), {id});
        for (bool on = c->FirstRecord(); on; on = c->NextRecord())
            months.push_back({c->intField(QStringLiteral("YearA")), c->intField(QStringLiteral("MonthA")),
                              c->field(QStringLiteral("DayStringA")), c->field(QStringLiteral("DayStringHLA"))});
        return months;
    }

    // Declared before mainDb and so destroyed after it: the database is gone before its folder is
    // removed.
    QTemporaryDir dir;
    MyDB mainDb;
    QString archivePath;
    plat::Listbox list;
    int windowRequests = 0;

    // The id holds the moment of creation, here 5 January 2008, 13:45:01. The list test expects
    // that date in its row.
    const QString idA = QStringLiteral("20080105.134501");
    const QString idB = QStringLiteral("20090312.090000");
    // The seeds differ between the months and between the two strings of a month, so a swapped or
    // repeated string cannot go unnoticed.
    const Month jan{2008, 1, packedMonth(1), packedMonth(101)};
    const Month feb{2008, 2, packedMonth(2), packedMonth(102)};
    const Month mar{2008, 3, packedMonth(3), packedMonth(103)};
    const Month apr{2008, 4, packedMonth(4), packedMonth(104)};
};

} // namespace

TEST_F(ArchiveCopy, CopiesTheEquityRowAndEveryMonthUnchanged)
{
    // The carriage return, the two characters outside ASCII and the length of 5000 or more would
    // show a changed line end, a wrong encoding or a cut.
    QString note = QStringLiteral("First line\rSecond line \u00e9\u00a3 ");
    while (note.size() < 5000)
        note += QStringLiteral("more note text ");
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("aOutPerform0"), note);
    for (const Month &m : {jan, feb, mar})
        addMonth(idA, m);
    // Makes sure the test really works with long strings; for seed 1 the text has 397 characters.
    ASSERT_GT(jan.days.size(), 350);

    copy(idA);

    EXPECT_EQ(archivedIds(), QStringList{idA});
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan, feb, mar}));
    MyADB db;
    db.Open(archivePath);
    auto c = db.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {idA});
    ASSERT_TRUE(c->FirstRecord());
    const QStringList pairs[] = {
        {"DescriptA", "ABC-T - Example Co"}, {"HighA", "45.10"}, {"LowA", "30.02"}, {"TargA", "50.00y"},
        {"DivdA", "1.12"}, {"PerfA", "aOutPerform0"}, {"BuyA", "33.75"}, {"equityIDA", idA}};
    for (const QStringList &p : pairs)
        EXPECT_EQ(c->field(p[0]), p[1]) << p[0].toStdString();
    EXPECT_EQ(c->field(QStringLiteral("NoteA")), note);
    // The copy never touches the main database.
    EXPECT_EQ(mainDb.SqlSelect(QStringLiteral("select * from price"))->RecordCount(), 3);
    // List mode 0 neither opens the archive window nor changes its list.
    EXPECT_EQ(windowRequests, 0);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(ArchiveCopy, SecondCopyReplacesTheFirst)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QStringLiteral("note"));
    addEquity(idB, QStringLiteral("XYZ-N - Other Inc"), QStringLiteral("b2"), QString());
    for (const Month &m : {jan, feb, mar})
        addMonth(idA, m);
    addMonth(idB, jan);
    copy(idA);
    // The copy before has closed the archive, and another one needs it open.
    openArchive();
    copy(idB);

    // Since the first copy January has gone from the main database and
    // April has come.
    removeMainMonth(idA, 2008, 1);
    addMonth(idA, apr);
    openArchive();
    copy(idA);

    QStringList ids = archivedIds();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{idA, idB}));
    // January must be missing: the second copy replaces the earlier months and does not merge with
    // them.
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{feb, mar, apr}));
    // Copying A again must leave the rows of B alone.
    EXPECT_EQ(archivedMonths(idB), (std::vector<Month>{jan}));
}

TEST_F(ArchiveCopy, EquityWithoutMonthsGetsOnlyItsRow)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    copy(idA);
    EXPECT_EQ(archivedIds(), QStringList{idA});
    EXPECT_TRUE(archivedMonths(idA).empty());
}

TEST_F(ArchiveCopy, FailedCopyLeavesTheEarlierCopy)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    for (const Month &m : {jan, feb})
        addMonth(idA, m);
    copy(idA);
    addMonth(idA, mar);

    // The archive refuses the equity row, the last step of the copy.
    openArchive();
    // The trigger is stored in the archive file itself, so it outlasts the closing and has to be
    // dropped before the good copy. It fires on the equity row, when the months have already been
    // handed over.
    globalStuff::aDb->SqlExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON aEquity BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(copy(idA), plat::DatabaseException);
    // The failed copy had opened the archive, so it has closed it again.
    EXPECT_EQ(globalStuff::aDb, nullptr);
    openArchive();
    globalStuff::aDb->SqlExecute(QStringLiteral("DROP TRIGGER refuse"));

    EXPECT_EQ(archivedIds(), QStringList{idA});
    // March belonged to the failed copy, and January and February were due to be replaced; neither
    // change may remain.
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan, feb}));

    // Nothing of the failed copy is left over for the next one.
    copy(idA);
    EXPECT_EQ(archivedIds(), QStringList{idA});
    // The three months appear once each, so nothing was doubled by the failed attempt.
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan, feb, mar}));
}

TEST_F(ArchiveCopy, EquityCursorWithoutRowCopiesNothing)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    addMonth(idA, jan);
    copy(idA);
    // February is handed to SaveArchPrc below, so its absence from the archive shows that the
    // months were not stored without their equity row.
    addMonth(idA, feb);

    openArchive();
    globalStuff::SearchArch(idA);
    auto prices = mainDb.SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {idA});
    globalStuff::SaveArchPrc(*prices);
    auto none = mainDb.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"),
                                 {QStringLiteral("19990101.000000")});
    // List mode 1 would add a row to the list, but without an equity there is nothing to show. The
    // archive is closed all the same.
    globalStuff::SaveArchEq(*none, 1);

    EXPECT_EQ(archivedIds(), QStringList{idA});
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan}));
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(globalStuff::aDb, nullptr);
}

TEST_F(ArchiveCopy, CopyBrokenOffBeforeItsEquityRowLeavesNoTrace)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    addEquity(idB, QStringLiteral("XYZ-N - Other Inc"), QStringLiteral("b2"), QString());
    addMonth(idA, jan);
    addMonth(idB, feb);
    copy(idA);

    // A removal of A stops after its months; a mirror then copies B alone.
    openArchive();
    globalStuff::SearchArch(idA);
    auto pricesA = mainDb.SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {idA});
    globalStuff::SaveArchPrc(*pricesA);
    auto equityB = mainDb.SqlSelect(QStringLiteral("select * from equity where equityIDDB = ?"), {idB});
    // SearchArch and SaveArchPrc have not run for B, so what is still pending belongs to A and
    // must be dropped, not stored with B.
    globalStuff::SaveArchEq(*equityB, 0);

    QStringList ids = archivedIds();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{idA, idB}));
    // The search for A had already run, yet the earlier copy of A is still whole.
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan}));
    // B's February was not handed over, and A's January must not turn up under B's id.
    EXPECT_TRUE(archivedMonths(idB).empty());
}

TEST_F(ArchiveCopy, ListModeOneAppendsTheArchiveListRow)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("aOutPerform6"), QString());
    addEquity(idB, QStringLiteral("XYZ-N - Other Inc"), QStringLiteral("bNot Rated2"), QString());
    // A row that is already there shows that the copies append: the new ones take positions 1 and
    // 2.
    list.AddRow(QStringList{QStringLiteral("earlier row")});
    // Keeps the archive open between the two copies, which share one opening.
    globalStuff::leaveAdbOpen = true;
    copy(idA, 1, false);
    copy(idB, 1, false);

    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(1, ArchiveCell::Text), "ABC-T - Example Co  (created: Sat, Jan 5, 2008)........");
    EXPECT_EQ(list.Cell(1, ArchiveCell::Empty), "");
    EXPECT_EQ(list.Cell(1, ArchiveCell::EquityId), idA);
    // The market is the last character of the performance text: "aOutPerform6" gives 6, and "bNot
    // Rated2" gives 2.
    EXPECT_EQ(list.Cell(1, ArchiveCell::Market), "6");
    EXPECT_EQ(list.Cell(2, ArchiveCell::Text), "XYZ-N - Other Inc  (created: Thu, Mar 12, 2009)........");
    EXPECT_EQ(list.Cell(2, ArchiveCell::EquityId), idB);
    EXPECT_EQ(list.Cell(2, ArchiveCell::Market), "2");
}

TEST_F(ArchiveCopy, ArchiveIsClosedOnlyByTheCopyThatOpenedIt)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    addMonth(idA, jan);

    globalStuff::leaveAdbOpen = true;
    copy(idA);
    ASSERT_NE(globalStuff::aDb, nullptr);
    EXPECT_TRUE(globalStuff::aDb->isOpen());

    globalStuff::leaveAdbOpen = false;
    // This flag alone must keep the archive open, now that leaveAdbOpen is off again.
    globalStuff::archiveReused = true;
    copy(idA);
    ASSERT_NE(globalStuff::aDb, nullptr);
    EXPECT_TRUE(globalStuff::aDb->isOpen());

    globalStuff::archiveReused = false;
    copy(idA);
    EXPECT_EQ(globalStuff::aDb, nullptr);

    // Without an open archive the copy stops at once.
    auto prices = mainDb.SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {idA});
    EXPECT_THROW(globalStuff::SaveArchPrc(*prices), plat::NilObjectException);
    EXPECT_THROW(globalStuff::SearchArch(idA), plat::NilObjectException);
    // Three copies of the same equity leave a single January.
    EXPECT_EQ(archivedMonths(idA), (std::vector<Month>{jan}));
}

TEST_F(ArchiveCopy, OpeningTheOpenArchiveKeepsItForItsOwner)
{
    addEquity(idA, QStringLiteral("ABC-T - Example Co"), QStringLiteral("a0"), QString());
    addMonth(idA, jan);
    // OpenOrCreate finds its file by name in the data folder, so this test works there and not on
    // archivePath.
    ASSERT_TRUE(plat::EnsureDataFolder());
    const QString dataArchive = plat::DataFile(globalStuff::kArchiveDbName);
    QFile::remove(dataArchive);
    // The archive opened by the set-up would otherwise count as already open in the first call
    // below.
    globalStuff::aDb.reset();
    globalStuff::InDbName = globalStuff::kArchiveDbName;

    // The archive window opens the archive; a removal opens it again and copies.
    globalStuff::OpenOrCreate();
    ASSERT_NE(globalStuff::aDb, nullptr);
    // Kept only to compare addresses; aDb remains the owner.
    const MyADB *owners = globalStuff::aDb.get();
    EXPECT_FALSE(globalStuff::archiveReused);
    globalStuff::OpenOrCreate();
    EXPECT_EQ(globalStuff::aDb.get(), owners);
    EXPECT_TRUE(globalStuff::archiveReused);
    copy(idA);
    // The second opening was noted as reuse, so the copy must leave the archive to the window.
    ASSERT_EQ(globalStuff::aDb.get(), owners);
    EXPECT_TRUE(globalStuff::aDb->isOpen());
    // Read through aDb itself, because archivedMonths looks at the file at archivePath.
    EXPECT_EQ(globalStuff::aDb->SqlSelect(QStringLiteral("select * from aPrice"))->RecordCount(), 1);

    // Once the window has closed it, the copy's own opening is closed again.
    globalStuff::aDb->Close();
    globalStuff::aDb.reset();
    globalStuff::OpenOrCreate();
    ASSERT_NE(globalStuff::aDb, nullptr);
    // The flag must go back to false on a real opening, or the copy below would leave the archive
    // open.
    EXPECT_FALSE(globalStuff::archiveReused);
    copy(idA);
    EXPECT_EQ(globalStuff::aDb, nullptr);
    QFile::remove(dataArchive);
}
