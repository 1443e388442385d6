// The equity list's loading: each record's 13 cells, the grouped order with
// its sector header rows, repeated loads, and the heading that never sorts.

#include "EquityListFixture.h"

#include "mainwindow/EquityRows.h"
#include "platform/ui/ProgressWheel.h"

#include <QScrollBar>

namespace {

using Cells = QList<QPair<int, QString>>;

// The equity is brace-filled in field order: description, high, low, target, dividend, PerfDB, id,
// cost, note. The first pair of the expected cells must be the Text cell, because the loop reads
// its first character to tell a starred row from a plain one.
struct RowCase {
    const char *what;
    EquityListTest::Equity equity;
    Cells expected; // every cell not named here is empty
};

class EquityRowsTest : public EquityListTest {};

// The PerfDB field packs three values: a lower-case sector letter in front, the market digit at
// the end and the rating between them. So eOutPerform0 gives sector e, rating OutPerform and
// market 0, while Not Rated3 has no sector letter and falls to z. The sort key is the sector
// letter before the description, or a star in place of the letter when the row is starred.
TEST_F(EquityRowsTest, EachRecordGivesItsThirteenCells)
{
    using C = QString;
    // A star comes from a cost or from a marked target that is not zero, and having both still
    // gives one star. A cost of 0 or abc leaves the Cost cell empty and gives no star.
    const RowCase cases[] = {
        {"held: cost star, cost cell, starred key",
         {C("RY - Royal Example"), C("20"), C("10"), C("15"), C("1.5"), C("eOutPerform0"), C("1"), C("10"), C()},
         {{EquityCell::Text, C("*RY - Royal Example .....$20.00.....$10.00.....$15.00.....$1.50.....OutPerform")},
          {EquityCell::Cost, C("$10.00")}, {EquityCell::EquityId, C("1")}, {EquityCell::Market, C("0")},
          {EquityCell::Target, C("15")}, {EquityCell::SortKey, C("*RY - Royal Example")},
          {EquityCell::SectorLetter, C("e")}, {EquityCell::Dividend, C("1.5")}}},
        {"target mark with a value: starred text, no cost",
         {C("T - Tel"), C("2"), C("1"), C("15y"), C("0"), C("Not Rated3"), C("2"), C(), C()},
         {{EquityCell::Text, C("*T - Tel .....$2.00.....$1.00.....$15.00.....$.00.....Not Rated")},
          {EquityCell::EquityId, C("2")}, {EquityCell::Market, C("3")}, {EquityCell::Target, C("15")},
          {EquityCell::SortKey, C("*T - Tel")}, {EquityCell::SectorLetter, C("z")},
          {EquityCell::TargetMark, C("y")}, {EquityCell::Dividend, C("0")}}},
        {"cost and a marked target: one star only",
         {C("A - A"), C("1"), C("1"), C("15y"), C("0"), C("a2"), C("3"), C("10"), C()},
         {{EquityCell::Text, C("*A - A .....$1.00.....$1.00.....$15.00.....$.00.....")},
          {EquityCell::Cost, C("$10.00")}, {EquityCell::EquityId, C("3")}, {EquityCell::Market, C("2")},
          {EquityCell::Target, C("15")}, {EquityCell::SortKey, C("*A - A")}, {EquityCell::SectorLetter, C("a")},
          {EquityCell::TargetMark, C("y")}, {EquityCell::Dividend, C("0")}}},
        {"a zero target's mark gives no star",
         {C("Z - Z"), C("1"), C("1"), C("0y"), C("0"), C("cNot Rated2"), C("4"), C("0"), C()},
         {{EquityCell::Text, C("Z - Z .....$1.00.....$1.00.....$.00.....$.00.....Not Rated")},
          {EquityCell::EquityId, C("4")}, {EquityCell::Market, C("2")}, {EquityCell::Target, C("0")},
          {EquityCell::SortKey, C("cZ - Z")}, {EquityCell::SectorLetter, C("c")},
          {EquityCell::TargetMark, C("y")}, {EquityCell::Dividend, C("0")}}},
        {"no mark; leading points get a zero; a pound market writes its sign behind",
         {C("VOD - Vod"), C(".5"), C("1234.5"), C("12.5"), C(".40"), C("bNot Rated7"), C("5"), C(), C()},
         {{EquityCell::Text, C("VOD - Vod ......50p.....1,234.50p.....12.50p......40p.....Not Rated")},
          {EquityCell::EquityId, C("5")}, {EquityCell::Market, C("7")}, {EquityCell::Target, C("12.5")},
          {EquityCell::SortKey, C("bVOD - Vod")}, {EquityCell::SectorLetter, C("b")},
          {EquityCell::Dividend, C("0.40")}}},
        {"empty PerfDB: no sector, no rating, market 0; a note of blanks is kept",
         {C("E - E"), C(), C(), C(), C(), C(), C("6"), C(), C("   ")},
         {{EquityCell::Text, C("E - E .....$.00.....$.00.....$.00.....$.00.....")},
          {EquityCell::EquityId, C("6")}, {EquityCell::Note, C("   ")}, {EquityCell::SortKey, C("zE - E")},
          {EquityCell::SectorLetter, C("z")}}},
        {"a note gives y; a leading-point rating gets its zero",
         {C("N - N"), C("1"), C("1"), C("1"), C("1"), C(".5 stars6"), C("7"), C("abc"), C(" my note ")},
         {{EquityCell::Text, C("N - N .....$1.00.....$1.00.....$1.00.....$1.00.....0.5 stars")},
          {EquityCell::EquityId, C("7")}, {EquityCell::Market, C("6")}, {EquityCell::Note, C("y")},
          {EquityCell::Target, C("1")}, {EquityCell::SortKey, C("zN - N")}, {EquityCell::SectorLetter, C("z")},
          {EquityCell::Dividend, C("1")}}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        clearEquities();
        add(c.equity);
        // This record carries a note but must add no row. It is present in each case, so the row
        // counts below also prove that it was skipped.
        add({C("journal"), C(), C(), C(), C(), C(), C("00000000.000000"), C(), C("the journal")});
        load();
        // The equity's row, under its header unless it is starred; never the journal.
        const bool starred = c.expected[0].second.startsWith(QLatin1Char('*'));
        // A starred row stands alone, a plain one has its sector header above it. The assertion
        // also guards the cell reads below; when it fails, the whole test ends and the remaining
        // cases do not run.
        ASSERT_EQ(lb->ListCount(), starred ? 1 : 2);
        const int row = starred ? 0 : 1;
        // The list starts as Count empty strings, so a value turning up in a cell the case does
        // not name fails too. A null and an empty QString compare equal, so either passes for an
        // empty cell.
        QStringList expected(EquityCell::Count);
        for (const auto &[cell, text] : c.expected)
            expected[cell] = text;
        for (int cell = 0; cell < EquityCell::Count; ++cell)
            EXPECT_EQ(lb->Cell(row, cell), expected[cell]) << "cell " << cell;
    }
}

// Sorting on the key puts the star before the sector letters, and bbb between AAA and CCC shows
// that case is ignored.
TEST_F(EquityRowsTest, StarredRowsComeFirstThenOneGroupPerSectorUnderItsHeader)
{
    add(QStringLiteral("CCC"), QStringLiteral("a"));
    add(QStringLiteral("NOS"));
    add(QStringLiteral("AAA"), QStringLiteral("a"));
    // The cost stars this row, so its key holds no s and sector s gets no header.
    add(QStringLiteral("HLD"), QStringLiteral("s"), QStringLiteral("2"), QStringLiteral("10"));
    add(QStringLiteral("bbb"), QStringLiteral("a"));
    add(QStringLiteral("ZZZ"), QStringLiteral("e"));
    add(QStringLiteral("ABC"), QStringLiteral("q")); // a sector deleted since
    // Only the title is lost: the rows keep the letter q in their keys. They therefore form a
    // group apart from z, and the same fallback title appears twice, at rows 7 and 10. ABC and XYZ
    // share one header although one was added before the removal and one after it.
    globalStuff::IndustryDict.Remove(QStringLiteral("q"));
    add(QStringLiteral("XYZ"), QStringLiteral("q"));
    load();
    QStringList starts;
    // Headers are kept whole, equity rows are cut to their symbol. A row without a rating also
    // ends in points and would be taken for a header, so the records here need a rating.
    for (const QString &t : column0())
        starts << (t.endsWith(QStringLiteral("...")) ? t : t.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(starts, (QStringList{"*HLD", "Agriculture Sector...", "AAA", "bbb", "CCC",
                                   "Financial Services Sector...", "ZZZ", "No Associated Sector...", "ABC",
                                   "XYZ", "No Associated Sector...", "NOS"}));
    // The load leaves the letter of the last group behind, which is what the next test builds on.
    EXPECT_EQ(w->IndustryName, QStringLiteral("z"));
    for (int r : {1, 5, 7, 10})
        for (int cell = 1; cell < EquityCell::Count; ++cell)
            EXPECT_TRUE(lb->Cell(r, cell).isEmpty());
}

// The first load leaves IndustryName at c, and the second begins with sector c again. If the old
// letter were carried over, the first header would be missing and the list would have 3 rows
// instead of 4.
TEST_F(EquityRowsTest, EveryLoadGroupsAfreshAndAHeadingClickNeverResorts)
{
    add(QStringLiteral("ONE"), QStringLiteral("c"));
    load();
    ASSERT_EQ(w->IndustryName, QStringLiteral("c"));
    clearEquities();
    add(QStringLiteral("TWO"), QStringLiteral("c"));
    add(QStringLiteral("THR"), QStringLiteral("d"));
    load();
    const QStringList grouped = column0();
    ASSERT_EQ(grouped.size(), 4);
    EXPECT_EQ(grouped[0], QStringLiteral("Communications & Media Sector..."));

    // Two clicks on each heading cover a sort that would toggle its direction. The order is
    // compared once, after all eight clicks.
    for (int column : {0, 1, 2, 8}) {
        QTest::mouseClick(lb, Qt::LeftButton, {}, QPoint(lb->ColumnLeft(column) + 2, 5));
        QTest::mouseClick(lb, Qt::LeftButton, {}, QPoint(lb->ColumnLeft(column) + 2, 5));
    }
    EXPECT_EQ(column0(), grouped);
    EXPECT_EQ(lb->SortedColumn(), EquityCell::SortKey);
}

TEST_F(EquityRowsTest, TheHeadingIsSetOnceAndALoadEndsIdle)
{
    EXPECT_EQ(lb->Heading(0), QStringLiteral("Symbol - Company Name    High(52wk)    Low(52wk)   Target    "
                                             "Dividend    Performance"));
    for (int column : {1, 2, 3})
        EXPECT_EQ(lb->Heading(column), QStringLiteral(" "));
    for (int column : {0, 2, 3})
        EXPECT_EQ(lb->ColumnAlignment(column), plat::Listbox::AlignCenter);

    // Only the journal: no rows, yet the window goes idle; the network flag
    // follows the system after every load.
    w->fetchPW0->show();
    // The system's state and the flag are set to opposite values, so the flag can only end false
    // if the load refreshed it.
    Reachability::setTestNetworkUp(false);
    globalStuff::netconnected = true;
    load();
    EXPECT_EQ(lb->ListCount(), 0);
    // isHidden reports an explicit hide of this widget, whereas isVisible would also be false
    // merely because a parent is not showing.
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_FALSE(globalStuff::netconnected);

    // Nothing at all: no idle reset.
    clearEquities();
    // Shown again first, since the load before hid it; still being shown afterwards proves that an
    // empty load leaves it alone.
    w->fetchPW0->show();
    load();
    EXPECT_FALSE(w->fetchPW0->isHidden());
}

TEST_F(EquityRowsTest, ALoadLaysTheListOutForAllItsRowsAndHeaders)
{
    // More rows than the list shows: its scroll bar reaches the last one.
    for (int i = 0; i < 40; ++i)
        add(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("c") : QStringLiteral("d"));
    load();
    ASSERT_EQ(lb->ListCount(), 42); // two sector headers
    ASSERT_GT(lb->ListCount(), lb->VisibleRowCount());
    // The pointer is used again after the second load, so this relies on the list keeping the same
    // scroll bar object.
    auto *bar = lb->findChild<QScrollBar *>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(lb->ScrollBarVisible());
    // The maximum is the top row's index when the last row is in view: if 20 of the 42 rows
    // fitted, it would be 22.
    EXPECT_EQ(bar->maximum(), lb->ListCount() - lb->VisibleRowCount());
    // Row 42 is past the end on purpose; the position must be held to the maximum.
    lb->setScrollPosition(lb->ListCount());
    EXPECT_EQ(lb->ScrollPosition(), lb->ListCount() - lb->VisibleRowCount());

    // Fewer rows than it shows: no scroll bar.
    clearEquities();
    // The list is still scrolled to its end here, so the second load has to shrink the range from
    // that position. One record and its header make the 2 rows.
    add(QStringLiteral("ONE"), QStringLiteral("c"));
    load();
    EXPECT_EQ(lb->ListCount(), 2);
    EXPECT_FALSE(lb->ScrollBarVisible());
    EXPECT_EQ(bar->maximum(), 0);
}

// Needs no window or loaded list: the decision rests on the row's text alone.
TEST(EquityRowTests, IconRowsAreEquityRowsWhoseTextIsNoNumber)
{
    EXPECT_TRUE(equityrows::isIconRow(QStringLiteral("IBM - Intl .....$1.00.....Not Rated")));
    EXPECT_FALSE(equityrows::isIconRow(QStringLiteral("IBM - Intl .....$1.00"))); // ends in a number
    EXPECT_FALSE(equityrows::isIconRow(QStringLiteral("Agriculture sector...")));
    EXPECT_FALSE(equityrows::isIconRow(QStringLiteral("123.5")));
    EXPECT_FALSE(equityrows::isIconRow(QStringLiteral("Stock 1999")));
    // The comma counts as part of the piece tested. If the trailing digits alone were read, 999
    // would be a number and refuse this row just as 1999 does above.
    EXPECT_TRUE(equityrows::isIconRow(QStringLiteral("Stock 1,999"))); // no digit grouping
}

} // namespace
