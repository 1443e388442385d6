// The multiple-selection commands on the equity list: the mode switch, the
// highlighting commands, adding to the update list, the alphabetical order,
// and the bulk removals against both files.

#include "MultiSelectFixture.h"

#include "platform/system/Settings.h"
#include "store/archivecopy.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QPointer>
#include <algorithm>
#include <map>

namespace {

// Tells headers from equities by the ending alone, so an equity whose text ended in three dots
// would be taken for a header.
bool isHeader(const QString &text) { return text.endsWith(QLatin1String("...")); }

} // namespace

// Item 0 is a toggle: the first choice turns the mode on, the second turns it off and takes the
// alphabetical order with it.
TEST_F(MultiSelectTest, TheModeSwitchTwiceAndFromAlphabeticalOrder)
{
    const QStringList sectorOrder = texts();
    // A QPointer turns null when the window is deleted, so the check after the switch can accept a
    // window that is hidden or one that is gone.
    QPointer<TableWindow> table = TableWindow::instance();
    globalStuff::tablewinopen = true;
    ASSERT_TRUE(table && table->isVisible());

    EXPECT_TRUE(App::_mrsM_Action(0));
    EXPECT_TRUE(list().MultipleSelection());
    EXPECT_EQ(menus::mrsM(0)->text(), QStringLiteral("Cancel Multiple Selection"));
    EXPECT_TRUE(globalStuff::bulkRemove);
    EXPECT_TRUE(standardPointer());
    EXPECT_TRUE(!table || !table->isVisible());

    // The alphabetical order is turned on inside the mode, so that leaving the mode has something
    // to undo: the flag, the check mark and the row order all have to go back.
    EXPECT_TRUE(App::_mrsM_Action(9));
    ASSERT_TRUE(globalStuff::alphabetical);
    EXPECT_TRUE(App::_mrsM_Action(0));
    EXPECT_FALSE(list().MultipleSelection());
    EXPECT_EQ(menus::mrsM(0)->text(), QStringLiteral("Set Multiple Selection On"));
    EXPECT_FALSE(globalStuff::bulkRemove);
    EXPECT_FALSE(globalStuff::alphabetical);
    EXPECT_FALSE(menus::checkMark(menus::mrsM(9)));
    EXPECT_EQ(texts(), sectorOrder);
    EXPECT_TRUE(standardPointer());
}

TEST_F(MultiSelectTest, HighlightAllEquityRowsThenNone)
{
    modeOn();
    // One row is highlighted beforehand, so a command that flipped rows instead of setting them
    // would fail.
    list().setSelected(rowOf(kAbc), true);
    EXPECT_TRUE(App::_mrsM_Action(1));
    QList<int> equityRows;
    for (int r = 0; r < list().ListCount(); ++r)
        if (!isHeader(list().Cell(r, EquityCell::Text)))
            equityRows << r;
    // Without this an empty list would pass, because two empty results are equal.
    ASSERT_EQ(equityRows.size(), 5);
    EXPECT_EQ(highlighted(), equityRows);
    EXPECT_TRUE(App::_mrsM_Action(2));
    EXPECT_TRUE(highlighted().isEmpty());
}

// Only a search of the equity list highlights, only rows the list has, and
// what was highlighted stays.
TEST_F(MultiSelectTest, SearchHitsAddToTheHighlighting)
{
    modeOn();
    const int zed = rowOf(kZed), oil = rowOf(kOil), mmm = rowOf(kMmm);
    const int past = list().ListCount() + 3;
    struct Case {
        int tab;
        std::vector<int> hits;
        QList<int> expected;
    };
    // Tab 0 is the equity list. With the hits zed, oil and past, the first two join mmm and the
    // third is dropped; the other tabs leave mmm alone.
    const Case cases[] = {
        {0, {}, {mmm}},
        {0, {zed, oil, past}, {mmm, zed, oil}},
        {1, {zed}, {mmm}},  // update-list rows
        {-1, {zed}, {mmm}}, // no search yet
    };
    for (const Case &c : cases) {
        // Starts each case from mmm alone: the third case expects no trace of the zed and oil
        // highlighted by the second.
        list().setListIndex(mmm);
        globalStuff::SearchArrayTab = c.tab;
        globalStuff::SearchArray = c.hits;
        EXPECT_TRUE(App::_mrsM_Action(7));
        QList<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(highlighted(), expected) << c.tab << " " << c.hits.size();
    }
}

