// The table opener: tab labels, years, country codes and note marks, an
// open table found by its id and refilled, the limit of 100 tabs, and the
// equity-list text of an update-list row.

#include "OpenerFixture.h"

#include "controls/TabPanelContainer.h"
#include "mainwindow/FetchCells.h"

namespace {

// Opens tables through globalStuff::DoDynTablesETP and compares the tab strip, the table window
// and the message boxes with what each call should leave. A call either adds a tab at the end of
// the strip, goes back to the tab that already holds the id, or is refused with a box. The tests
// read the results through the shared TableWindow instance, so the order of calls within a test
// matters. The last test covers globalStuff::SetTableText, which leaves its result in
// globalStuff::properdatatext.
TabHeader *strip() { return TableWindow::instance()->tp->Header; }

} // namespace

TEST_F(OpenerTest, TableTabsTakeLabelYearCountryAndNoteMark)
{
    // The first row loses its leading star in both label and content, and the label stops at the
    // first blank. Years 2004 and "2004.0" come out as 2005, while 2003 and 2010 stay. Markets 0
    // and 3 become countries 1 and 2; 2, 6 and 7 keep their number.
    const struct {
        const char *title, *id, *year, *market, *note;
        const char *label, *content, *shownYear;
        int country;
    } cases[] = {
        {"*ABC  Abc Corp ..... 1.00.....Hold", "20070101.000001", "2004", "0", "y", "ABC", "ABC  Abc Corp ..... 1.00.....Hold", "2005", 1},
        {"DEF Def Ltd", "20070101.000002", "2003", "3", "", "DEF", "DEF Def Ltd", "2003", 2},
        {"MNO.AX Mno", "20070101.000003", "2004.0", "6", "a note", "MNO.AX", "MNO.AX Mno", "2005", 6},
        {"PQR.L Pqr plc", "20070101.000004", "2010", "7", "", "PQR.L", "PQR.L Pqr plc", "2010", 7},
        {"TUV Tuv", "20070101.000005", "2010", "2", "", "TUV", "TUV Tuv", "2010", 2},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        globalStuff::DoDynTablesETP(QString::fromUtf8(c.title), QString::fromUtf8(c.id), QString::fromUtf8(c.year),
                                    QString::fromUtf8(c.market), QString::fromUtf8(c.note));
        // The count grows by one per call. A failed assertion leaves the test here, before back()
        // could read a missing tab.
        ASSERT_EQ(int(strip()->tabList.size()), ++n);
        const Tab &tab = *strip()->tabList.back();
        EXPECT_EQ(tab.label, QString::fromUtf8(c.label));
        EXPECT_EQ(tab.labelContent.toString(), QString::fromUtf8(c.content));
        EXPECT_EQ(tab.labelID.toString(), QString::fromUtf8(c.id));
        EXPECT_EQ(tab.labelYear, QString::fromUtf8(c.shownYear));
        EXPECT_EQ(tab.labelCnty, c.country);
        EXPECT_EQ(tab.labelMkt, QString::fromUtf8(c.market));
        EXPECT_EQ(tab.labelNote, QString::fromUtf8(c.note));
        EXPECT_EQ(tab.labelHook, *c.note != 0);
        EXPECT_EQ(tab.labelHookChoice, 1);
        EXPECT_EQ(TableWindow::instance()->ytext, QString::fromUtf8(c.shownYear));
        // The country number is joined to the id without a separator, so the first case gives
        // "20070101.0000011".
        EXPECT_EQ(TableWindow::instance()->TmpID, QString::fromUtf8(c.id) + QString::number(c.country));
    }
    EXPECT_TRUE(TableWindow::instance()->isVisible());
}

