// The update list after a run: grouping under industry rows and "Exchange
// Indices...", and the price table opened from the highlighted row.

#include "FetchListFixture.h"

#include "support/FixedClock.h"
#include "controls/TabHeader.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/EquityCells.h"
#include "windows/TableWindow.h"

class UpdateGroupsTest : public FetchListTest {
protected:
    // An equity row as a run leaves it: sort key and industry name.
    int fetched(const QString &symbol, const QString &sortKey, const QString &industry)
    {
        return row(symbol + QStringLiteral(" - Name... Last Trade: $1.00"),
                   {{FetchCell::EquityId, "20070101.0000" + symbol.left(2)},
                    {FetchCell::SortKey, sortKey},
                    {FetchCell::SectorName, industry}});
    }
    QStringList texts() const
    {
        QStringList t;
        for (int r = 0; r < lb->ListCount(); ++r)
            t << lb->Cell(r, FetchCell::Text).section(QLatin1Char(' '), 0, 0);
        return t;
    }
};

TEST_F(UpdateGroupsTest, StarredFirstThenIndustriesThenTheIndices)
{
    indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    fetched(QStringLiteral("WPL"), QStringLiteral("fWPL"), QStringLiteral("Oil"));
    fetched(QStringLiteral("IBM"), QStringLiteral("*IBM"), QStringLiteral("Tech"));
    fetched(QStringLiteral("ABX"), QStringLiteral("cABX"), QStringLiteral("Mining"));
    indexRow(QStringLiteral(" S&P/TSX Composite Index"));
    fetched(QStringLiteral("BP"), QStringLiteral("fBP"), QStringLiteral("oil")); // case differs: same section
    fetched(QStringLiteral("AGU"), QStringLiteral("*AGU"), QStringLiteral("Farm"));
    // Unsectored: "z" sorts before the "zz" of the indices byte by byte,
    // and a "Z" symbol must not land behind them.
    fetched(QStringLiteral("ZZZ"), QStringLiteral("zZZZ"), QString());
    globalStuff::whereis = 2;

    w->DoIndustries();
    EXPECT_EQ(texts(), (QStringList{"AGU", "IBM", "Mining...", "ABX", "oil...", "BP", "WPL", "...", "ZZZ",
                                    "Exchange", "", ""}));
    EXPECT_EQ(lb->Cell(9, FetchCell::Text), QStringLiteral("Exchange Indices..."));
    EXPECT_TRUE(lb->Cell(10, FetchCell::Text).contains(QStringLiteral("Dow Jones")));
    EXPECT_EQ(globalStuff::whereis, -1);
    for (int r : {2, 4, 7, 9}) {
        EXPECT_TRUE(w->bogus(1, r)) << r;
        EXPECT_TRUE(w->bogus(2, r)) << r;
    }
    // Grouped once: a second call changes nothing.
    w->DoIndustries();
    EXPECT_EQ(lb->ListCount(), 12);
}

TEST_F(UpdateGroupsTest, OneIndustryNoIndicesAndAnEmptyFirstIndustry)
{
    fetched(QStringLiteral("ABX"), QStringLiteral("cABX"), QStringLiteral("Mining"));
    fetched(QStringLiteral("BHP"), QStringLiteral("cBHP"), QStringLiteral("Mining"));
    globalStuff::whereis = 0;
    w->DoIndustries();
    EXPECT_EQ(texts(), (QStringList{"Mining...", "ABX", "BHP"}));
    EXPECT_EQ(globalStuff::whereis, -1);

    // The first grouped row has no industry: only the indices are headed,
    // and the list counts as not grouped.
    lb->DeleteAllRows();
    indexRow(QStringLiteral(" FTSE 100 Index (London)"));
    fetched(QStringLiteral("ZZZ"), QStringLiteral("zZZZ"), QString());
    fetched(QStringLiteral("ABX"), QStringLiteral("cABX"), QStringLiteral("Mining"));
    globalStuff::whereis = 1;
    w->DoIndustries();
    EXPECT_EQ(texts(), (QStringList{"ABX", "ZZZ", "Exchange", ""}));
    EXPECT_EQ(globalStuff::whereis, 1);

    // Nothing follows the starred rows: nothing happens.
    globalStuff::whereis = lb->ListCount();
    w->DoIndustries();
    EXPECT_EQ(lb->ListCount(), 4);
}

TEST_F(UpdateGroupsTest, TheTableOpensForAFetchedEquityRowOnly)
{
    FixedClock clock(2009, 3, 4);
    fetched(QStringLiteral("ABX"), QStringLiteral("cABX"), QStringLiteral("Mining"));
    lb->setCell(0, FetchCell::Market, QStringLiteral("0"));
    lb->setCell(0, FetchCell::Note, QStringLiteral("y"));
    row(QStringLiteral("BHP - Bhp Billiton (yet to be fetched)"), {{FetchCell::EquityId, "20070101.000003"}});
    row(QStringLiteral("Mining..."));
    indexRow(QStringLiteral(" Dow Jones Industrial Average"));

    // The table takes its title from the equity list's row of the same id.
    w->equityLB->AddRow(QStringLiteral("ABX - Barrick"));
    w->equityLB->setCell(0, EquityCell::EquityId, QStringLiteral("20070101.0000AB"));
    globalStuff::tablewinopen = true;
    lb->setListIndex(0);
    w->Opentables();
    ASSERT_TRUE(TableWindow::exists());
    TableWindow *table = TableWindow::instance();
    ASSERT_EQ(table->tp->Header->tabList.size(), 1u);
    EXPECT_EQ(table->tp->Header->tabList.back()->labelID.toString(), QStringLiteral("20070101.0000AB"));
    EXPECT_EQ(table->ytext, QStringLiteral("2009"));
    EXPECT_TRUE(table->isVisible());

    // Unfetched, section and index rows, and no row, open nothing more.
    globalStuff::tablewinopen = false;
    for (int r : {-1, 1, 2, 3}) {
        lb->setListIndex(r);
        w->Opentables();
        EXPECT_EQ(table->tp->Header->tabList.size(), 1u) << r;
    }
}
