// Presses, clicks and keys on the update list, sent with Qt Test at places
// computed from the list's geometry: the hit areas of both columns across the
// kinds of rows, idle and while a fetch runs; the heading, the space below
// the rows and the bands swallowed during a fetch; the check toggle by every
// path; the key passes and the page step.

#include "FetchListFixture.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "menus/TBmain.h"
#include "platform/system/Browser.h"
#include "platform/ui/ProgressWheel.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <algorithm>

namespace {

const QString kShown = QStringLiteral("Equity's Posting Date is: Tue, Dec 5, 2006");
const QString kBlank = QStringLiteral("List of Equities available for Update");
const QString kUntouched = QStringLiteral("-");

enum Rows { kFetched, kPlain, kWaiting, kError, kIndex, kSection };

} // namespace

class FetchListInputTest : public FetchListTest {
protected:
    QList<QUrl> pages;

    void SetUp() override
    {
        FetchListTest::SetUp();
        Reachability::setTestNetworkUp(true);
        globalStuff::countRecords.clear();
        plat::SetUrlOpener([this](const QUrl &url) { pages.append(url); });
    }
    void TearDown() override
    {
        closeWindows();
        plat::SetUrlOpener({});
        Reachability::setTestNetworkUp(std::nullopt);
        FetchListTest::TearDown();
    }

    // One row of each kind, in the order of Rows; the fetched equity has a
    // note, and the equities have rows in the equity list in the form its
    // loader gives them (a title that ends in the rating, so the openers
    // take it for an equity's).
    void sixRows()
    {
        row(QStringLiteral("IBM Intl Business Machines... Last Trade: $95.50 USD - Tue, Dec 5, 2006 4:00pm EDT"),
            {{FetchCell::EquityId, "20070101.100005"}, {FetchCell::PostingDate, "05DEC2006"},
             {FetchCell::ListRow, "5"}, {FetchCell::Note, "y"}, {FetchCell::Market, "2"}});
        row(QStringLiteral("XYZ Xyz Corp ..... 125.00..... 80.00..... 0.00..... 1.60.....OutPerform"),
            {{FetchCell::EquityId, "20070101.100006"}, {FetchCell::ListRow, "6"}});
        row(QStringLiteral("ABC Abc Inc (yet to be fetched)"),
            {{FetchCell::EquityId, "20070101.100007"}, {FetchCell::ListRow, "7"}});
        row(QStringLiteral("DEF Def Ltd...   Error encountered while retrieving information"),
            {{FetchCell::EquityId, "20070101.100008"}, {FetchCell::ListRow, "8"}});
        indexRow(QStringLiteral(" Dow Jones Industrial Average"));
        row(QStringLiteral("Technology..."));
        const std::pair<const char *, const char *> listed[] = {{"IBM Intl Business Machines", "20070101.100005"},
                                                                {"XYZ Xyz Corp", "20070101.100006"},
                                                                {"DEF Def Ltd", "20070101.100008"}};
        for (const auto &[name, id] : listed) {
            QStringList listRow(EquityCell::Count);
            listRow[EquityCell::Text] = QString::fromLatin1(name)
                + QStringLiteral(" .....$125.00.....$80.00.....$0.00.....$1.60.....OutPerform");
            listRow[EquityCell::EquityId] = QString::fromLatin1(id);
            listRow[EquityCell::Market] = QStringLiteral("2");
            w->equityLB->AddRow(listRow);
        }
        globalStuff::tablewinopen = true;
    }

    void click(int r, int column, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at(lb->ColumnLeft(column) + x, kHeading + (r - lb->ScrollPosition()) * kRow + 10);
        QTest::mouseClick(lb, button, Qt::NoModifier, at);
    }
    void key(Qt::Key k) { QTest::keyClick(lb, k); }

