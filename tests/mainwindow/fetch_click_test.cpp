// Clicks on the update list: selection, the check toggle of an equity row
// while no fetch runs, and the icons of a fetched row.

#include "FetchListFixture.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "platform/system/Browser.h"
#include "platform/ui/ProgressWheel.h"
#include "charts/GraphWindow.h"

#include <QApplication>

#include <QGroupBox>
#include <QTest>

namespace {
// "SetGraph|id" for each chart window open.
QStringList calls()
{
    QStringList all;
    for (const QString &id : globalStuff::graphHandle)
        all << QStringLiteral("SetGraph|") + id;
    return all;
}

void closeCharts()
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (qobject_cast<GraphWindow *>(t) && t->isVisible())
            t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class FetchClickTest : public FetchListTest {
protected:
    void click(int r, int column, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at(lb->ColumnLeft(column) + x, kHeading + r * kRow + 10);
        QTest::mouseClick(lb, button, Qt::NoModifier, at);
    }
    void equity(const QString &listRow, bool fetched)
    {
        row(fetched ? QStringLiteral("IBM Intl Business Machines... Last Trade: $95.50 USD - Tue, Dec 5, 2006 4:00pm EDT")
                    : QStringLiteral("IBM Intl Business Machines ..... 125.00..... 80.00..... 0.00..... 1.60.....OutPerform"),
            {{FetchCell::EquityId, "20070101.10000" + listRow},
             {FetchCell::PostingDate, fetched ? "05DEC2006" : ""},
             {FetchCell::ListRow, listRow},
             {FetchCell::Fetched, ""}});
    }
};

TEST_F(FetchClickTest, TheBoxTogglesTheCheckCell25AndTheCheckedSet)
{
    equity(QStringLiteral("5"), false);
    equity(QStringLiteral("7"), true);
    globalStuff::countRecords = {9, 2};

    click(0, 1, 10);
    EXPECT_EQ(lb->ListIndex(), 0);
    EXPECT_TRUE(lb->CellCheck(0, FetchCell::Check));
    EXPECT_EQ(lb->Cell(0, FetchCell::Fetched), QStringLiteral("T"));
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{2, 5, 9}));
    click(1, 1, 14); // the last pixel of a fetched row's box
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{2, 5, 7, 9}));

    click(0, 1, 7);
    EXPECT_FALSE(lb->CellCheck(0, FetchCell::Check));
    EXPECT_EQ(lb->Cell(0, FetchCell::Fetched), QString());
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{2, 7, 9}));

    // Beside the box, or in the text column: no toggle.
    for (const auto &[column, x] : {std::pair{1, 6}, std::pair{1, 15}, std::pair{0, 10}}) {
        click(1, column, x);
        EXPECT_TRUE(lb->CellCheck(1, FetchCell::Check)) << column << "," << x;
    }
    // While a fetch runs the boxes stay as they are.
    w->fetchPW1->show();
    click(1, 1, 10);
    EXPECT_TRUE(lb->CellCheck(1, FetchCell::Check));
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{2, 7, 9}));
}

// The index rows of a whole fetch page have no box: neither painted nor
// toggled, and a section row that keeps a box is not toggled either.
TEST_F(FetchClickTest, RowsThatAreNoEquityNeverToggle)
{
    const int index = indexRow(QStringLiteral(" S&P/TSX Composite Index"));
    const int section = row(QStringLiteral("Technology..."), {{FetchCell::ListRow, "3"}});
    for (int r : {index, section}) {
        click(r, 1, 10);
        EXPECT_FALSE(lb->CellCheck(r, FetchCell::Check)) << r;
        EXPECT_EQ(lb->Cell(r, FetchCell::Fetched), QString());
    }
    EXPECT_TRUE(globalStuff::countRecords.empty());
}