TEST_F(OpenerTest, AnOpenTableIsFoundByItsIdAndRefilledForTheYear)
{
    const QString id1 = QStringLiteral("20070101.000001"), id2 = QStringLiteral("20070101.000002");
    globalStuff::DoDynTablesETP(QStringLiteral("BHP BHP Ltd"), id1, QStringLiteral("2006"), QStringLiteral("6"), {});
    globalStuff::DoDynTablesETP(QStringLiteral("BHP BHP plc"), id2, QStringLiteral("2006"), QStringLiteral("7"), {});
    ASSERT_EQ(strip()->tabList.size(), 2u) << "one symbol on two markets: a tab each";
    // Hidden first, so that the visibility check at the end proves that refilling an open table
    // also shows the window again.
    TableWindow::instance()->hide();
    globalStuff::DoDynTablesETP(QStringLiteral("BHP BHP Ltd"), id1, QStringLiteral("2009"), QStringLiteral("6"), {});
    ASSERT_EQ(strip()->tabList.size(), 2u);
    // The second table was opened last, so index 0 means that the id led back to the first tab.
    EXPECT_EQ(strip()->hdrActiveTab, 0);
    EXPECT_EQ(TableWindow::instance()->ytext, QStringLiteral("2009"));
    EXPECT_EQ(TableWindow::instance()->TmpID, id1 + QStringLiteral("6"));
    EXPECT_TRUE(TableWindow::instance()->isVisible());
}

TEST_F(OpenerTest, TheHundredthTableOpensAndTheNextIsRefused)
{
    auto open = [](int i, const QString &year) {
        // The number is padded to six digits: 7 gives "20070101.000007", the same id on each call
        // with 7.
        const QString id = QStringLiteral("20070101.%1").arg(i, 6, 10, QLatin1Char('0'));
        globalStuff::DoDynTablesETP(QStringLiteral("S%1 Name").arg(i), id, year, QStringLiteral("2"), {});
    };
    for (int i = 0; i < 100; ++i)
        open(i, QStringLiteral("2006"));
    ASSERT_EQ(strip()->tabList.size(), 100u);
    EXPECT_TRUE(boxes.texts().isEmpty());
    open(100, QStringLiteral("2001"));
    // Table 7 already has a tab, yet it is refused like the new one: at 100 tabs the limit comes
    // before the search by id. Hence two equal boxes below.
    open(7, QStringLiteral("2001"));
    const QString sentence = QStringLiteral("Please remove some of the tables.  There are presently 100 opened "
                                            "tables...this would have been be the 101st.");
    EXPECT_EQ(boxes.texts(), QStringList(2, limitBox(QStringLiteral("Table Limit"), sentence)));
    EXPECT_EQ(strip()->tabList.size(), 100u);
    EXPECT_EQ(strip()->hdrActiveTab, 99);
    // The refused calls asked for 2001, so 2006 here and in the strip shows that they changed
    // neither year.
    EXPECT_EQ(TableWindow::instance()->ytext, QStringLiteral("2006"));
    EXPECT_EQ(strip()->hdrYear, QStringLiteral("2006"));
}

TEST_F(OpenerTest, SetTableTextFindsTheRowsEquityWithoutRegardToCase)
{
    listRow(QStringLiteral("ABC Abc Corp ..... 1.00"), QStringLiteral("20070101.00000a"), QStringLiteral("0"));
    listRow(QStringLiteral("*DEF Def Ltd ..... 2.00"), QStringLiteral("20070101.00000b"), QStringLiteral("2"));
    // Only the id cell is filled, so the equity's text can come from nowhere but the equity list.
    // The new row is the last, which gives its index.
    auto fetchRow = [this](const QString &id) {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::EquityId] = id;
        w->fetchLB->AddRow(cells);
        return w->fetchLB->ListCount() - 1;
    };
    const int b = fetchRow(QStringLiteral("20070101.00000B"));
    const int none = fetchRow(QStringLiteral("20070101.00000z"));
    globalStuff::SetTableText(b);
    EXPECT_EQ(globalStuff::properdatatext, QStringLiteral("*DEF Def Ltd ..... 2.00"));
    // No row of the equity list: nothing left from before for the opener.
    globalStuff::SetTableText(none);
    EXPECT_EQ(globalStuff::properdatatext, QString());
}