    // What the clicks did: "List|<symbol>" for the
    // equity the equity list followed to, the windows opened, "Info" per
    // page opened in the browser.
    QStringList opened() const
    {
        QStringList all;
        if (const int listed = w->equityLB->ListIndex(); listed >= 0)
            all << QStringLiteral("List|") + w->equityLB->Cell(listed, EquityCell::Text).section(QLatin1Char(' '), 0, 0);
        if (!globalStuff::graphHandle.empty())
            all << QStringLiteral("Chart");
        if (TableWindow::exists())
            all << QStringLiteral("Table");
        if (NotePadWin::exists())
            all << QStringLiteral("Note");
        for (int i = 0; i < pages.size(); ++i)
            all << QStringLiteral("Info");
        return all;
    }
    void closeWindows()
    {
        pages.clear();
        w->equityLB->setListIndex(-1);
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<GraphWindow *>(t) && t->isVisible())
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TableWindow::destroyInstance();
        NotePadWin::destroyInstance();
    }

    bool checked(int r) const { return lb->CellCheck(r, FetchCell::Check); }
    // Every equity row's box, its cell 25 and its number in the checked set
    // agree, and the set is sorted.
    void expectAgreement() const
    {
        const std::vector<int> &set = globalStuff::countRecords;
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
        size_t members = 0;
        for (int r = 0; r < lb->ListCount(); ++r) {
            if (w->bogus(1, r))
                continue;
            const int n = lb->Cell(r, FetchCell::ListRow).toInt();
            const bool in = std::count(set.begin(), set.end(), n) == 1;
            members += in;
            EXPECT_EQ(checked(r), in) << r;
            EXPECT_EQ(lb->Cell(r, FetchCell::Fetched), checked(r) ? QStringLiteral("T") : QString()) << r;
        }
        EXPECT_EQ(members, set.size());
    }
};

TEST_F(FetchListInputTest, HitAreasOfBothColumnsAcrossRowKindsIdleAndFetching)
{
    sixRows();
    const struct {
        int row, column, x;
        bool fetching, toggles;
        QStringList opens;
        const QString &details;
    } cases[] = {
        // Column 1 of a fetched equity: its box from 7 to 14, then the icons.
        {kFetched, 1, 6, false, false, {}, kShown},
        {kFetched, 1, 7, false, true, {}, kShown},
        {kFetched, 1, 14, false, true, {}, kShown},
        {kFetched, 1, 15, false, false, {}, kShown},
        {kFetched, 1, 16, false, false, {"List|IBM"}, kShown},
        {kFetched, 1, 25, false, false, {"List|IBM"}, kShown},
        {kFetched, 1, 26, false, false, {"List|IBM", "Table"}, kShown},
        {kFetched, 1, 37, false, false, {"List|IBM", "Table"}, kShown},
        {kFetched, 1, 38, false, false, {"List|IBM"}, kShown},
        {kFetched, 1, 42, false, false, {"List|IBM"}, kShown},
        {kFetched, 1, 43, false, false, {"List|IBM", "Info"}, kShown},
        {kFetched, 1, 56, false, false, {"List|IBM", "Info"}, kShown},
        {kFetched, 1, 57, false, false, {"List|IBM"}, kShown},
        {kFetched, 1, 58, false, false, {"List|IBM", "Chart"}, kShown},
        {kFetched, 1, 70, false, false, {"List|IBM", "Chart"}, kShown},
        {kFetched, 1, 71, false, false, {"List|IBM"}, kShown},
        // Column 0: the note icon from 25 to 35.
        {kFetched, 0, 24, false, false, {}, kShown},
        {kFetched, 0, 25, false, false, {"Note"}, kShown},
        {kFetched, 0, 35, false, false, {"Note"}, kShown},
        {kFetched, 0, 36, false, false, {}, kShown},
        // Rows neither fetched nor waiting toggle at 15 too; their icons
        // select the equity and open nothing.
        {kPlain, 1, 6, false, false, {}, kBlank},
        {kPlain, 1, 7, false, true, {}, kBlank},
        {kPlain, 1, 15, false, true, {}, kBlank},
        {kPlain, 1, 16, false, false, {"List|XYZ"}, kBlank},
        {kPlain, 1, 26, false, false, {"List|XYZ"}, kBlank},
        {kPlain, 0, 30, false, false, {}, kBlank},
        {kWaiting, 1, 14, false, true, {}, kBlank},
        {kWaiting, 1, 15, false, false, {}, kBlank},
        {kError, 1, 15, false, true, {}, kBlank},
        {kError, 1, 60, false, false, {"List|DEF"}, kBlank},
        // An index row: its details, no toggle; beyond 15 nothing at all.
        {kIndex, 1, 10, false, false, {}, kShown},
        {kIndex, 1, 30, false, false, {}, kUntouched},
        {kIndex, 0, 30, false, false, {}, kShown},
        {kSection, 1, 10, false, false, {}, kBlank},
        {kSection, 0, 30, false, false, {}, kBlank},
        // While a fetch runs the icons and details still work (the presses
        // over the boxes never arrive: see the fetching bands).
        {kFetched, 1, 30, true, false, {"List|IBM", "Table"}, kShown},
        {kFetched, 1, 58, true, false, {"List|IBM", "Chart"}, kShown},
        {kFetched, 0, 30, true, false, {"Note"}, kShown},
        {kFetched, 0, 100, true, false, {}, kShown},
        {kPlain, 1, 30, true, false, {"List|XYZ"}, kBlank},
        {kSection, 0, 30, true, false, {}, kBlank},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " x " << c.x
                                        << (c.fetching ? " fetching" : " idle"));
        closeWindows();
        c.fetching ? w->fetchPW1->show() : w->fetchPW1->hide();
        lb->setHeading(FetchCell::Text, kUntouched);
        const bool before = checked(c.row);
        click(c.row, c.column, c.x);
        EXPECT_EQ(lb->ListIndex(), c.row);
        EXPECT_EQ(checked(c.row) != before, c.toggles);
        EXPECT_EQ(opened(), c.opens);
        EXPECT_EQ(lb->Heading(FetchCell::Text), c.details);
        expectAgreement();
    }
}