TEST_F(FetchClickTest, IconsOpenTheTableTheInformationAndTheChart)
{
    equity(QStringLiteral("5"), true);
    QStringList listRow(EquityCell::Count);
    listRow[EquityCell::Text] = QStringLiteral("IBM Intl Business Machines ..... 125.00");
    listRow[EquityCell::EquityId] = QStringLiteral("20070101.100005");
    listRow[EquityCell::Market] = QStringLiteral("2");
    w->equityLB->AddRow(listRow);
    const struct {
        int x;
        const char *call; // none: nothing opened
    } cases[] = {
        {25, nullptr},           {26, "Opentables"}, {37, "Opentables"}, {38, nullptr},
        {42, nullptr},           {43, "FetchInfo"},  {56, "FetchInfo"},  {57, nullptr},
        {58, "SetGraph|20070101.100005"}, {70, "SetGraph|20070101.100005"}, {71, nullptr},
    };
    const bool online = Reachability::networkUp();
    // The information page opens in the browser, for the equity that the
    // click selected in the equity list.
    QList<QUrl> opened;
    plat::SetUrlOpener([&opened](const QUrl &url) { opened.append(url); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        closeCharts();
        opened.clear();
        w->equityLB->setListIndex(-1);
        click(0, 1, c.x);
        QStringList expected;
        // The table opener records nothing: its effect is the table
        // window's, tested with the update list's table opener.
        const bool table = c.call && QByteArray(c.call) == "Opentables";
        const bool info = c.call && QByteArray(c.call) == "FetchInfo";
        if (c.call && !table && !info)
            expected << QString::fromLatin1(c.call);
        EXPECT_EQ(calls(), expected);
        // The equity list follows the clicked row's equity.
        EXPECT_EQ(w->equityLB->ListIndex(), 0);
        EXPECT_EQ(opened.size(), info && online ? 1 : 0);
        if (!opened.isEmpty()) {
            EXPECT_TRUE(opened.first().toString().endsWith(QStringLiteral("/q?s=IBM")));
        }
        // The details of the row are shown and its posting date heads the list.
        EXPECT_EQ(lb->Heading(FetchCell::Text), QStringLiteral("Equity's Posting Date is: Tue, Dec 5, 2006"));
    }
    plat::SetUrlOpener({});
    // The box area shows no details and opens nothing.
    closeCharts();
    click(0, 1, 12);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(FetchClickTest, RowsNotFetchedSelectTheirEquityButOpenNothing)
{
    equity(QStringLiteral("5"), false);
    row(QStringLiteral("IBM Intl Business Machines...   Error encountered while retrieving information"),
        {{FetchCell::ListRow, "5"}});
    for (int r : {0, 1}) {
        click(r, 1, 30);
        EXPECT_TRUE(calls().isEmpty());
        EXPECT_EQ(lb->ListIndex(), r);
    }
    // An index row: selected, nothing else.
    const int index = indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    click(index, 1, 30);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(lb->ListIndex(), index);
}

TEST_F(FetchClickTest, RowTestsAndTheCheckedSetsRemoval)
{
    const struct {
        const char *text;
        const char *id; // cell 2
        bool mode1, mode2;
    } cases[] = {
        {"IBM Intl Business Machines... Last Trade: $95.50 USD - Tue, Dec 5, 2006 4:00pm EDT", "1", false, true},
        {"IBM Intl Business Machines...   Error encountered while retrieving information", "1", false, true},
        {"Technology...", "", true, true},
        {"Mining Sector...", "", true, true},
        {"Exchange Indices...", "", true, true},
        // An equity with an empty rating: its text ends "..." too.
        {"XYZ - Unrated .....", "20070101.100000", false, true},
        {"BHP Bhp Billiton...   No information was found...", "", true, true},
        {" NASDAQ Composite Index   Last Trade: $2,415.83 USD - Tue, Dec 5, 2006 4:20pm EDT", "", true, false},
        {" FTSE 100 Index (London)   Error encountered while retrieving information...", "", true, false},
        {" Dow Jones Industrial Average (yet to be fetched)", "1", true, false},
        {" ftse 100 index (london) is not named byte for byte", "", false, true},
        {"IBM (yet to be fetched)", "1", false, true},
    };
    for (const auto &c : cases)
        row(QString::fromUtf8(c.text), {{FetchCell::EquityId, QString::fromLatin1(c.id)}});
    for (int r = 0; r < int(std::size(cases)); ++r) {
        EXPECT_EQ(w->bogus(1, r), cases[r].mode1) << r;
        EXPECT_EQ(w->bogus(2, r), cases[r].mode2) << r;
        EXPECT_FALSE(w->bogus(0, r));
        EXPECT_FALSE(w->bogus(4, r));
    }
    // Outside the list: as a section row.
    for (int r : {-1, int(std::size(cases))}) {
        EXPECT_TRUE(w->bogus(1, r)) << r;
        EXPECT_TRUE(w->bogus(2, r)) << r;
    }

    // Mode 3 reads the quick-quote caption, not the row.
    const struct {
        const char *caption;
        bool bogus;
    } captions[] = {{"DJIA", false}, {" S&&P/TSX ", false}, {"S&&P/ASX", false}, {"FTSE", false},
                    {"Amex", false}, {"Nasdaq", false}, {"AMEX", false}, {"NASDAQ", false}, {" FTSE ", false},
                    {"IBM", true}, {"S&P/TSX", true}, {"", true}};
    for (const auto &c : captions) {
        w->quickGB->setTitle(QString::fromUtf8(c.caption));
        EXPECT_EQ(w->bogus(3, -1), c.bogus) << c.caption;
    }

    globalStuff::countRecords = {3, 5, 3};
    w->countRemove(3); // the first occurrence only
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{5, 3}));
    w->countRemove(9);
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{5, 3}));
}