// Item 8 copies highlighted equities to the update list. An equity already there with its last
// trade is left out; one whose row says that nothing was found is added again.
TEST_F(MultiSelectTest, HighlightedEquitiesJoinTheUpdateListOnce)
{
    modeOn();
    plat::Listbox &fetch = *w->fetchLB;
    QStringList cells(FetchCell::Count);
    cells[FetchCell::Text] = QStringLiteral("ABC-T - Abc Oil... Last Trade: 1.00");
    cells[FetchCell::EquityId] = kAbc;
    fetch.AddRow(cells);
    cells[FetchCell::Text] = QStringLiteral("ZED No information was found...");
    cells[FetchCell::EquityId] = kZed;
    fetch.AddRow(cells);
    globalStuff::countRecords = {9};
    highlight({kZed, kAbc, kOil, kMmm});
    std::map<QString, int> row;
    for (const QString &id : {kZed, kOil, kMmm})
        row[id] = rowOf(id);

    EXPECT_TRUE(App::_mrsM_Action(8));
    ASSERT_EQ(fetch.ListCount(), 5);
    // Each new row went to the top: the reverse of the list order.
    const QString expectedIds[] = {kOil, kZed, kMmm};
    const char *names[] = {"OIL - Oil Works", "ZED - Zed Mines", "MMM - Mmm Corp"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(names[r]);
        const QString &id = expectedIds[r];
        const int e = rowOf(id);
        EXPECT_EQ(fetch.Cell(r, FetchCell::Text), QString::fromLatin1(names[r]) + QStringLiteral(" (yet to be fetched)"));
        EXPECT_EQ(fetch.Cell(r, FetchCell::EquityId), id);
        EXPECT_EQ(fetch.Cell(r, FetchCell::Market), list().Cell(e, EquityCell::Market));
        EXPECT_EQ(fetch.Cell(r, FetchCell::Dividend), list().Cell(e, EquityCell::Dividend));
        EXPECT_EQ(fetch.Cell(r, FetchCell::Target), list().Cell(e, EquityCell::Target));
        EXPECT_EQ(fetch.Cell(r, FetchCell::SectorLetter), list().Cell(e, EquityCell::SortKey).left(1));
        EXPECT_EQ(fetch.Cell(r, FetchCell::SortKey), list().Cell(e, EquityCell::SortKey));
        EXPECT_EQ(fetch.Cell(r, FetchCell::ListRow), QString::number(row[id]));
        EXPECT_EQ(fetch.Cell(r, FetchCell::Fetched), QStringLiteral("T"));
        EXPECT_TRUE(fetch.CellCheck(r, FetchCell::Check));
    }
    // The row that found nothing stays; the fetched equity is not added.
    EXPECT_EQ(fetch.Cell(3, FetchCell::EquityId), kAbc);
    // ZED now stands in the list twice: at row 1 as yet to be fetched, and here with its old text.
    EXPECT_EQ(fetch.Cell(4, FetchCell::EquityId), kZed);
    std::vector<int> expected = {9, row[kZed], row[kOil], row[kMmm]};
    // The command has to leave the numbers in ascending order, with the earlier 9 kept in its
    // place among the new ones.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(globalStuff::countRecords, expected);
    EXPECT_TRUE(highlighted().isEmpty());
}

// In alphabetical order the update list still gets sector-order numbers.
TEST_F(MultiSelectTest, AddingFromAlphabeticalOrderKeepsSectorOrderNumbers)
{
    modeOn();
    const int sectorRow = rowOf(kOil);
    App::_mrsM_Action(9);
    // If OIL kept its row in the new order, the test could not tell the two numberings apart.
    ASSERT_NE(rowOf(kOil), sectorRow);
    highlight({kOil});
    App::_mrsM_Action(8);
    EXPECT_EQ(w->fetchLB->Cell(0, FetchCell::ListRow), QString::number(sectorRow));
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{sectorRow});
}