TEST_F(FetchListInputTest, HeadingAndBelowTheRowsAreSwallowed)
{
    sixRows();
    lb->setListIndex(1);
    const int sorted = lb->SortedColumn();
    for (int y : {1, 16}) {
        QTest::mouseClick(lb, Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
        EXPECT_EQ(lb->ListIndex(), 1) << y;
        EXPECT_EQ(lb->SortedColumn(), sorted) << y;
    }
    // A press below 16 + 20 x 6 keeps the selection.
    QTest::mouseClick(lb, Qt::LeftButton, Qt::NoModifier, QPoint(100, kHeading + 6 * kRow + 1));
    EXPECT_EQ(lb->ListIndex(), 1);
    QTest::mouseClick(lb, Qt::LeftButton, Qt::NoModifier, QPoint(100, kHeading + 6 * kRow - 1));
    EXPECT_EQ(lb->ListIndex(), 5);
}

TEST_F(FetchListInputTest, FetchingBandsWithAndWithoutTheScrollBar)
{
    const auto swallowed = [&](int x) {
        lb->setListIndex(-1);
        QTest::mouseClick(lb, Qt::LeftButton, Qt::NoModifier, QPoint(x, kHeading + 10));
        return lb->ListIndex() == -1;
    };
    const int width = lb->width();
    sixRows();
    w->fetchPW1->show();
    for (const auto &[x, expected] : {std::pair{width - 79, false}, {width - 78, true}, {width - 53, true},
                                      {width - 52, false}})
        EXPECT_EQ(swallowed(x), expected) << "no scroll bar, x " << x;
    // Rows that overflow the list's height: the band lies left of the bar.
    while (20 * lb->ListCount() + kHeading <= lb->height())
        row(QStringLiteral("Filler..."));
    ASSERT_TRUE(lb->ScrollBarVisible());
    for (const auto &[x, expected] : {std::pair{width - 93, false}, {width - 92, true}, {width - 79, true},
                                      {width - 78, false}})
        EXPECT_EQ(swallowed(x), expected) << "scroll bar, x " << x;
    // Idle, the same presses reach the rows.
    w->fetchPW1->hide();
    EXPECT_FALSE(swallowed(width - 85));
}

TEST_F(FetchListInputTest, EveryTogglePathKeepsBoxCell25AndTheSetInAgreement)
{
    sixRows();
    const auto step = [&](const char *what, const std::function<void()> &act, int r, bool expected) {
        SCOPED_TRACE(what);
        act();
        if (r >= 0) {
            EXPECT_EQ(checked(r), expected);
        }
        expectAgreement();
    };
    step("box", [&] { click(kPlain, 1, 10); }, kPlain, true);
    step("box again", [&] { click(kPlain, 1, 10); }, kPlain, false);
    step("contextual click on the text", [&] { click(kWaiting, 0, 200, Qt::RightButton); }, kWaiting, true);
    // A contextual click on the box toggles once, not twice.
    step("contextual click on the box", [&] { click(kFetched, 1, 10, Qt::RightButton); }, kFetched, true);
    step("contextual click on an index row", [&] { click(kIndex, 0, 200, Qt::RightButton); }, kIndex, false);
    step("Ctrl-click is no contextual click", [&] {
        QTest::mouseClick(lb, Qt::LeftButton, Qt::ControlModifier, QPoint(200, kHeading + kError * kRow + 10));
    }, kError, false);
    step("space", [&] { lb->setListIndex(kError); key(Qt::Key_Space); }, kError, true);
    step("space on a section row", [&] { lb->setListIndex(kSection); key(Qt::Key_Space); }, kSection, false);
    step("all off", [&] { w->SelectAll(); }, kFetched, false);
    step("all on", [&] { w->SelectAll(); }, kFetched, true);
    step("American only", [&] { w->SelectEquities(2, false); }, kPlain, false);
    step("the highlighted row", [&] { lb->setListIndex(kPlain); w->SelectIDV(); }, kPlain, true);
    step("box after the groups", [&] { click(kFetched, 1, 10); }, kFetched, false);

    // While a fetch runs no path changes a check.
    w->fetchPW1->show();
    const std::vector<int> set = globalStuff::countRecords;
    click(kPlain, 1, 10);
    click(kWaiting, 0, 200, Qt::RightButton);
    lb->setListIndex(kError);
    key(Qt::Key_Space);
    EXPECT_EQ(globalStuff::countRecords, set);
    expectAgreement();
}

TEST_F(FetchListInputTest, PageStepFromTheListsHeightAndTheMovesAtTheEnds)
{
    for (int i = 0; i < 40; ++i)
        row(QStringLiteral("Row %1...").arg(i));
    const struct {
        int height, from;
        Qt::Key key;
        int to;
    } cases[] = {
        // 230: Ceil(230 / 22) + 1 = 12 rows a page; 100: 6.
        {230, 0, Qt::Key_PageDown, 12}, {230, 27, Qt::Key_PageDown, 39}, {230, 28, Qt::Key_PageDown, 39},
        {230, 12, Qt::Key_PageUp, 0},   {230, 11, Qt::Key_PageUp, 0},    {230, 20, Qt::Key_PageUp, 8},
        {100, 0, Qt::Key_PageDown, 6},  {100, 36, Qt::Key_PageDown, 39}, {100, 10, Qt::Key_PageUp, 4},
        {230, 20, Qt::Key_Home, 0},     {230, 20, Qt::Key_End, 39},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " from " << c.from << " key " << c.key);
        lb->resize(lb->width(), c.height);
        lb->setListIndex(c.from);
        lb->setHeading(FetchCell::Text, kUntouched);
        key(c.key);
        EXPECT_EQ(lb->ListIndex(), c.to);
        // The moves leave the details alone.
        EXPECT_EQ(lb->Heading(FetchCell::Text), kUntouched);
    }
    // With nothing selected they select nothing.
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        lb->setListIndex(-1);
        key(k);
        EXPECT_EQ(lb->ListIndex(), -1) << k;
    }
}