// Item 9 is a toggle as well, and the order it sets has to outlast a reload of the list.
TEST_F(MultiSelectTest, AlphabeticalOrderOnReloadedAndOff)
{
    modeOn();
    const QStringList sectorOrder = texts();
    std::map<QString, int> sectorRow;
    for (const QString &id : {kZed, kAbc, kMmm, kBee, kOil})
        sectorRow[id] = rowOf(id);

    // Used before and after the reload. A failed fatal check in it leaves the lambda alone, and
    // the test goes on.
    const auto checkAlphabetical = [&] {
        const QStringList now = texts();
        ASSERT_EQ(now.size(), 5);
        for (const QString &t : now) {
            EXPECT_FALSE(t.contains(QLatin1String("Sector..."))) << t.toStdString();
            EXPECT_FALSE(t.contains(QLatin1Char('*'))) << t.toStdString();
        }
        QStringList sorted = now;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(now, sorted);
        // GroupedIndex has to hold the row the equity had in sector order, which its present row
        // no longer tells.
        for (const auto &[id, row] : sectorRow)
            EXPECT_EQ(list().Cell(rowOf(id), EquityCell::GroupedIndex), QString::number(row));
        EXPECT_TRUE(menus::checkMark(menus::mrsM(9)));
    };

    EXPECT_TRUE(App::_mrsM_Action(9));
    EXPECT_TRUE(globalStuff::alphabetical);
    checkAlphabetical();
    const QStringList alphabetical = texts();
    globalStuff::GetBase();
    EXPECT_EQ(texts(), alphabetical);
    checkAlphabetical();

    EXPECT_TRUE(App::_mrsM_Action(9));
    EXPECT_FALSE(globalStuff::alphabetical);
    EXPECT_FALSE(menus::checkMark(menus::mrsM(9)));
    EXPECT_EQ(texts(), sectorOrder);
}

// Items 3 to 6 need a highlighted row. Without one they show a single message, leave the data as
// it was and still remove history.csv.
TEST_F(MultiSelectTest, CommandsOnNothingHighlightedOnlyTellSo)
{
    modeOn();
    for (int index : {3, 4, 5, 6}) {
        SCOPED_TRACE(index);
        messages.clear();
        ASSERT_TRUE(data.write(QStringLiteral("history.csv"), "x"));
        EXPECT_TRUE(App::_mrsM_Action(index));
        EXPECT_EQ(messages.texts(), QStringList{missingSelection()});
        EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
        EXPECT_EQ(inMain(kZed), (Held{1, 3}));
        EXPECT_FALSE(globalStuff::blkrunning);
    }
    messages.clear();
    ASSERT_TRUE(data.write(QStringLiteral("history.csv"), "x"));
    // No command has this index; it shows no message but still goes through the ending that
    // removes history.csv.
    EXPECT_TRUE(App::_mrsM_Action(42));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
}

class BulkRemovalTest : public MultiSelectTest {
protected:
    int loads = 0;
    void SetUp() override
    {
        MultiSelectTest::SetUp();
        // The fixture's hook is kept and called from the new one, so loads are counted without
        // changing what a load does.
        auto load = globalStuff::LoadBaseHook;
        globalStuff::LoadBaseHook = [this, load](plat::db::Cursor &rs) {
            ++loads;
            load(rs);
        };
    }
    void startAgain()
    {
        // The archive is closed before its file is removed, and aDb is emptied so that no later
        // command meets a connection to the old file.
        if (globalStuff::aDb) {
            globalStuff::aDb->Close();
            globalStuff::aDb.reset();
        }
        QFile::remove(plat::DataFile(globalStuff::kArchiveDbName));
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Equity"));
        add(kZed, "ZED - Zed Mines", "kNot Rated0");
        add(kAbc, "ABC-T - Abc Oil", "lNot Rated0");
        add(kMmm, "MMM - Mmm Corp", "kNot Rated2", "5");
        add(kBee, "BEE - Bee Metals", "kNot Rated0");
        add(kOil, "OIL - Oil Works", "lNot Rated1");
        for (const QString &id : {kZed, kAbc, kMmm, kBee, kOil})
            for (int month : {1, 2, 3})
                addMonth(id, month);
        globalStuff::GetBase();
        // Reset after GetBase(), so that loads made by the preparation are left out of the count.
        loads = 0;
    }
};