TEST_F(FetchListInputTest, ArrowsShowTheDetailsOfTheRowAboutToBeSelected)
{
    sixRows();
    const struct {
        int from;
        Qt::Key key;
        const QString &details;
    } cases[] = {
        {kPlain, Qt::Key_Up, kShown},      // the fetched row above
        {kFetched, Qt::Key_Down, kBlank},  // a row not fetched below
        {kError, Qt::Key_Down, kShown},    // a fetched index row below
        {kIndex, Qt::Key_Down, kBlank},    // a section row below
        {kFetched, Qt::Key_Up, kUntouched}, // no row above the first
        {kSection, Qt::Key_Down, kUntouched}, // nor below the last
        {-1, Qt::Key_Down, kShown},        // nothing selected: row 0
        {-1, Qt::Key_Up, kUntouched},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        lb->setListIndex(c.from);
        lb->setHeading(FetchCell::Text, kUntouched);
        key(c.key);
        EXPECT_EQ(lb->Heading(FetchCell::Text), c.details);
    }
}

TEST_F(FetchListInputTest, SpaceSetsFetchAndSaveAndEveryKeyIsSwallowedWhileFetching)
{
    sixRows();
    TBmain *bar = w->TBmain1;
    lb->setListIndex(kFetched);
    key(Qt::Key_Space);
    EXPECT_TRUE(bar->TI5->isEnabled());
    EXPECT_TRUE(bar->TI3->isEnabled()); // a fetched row is checked
    key(Qt::Key_Space);
    EXPECT_FALSE(bar->TI5->isEnabled()); // the set is empty again
    EXPECT_FALSE(bar->TI3->isEnabled());
    // Checked, but no row fetched: Fetch without Save; no network: no Fetch.
    lb->setListIndex(kPlain);
    key(Qt::Key_Space);
    EXPECT_TRUE(bar->TI5->isEnabled());
    lb->setCell(kFetched, FetchCell::PostingDate, QString());
    lb->setCell(kIndex, FetchCell::PostingDate, QString());
    Reachability::setTestNetworkUp(false);
    lb->setListIndex(kWaiting);
    key(Qt::Key_Space);
    EXPECT_FALSE(bar->TI5->isEnabled());
    EXPECT_FALSE(bar->TI3->isEnabled());

    w->fetchPW1->show();
    const std::vector<int> set = globalStuff::countRecords;
    lb->setListIndex(kPlain);
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Escape}) {
        lb->setHeading(FetchCell::Text, kUntouched);
        key(k);
        EXPECT_EQ(lb->ListIndex(), int(kPlain)) << k;
        EXPECT_EQ(lb->Heading(FetchCell::Text), kUntouched) << k;
    }
    EXPECT_EQ(globalStuff::countRecords, set);
}