// For the highlighted equities, item 3 removes, item 4 moves to the archive and item 5 copies
// there; the others stay untouched.
TEST_F(BulkRemovalTest, EachRemovalAgainstBothFiles)
{
    struct Case {
        int index;
        Held main, archive;
        bool listed;
    };
    // Held gives equity rows, then months: {0, 0} in main with {1, 3} in the archive means an
    // equity moved whole with its three months.
    const Case cases[] = {
        {3, {0, 0}, {0, 0}, false},
        {4, {0, 0}, {1, 3}, false},
        {5, {1, 3}, {1, 3}, true},
    };
    modeOn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        startAgain();
        highlight({kMmm, kOil});
        EXPECT_TRUE(App::_mrsM_Action(c.index));
        for (const QString &id : {kMmm, kOil}) {
            EXPECT_EQ(inMain(id), c.main);
            EXPECT_EQ(inArchive(id), c.archive);
            EXPECT_EQ(rowOf(id) >= 0, c.listed);
        }
        for (const QString &id : {kZed, kAbc, kBee}) {
            EXPECT_EQ(inMain(id), (Held{1, 3}));
            EXPECT_EQ(inArchive(id), Held{});
        }
        // One reload for the whole run, not one for each of the two equities; item 5 reloads too,
        // although the main file keeps its rows.
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(globalStuff::leaveAdbOpen);
        EXPECT_FALSE(globalStuff::aDb); // opened and closed, item 3 too
        // startAgain() removed this file, so the command itself has made it anew.
        EXPECT_TRUE(QFile::exists(plat::DataFile(globalStuff::kArchiveDbName)));
        EXPECT_TRUE(standardPointer());
    }
}

// The archive window's open archive stays open for it.
TEST_F(BulkRemovalTest, AnArchiveOpenElsewhereStaysOpen)
{
    modeOn();
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    MyADB *open = globalStuff::aDb.get();
    ASSERT_TRUE(open && open->isOpen());
    highlight({kZed});
    App::_mrsM_Action(5);
    EXPECT_EQ(globalStuff::aDb.get(), open);
    EXPECT_TRUE(open->isOpen());
}

// The k-th equity fails: those before it are gone with their copies, it and
// those after it stay whole in the main file; the run still ends cleanly,
// with the command's common ending, and the error goes on to be reported.
TEST_F(BulkRemovalTest, AFailingEquityStopsTheRun)
{
    modeOn();
    startAgain();
    // SQLite runs this before a delete and makes the statement fail for this one equity; deletes
    // of the others go through, which the end of the test relies on.
    globalStuff::mDb->SqlExecute(QStringLiteral("create trigger refuse before delete on Equity when old.equityIDDB = '%1' "
                                                "begin select raise(abort, 'refused'); end")
                                     .arg(kZed));
    highlight({kMmm, kZed, kOil});
    // The run follows the list order, so the failing equity must stand in the middle: MMM is done
    // before it, ZED fails, and OIL is not reached.
    ASSERT_LT(rowOf(kMmm), rowOf(kZed));
    ASSERT_LT(rowOf(kZed), rowOf(kOil));
    ASSERT_TRUE(data.write(QStringLiteral("history.csv"), "x"));
    EXPECT_ANY_THROW(App::_mrsM_Action(4));
    // The common ending runs on this path too.
    EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
    EXPECT_EQ(inMain(kMmm), Held{});
    EXPECT_EQ(inArchive(kMmm), (Held{1, 3}));
    EXPECT_EQ(inMain(kZed), (Held{1, 3}));
    EXPECT_EQ(inMain(kOil), (Held{1, 3}));
    EXPECT_EQ(inArchive(kOil), Held{});
    EXPECT_FALSE(globalStuff::leaveAdbOpen);
    EXPECT_FALSE(globalStuff::aDb);
    // The reload comes after a failure too, so MMM leaves the list while ZED stays in it.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(rowOf(kMmm), -1);
    EXPECT_GE(rowOf(kZed), 0);
    EXPECT_TRUE(standardPointer());
    // The commands work again afterwards.
    highlight({kOil});
    // The trigger is still in place but names ZED alone, so OIL can be removed.
    App::_mrsM_Action(3);
    EXPECT_EQ(inMain(kOil), Held{});
}
