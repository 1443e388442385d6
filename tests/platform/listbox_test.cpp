/*
 * Checks the list widget from the outside: a test fills a Listbox, drives it through setters,
 * simulated mouse, wheel and key events or a grab() into an image, and reads the outcome back
 * through getters, signal spies and pixels. The ListboxTest fixture fixes the geometry, and its
 * helpers turn a place on screen into a point, so the expected numbers follow from five visible
 * rows of 20 pixels. Owner hooks are lambdas assigned to the list; where a hook answers with a
 * bool, true means that the owner has dealt with the event or the drawing and the list leaves it
 * alone. Within a test, state runs on from one step to the next, so the order of the steps
 * matters.
 */
#include "platform/system/Exceptions.h"
#include "platform/ui/Listbox.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <tuple>

namespace {

using plat::Listbox;

// SetUp gives this height to the list and cellPoint multiplies by it; if the two differed, clicks
// would land on other rows than the tests name.
constexpr int kRowHeight = 20;
// Also fixes the highest scroll position the tests expect, the row count less five: 15 for 20
// rows, 3 for 8 rows, 0 when all rows fit.
constexpr int kVisibleRows = 5;

// A list of three columns ("50,50,*"), a heading and room for five rows.
struct ListboxTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so hooks, rows and selection never carry over
    // from one test to another.
    Listbox lb;

    void SetUp() override
    {
        lb.setColumnCount(3);
        lb.setHasHeading(true);
        lb.setDefaultRowHeight(kRowHeight);
        lb.setColumnWidths(QStringLiteral("50,50,*"));
        // The height is the heading plus 5 * 20 = 100 pixels, so a sixth row is the first that
        // needs the scroll bar. Without the bar, the width of 200 gives columns of 50, 50 and 100.
        lb.resize(200, Listbox::kHeadingHeight + kVisibleRows * kRowHeight);
        lb.show();
    }

    // Numbering starts at 0 in each call, so a second call repeats the texts: after addRows(3) and
    // addRows(4), row 6 reads "row 3". The middle cell stays empty, which keeps its text out of
    // the check-box pixel counts.
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            lb.AddRow(QStringList{QStringLiteral("row %1").arg(i), QString(), QStringLiteral("x")});
    }

    // The middle of a cell on screen, by the row's place among the visible ones.
    QPoint cellPoint(int slot, int column, int dx = -1) const
    {
        // A negative dx asks for the middle of the column; otherwise dx counts pixels from the
        // column's left edge. Column 2 with dx 7 gives 100 + 7 = 107 while no scroll bar narrows
        // the columns.
        const int x = lb.ColumnLeft(column) + (dx < 0 ? lb.Column(column) / 2 : dx);
        return QPoint(x, Listbox::kHeadingHeight + slot * kRowHeight + kRowHeight / 2);
    }

    // The slot counts from the top of the view, not of the list: the row that is hit is the slot
    // plus the scroll position.
    void click(int slot, int column, Qt::KeyboardModifiers mods = {}, int dx = -1)
    {
        QTest::mouseClick(&lb, Qt::LeftButton, mods, cellPoint(slot, column, dx));
    }

    // Positive notches scroll down. Qt reports 120 units for a usual wheel step and counts turning
    // away from the user as positive, hence the minus sign.
    void wheel(int notches)
    {
        const QPointF pos(50, 50);
        QWheelEvent event(pos, lb.mapToGlobal(pos), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Delivered before sendEvent returns, so the event may live on the stack and the caller
        // can read the new scroll position at once.
        QApplication::sendEvent(&lb, &event);
    }
};

// ---- model ------------------------------------------------------------------

TEST_F(ListboxTest, RowsCellsTagsAndChecks)
{
    lb.AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(lb.LastIndex(), 0);
    EXPECT_EQ(lb.Cell(0, 1), QStringLiteral("b"));
    EXPECT_EQ(lb.Cell(0, 2), QString()); // cells beyond the given ones are empty
    lb.AddRow(QStringLiteral("c"));
    EXPECT_EQ(lb.LastIndex(), 1);
    lb.InsertRow(0, QStringLiteral("first"));
    // LastIndex names the row added or inserted most recently, not the bottom one: it is 0 here
    // although the list holds three rows.
    EXPECT_EQ(lb.LastIndex(), 0);
    EXPECT_EQ(lb.ListCount(), 3);
    EXPECT_EQ(lb.Cell(1, 0), QStringLiteral("a")); // later rows moved down

    // Row 2 is "c" by now, after the insertion at the top. Everything set on it is set there so
    // that the removal of row 0 can show the tag arriving at row 1.
    lb.setCell(2, 2, QStringLiteral("T"));
    lb.setRowTag(2, 42);
    lb.setCellTag(2, 1, QStringLiteral("tag"));
    lb.setCellCheck(2, 1, true);
    lb.setCellBold(2, 0, true);
    EXPECT_EQ(lb.Cell(2, 2), QStringLiteral("T"));
    EXPECT_EQ(lb.RowTag(2).toInt(), 42);
    EXPECT_EQ(lb.CellTag(2, 1).toString(), QStringLiteral("tag"));
    EXPECT_TRUE(lb.CellCheck(2, 1));
    EXPECT_FALSE(lb.CellCheck(1, 1));
    EXPECT_TRUE(lb.CellBold(2, 0));

    lb.RemoveRow(0);
    EXPECT_EQ(lb.Cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(lb.RowTag(1).toInt(), 42); // the row's data moved with it
    lb.setListIndex(1);
    // Created after the selection is made, so the one Change it counts is the one from clearing
    // the selected row along with the rest.
    QSignalSpy change(&lb, &Listbox::Change);
    lb.DeleteAllRows();
    EXPECT_EQ(lb.ListCount(), 0);
    EXPECT_EQ(lb.LastIndex(), -1);
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_EQ(change.count(), 1);
}

TEST_F(ListboxTest, IndexOutOfRangeThrows)
{
    addRows(2);
    // With two rows and three columns the valid indexes are rows 0 to 1 and columns 0 to 2. The
    // calls are wrapped in functions so that each runs inside EXPECT_THROW, and the name tells
    // which one failed.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"Cell row past end", [&] { lb.Cell(2, 0); }},
        {"Cell negative row", [&] { lb.Cell(-1, 0); }},
        {"Cell column past end", [&] { lb.Cell(0, 3); }},
        {"setCell negative column", [&] { lb.setCell(0, -1, QStringLiteral("x")); }},
        {"RowTag", [&] { lb.RowTag(2); }},
        {"setRowTag", [&] { lb.setRowTag(-1, 1); }},
        {"CellTag", [&] { lb.CellTag(0, 3); }},
        {"CellCheck", [&] { lb.CellCheck(5, 0); }},
        {"setCellCheck", [&] { lb.setCellCheck(0, 3, true); }},
        {"setCellType", [&] { lb.setCellType(2, 1, Listbox::TypeNormal); }},
        {"RemoveRow", [&] { lb.RemoveRow(2); }},
        {"InsertRow past end", [&] { lb.InsertRow(3, QStringLiteral("x")); }},
        {"setListIndex", [&] { lb.setListIndex(2); }},
        {"Selected", [&] { lb.Selected(2); }},
        {"setSelected", [&] { lb.setSelected(-2, true); }},
        {"Heading", [&] { lb.Heading(3); }},
        {"setColumnAlignment", [&] { lb.setColumnAlignment(3, Listbox::AlignRight); }},
        {"Column", [&] { lb.Column(-1); }},
        {"Expanded", [&] { lb.Expanded(7); }},
    };
    for (const auto &[name, call] : cases)
        EXPECT_THROW(call(), plat::OutOfBoundsException) << name;
    // The edges that are allowed: no selection, and inserting at the end.
    EXPECT_NO_THROW(lb.setListIndex(-1));
    // An insertion may use the row count itself as its index, here 2, which appends; that is why
    // the failing case above uses 3.
    EXPECT_NO_THROW(lb.InsertRow(2, QStringLiteral("end")));
    EXPECT_EQ(lb.Cell(2, 0), QStringLiteral("end"));
}

// ---- columns ----------------------------------------------------------------

TEST(ListboxColumns, WidthExpressions)
{
    // The expected list holds one width per column, not one per entry in the text, so missing and
    // surplus entries show up in the comparison.
    struct Case {
        const char *widths;
        int columns;
        int available;
        std::vector<int> expected;
    };
    // Pixels and percentages are taken first and the stars divide the rest. For "54,70,*" in 300
    // that is 300 - 54 - 70 = 176; "2*,*" cuts 300 into three parts, giving 200 and 100. A
    // percentage is of the whole width, not of what remains: 30% of 200 is 60, although 20 are
    // already taken. With 301 over three stars the odd pixel goes to the last. Fixed widths are
    // not shrunk when they overflow: 150 + 100 stay as they are in 200.
    const Case cases[] = {
        {"", 3, 300, {100, 100, 100}},                // no widths: equal shares
        {"*", 3, 301, {100, 100, 101}},               // too few widths: the rest share as "*"
        {"54,70,*", 3, 300, {54, 70, 176}},
        {"25%,*", 2, 400, {100, 300}},
        {"2*,*", 2, 300, {200, 100}},
        {"0,0", 4, 300, {0, 0, 150, 150}},
        {" 20 , 30% ,*", 3, 200, {20, 60, 120}},     // blanks around entries
        {"150,100,*", 3, 200, {150, 100, 0}},         // overfull: stars get nothing
        {"10,20,30,40", 2, 200, {10, 20}},            // extra widths are ignored
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.widths);
        // Splitting an empty QString yields a list with one empty entry, so the case without
        // widths needs an empty list made by hand.
        const QStringList expressions = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
        EXPECT_EQ(Listbox::computeColumnWidths(expressions, c.columns, c.available), c.expected)
            << c.widths;
    }
}

TEST(ListboxColumns, WidthsFollowTheListAndItsScrollBar)
{
    // The update list's set-up: 27 columns, 23 zero widths, column 1 of 80
    // pixels and column 0 the rest as a percentage of the list's width.
    Listbox lb;
    lb.setColumnCount(27);
    lb.setHasHeading(true);
    lb.setDefaultRowHeight(20);
    lb.resize(747, 230);
    // Entries for columns 0 to 22 only. Columns 23 to 26 have none and share the remainder as
    // stars, which is next to nothing once columns 0 and 1 fill the width; the check for zero
    // therefore stops at 22.
    lb.setColumnWidths(QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
    lb.setColumnWidth(1, QStringLiteral("80"));
    // 667 of 747 pixels is about 89.29 percent. The number passes through text with six
    // significant digits, so the sum below is allowed to be one pixel off.
    lb.setColumnWidth(0, QString::number((747.0 - 80) / 747 * 100) + QLatin1Char('%'));
    EXPECT_EQ(lb.Column(1), 80);
    EXPECT_EQ(lb.ColumnLeft(1), lb.Column(0));
    EXPECT_NEAR(lb.Column(0) + lb.Column(1), 747, 1);
    for (int c = 2; c <= 22; ++c)
        EXPECT_EQ(lb.Column(c), 0) << c;

    // Rows that overflow bring the scroll bar, which takes its width from the columns.
    for (int i = 0; i < 20; ++i)
        lb.AddRow(QString::number(i));
    // Twenty rows of 20 pixels need 400, more than the height of 230.
    ASSERT_TRUE(lb.ScrollBarVisible());
    EXPECT_EQ(lb.Column(1), 80);
    // Column 1 has a fixed width, so the percentage column is the one that gives way to the bar;
    // the 2 leaves room for rounding.
    EXPECT_LT(lb.Column(0) + lb.Column(1), 747 - Listbox::kScrollBarWidth + 2);

    lb.resize(500, 230);
    EXPECT_EQ(lb.Column(1), 80);
    // About 89.3 percent of 500 is 446 even before the scroll bar is taken off, so a value below
    // 450 shows that the percentage was worked out again for the new width.
    EXPECT_LT(lb.Column(0), 450);
}

// ---- selection by mouse -----------------------------------------------------

TEST_F(ListboxTest, ClickSelectsTheRowUnderTheMouse)
{
    addRows(10);
    QSignalSpy change(&lb, &Listbox::Change);
    click(2, 0);
    EXPECT_EQ(lb.ListIndex(), 2);
    EXPECT_EQ(change.count(), 1);
    click(2, 2);
    EXPECT_EQ(change.count(), 1); // the same row again: no change

    lb.setScrollPosition(3);
    click(1, 1);
    // Slot 1 with three rows scrolled away is row 3 + 1 = 4.
    EXPECT_EQ(lb.ListIndex(), 4);
    EXPECT_EQ(lb.SelCount(), 1);

    // A press on the heading selects nothing new.
    QTest::mouseClick(&lb, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(lb.ListIndex(), 4);
}

TEST_F(ListboxTest, ClickBelowTheLastRowClearsTheSelection)
{
    addRows(2);
    lb.setListIndex(1);
    QSignalSpy change(&lb, &Listbox::Change);
    // Slot 3 is inside the view, but the list ends at row 1, so the press falls on empty space.
    click(3, 0);
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_EQ(change.count(), 1);
}

TEST_F(ListboxTest, MultipleSelectionWithCtrlAndShift)
{
    addRows(8);
    lb.setMultipleSelection(true);
    click(1, 0);
    click(3, 0, Qt::ControlModifier);
    EXPECT_TRUE(lb.Selected(1));
    EXPECT_TRUE(lb.Selected(3));
    EXPECT_EQ(lb.SelCount(), 2);
    EXPECT_EQ(lb.ListIndex(), 1); // the first selected row

    click(1, 0, Qt::ControlModifier); // Ctrl on a selected row deselects it
    EXPECT_FALSE(lb.Selected(1));
    EXPECT_EQ(lb.ListIndex(), 3);

    click(0, 0, Qt::ControlModifier);
    click(2, 0, Qt::ShiftModifier); // from the last Ctrl-clicked row
    // The Shift range replaces the selection instead of adding to it: rows 0 and 3 were selected,
    // and rows 0 to 2 are afterwards, which is why row 3 must be gone.
    EXPECT_EQ(lb.SelCount(), 3);
    for (int r : {0, 1, 2})
        EXPECT_TRUE(lb.Selected(r)) << r;
    EXPECT_FALSE(lb.Selected(3));

    click(4, 0); // a plain click starts again
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_TRUE(lb.Selected(4));

    // Single selection: modifiers make no difference.
    lb.setMultipleSelection(false);
    click(1, 0, Qt::ControlModifier);
    click(3, 0, Qt::ShiftModifier);
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_EQ(lb.ListIndex(), 3);
    // In single selection, selecting a row from code also drops the one selected before, here row
    // 3.
    lb.setSelected(0, true);
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_EQ(lb.ListIndex(), 0);
}

TEST_F(ListboxTest, CellClickGetsCellPositionsAndCanKeepTheSelection)
{
    addRows(10);
    lb.setScrollPosition(2);
    std::vector<std::tuple<int, int, int, int>> clicks;
    bool handled = true;
    // The lambda captures by reference, so changing `handled` later changes the hook's answer
    // without assigning it again.
    lb.CellClick = [&](int row, int column, int x, int y) {
        clicks.emplace_back(row, column, x, y);
        return handled;
    };
    QSignalSpy change(&lb, &Listbox::Change);
    click(1, 2, {}, 7);
    ASSERT_EQ(clicks.size(), 1u);
    // Slot 1 scrolled by two is row 3. x and y count from the cell's own corner: 7 as passed in,
    // and half a row, 10. The hook answered true, so the press must leave the selection alone.
    EXPECT_EQ(clicks[0], std::make_tuple(3, 2, 7, kRowHeight / 2));
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_EQ(change.count(), 0);

    // Now the hook declines, and the same kind of press goes on to select its row: slot 0 plus two
    // scrolled rows is row 2.
    handled = false;
    click(0, 1, {}, 3);
    EXPECT_EQ(clicks.back(), std::make_tuple(2, 1, 3, kRowHeight / 2));
    EXPECT_EQ(lb.ListIndex(), 2);
    EXPECT_EQ(change.count(), 1);
}

TEST_F(ListboxTest, MouseDownHookComesFirstAndContextualPressesAreTold)
{
    addRows(3);
    bool contextual = false;
    int cellClicks = 0;
    lb.CellClick = [&](int, int, int, int) {
        ++cellClicks;
        // Asked while the press is still being handled, which is when an owner needs to tell a
        // context-menu press from a plain one.
        contextual = lb.IsContextualClick();
        return false;
    };
    QTest::mouseClick(&lb, Qt::RightButton, {}, cellPoint(1, 0));
    EXPECT_EQ(cellClicks, 1);
    EXPECT_TRUE(contextual);
    click(0, 0);
    EXPECT_FALSE(contextual);

    std::vector<QPoint> downs;
    // Gets list coordinates, heading included, where CellClick gets positions within the cell.
    // Answering true ends the press there: CellClick stays at two calls and row 0, selected by the
    // click before, remains selected.
    lb.MouseDown = [&](int x, int y) {
        downs.emplace_back(x, y);
        return true;
    };
    click(2, 0);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], cellPoint(2, 0));
    EXPECT_EQ(cellClicks, 2);
    EXPECT_EQ(lb.ListIndex(), 0);
}

TEST_F(ListboxTest, DoubleClickOnARow)
{
    addRows(3);
    QSignalSpy dbl(&lb, &Listbox::DoubleClick);
    QTest::mouseDClick(&lb, Qt::LeftButton, {}, cellPoint(1, 0));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(lb.ListIndex(), 1);
    QTest::mouseDClick(&lb, Qt::LeftButton, {}, cellPoint(4, 0)); // no row there
    EXPECT_EQ(dbl.count(), 1);
}

// ---- keys and scrolling -----------------------------------------------------

TEST_F(ListboxTest, ArrowKeysMoveTheSelectionAndKeepItVisible)
{
    addRows(8);
    // The steps run on one list, each from where the last one ended, so adding or removing a step
    // shifts what the later ones should expect.
    struct Step {
        Qt::Key key;
        int index;
        int firstVisible;
    };
    // The view scrolls only as far as it must. Row 4 is the last that fits with row 0 on top; row
    // 5 needs 5 - 4 = 1 as the first row. Going up from 7 to 6 leaves the top at 3, since rows 3
    // to 7 are on show.
    const Step steps[] = {
        {Qt::Key_Down, 0, 0}, // nothing selected: the first row
        {Qt::Key_Up, 0, 0},   // stays on the first row
        {Qt::Key_Down, 1, 0},
        {Qt::Key_Down, 2, 0},
        {Qt::Key_Down, 3, 0},
        {Qt::Key_Down, 4, 0},
        {Qt::Key_Down, 5, 1}, // scrolled to keep it in view
        {Qt::Key_Down, 6, 2},
        {Qt::Key_Down, 7, 3},
        {Qt::Key_Down, 7, 3}, // stays on the last row
        {Qt::Key_Up, 6, 3},
    };
    for (const Step &s : steps) {
        QTest::keyClick(&lb, s.key);
        EXPECT_EQ(lb.ListIndex(), s.index) << QTest::toString(s.key);
        EXPECT_EQ(lb.ScrollPosition(), s.firstVisible) << QTest::toString(s.key);
    }
    // Scrolling does not move the selection, so row 6 is now out of view. The key moves to row 5,
    // and the view follows just far enough to show it at the bottom, with row 1 on top.
    lb.setScrollPosition(0);
    QTest::keyClick(&lb, Qt::Key_Up);
    EXPECT_EQ(lb.ListIndex(), 5);
    EXPECT_EQ(lb.ScrollPosition(), 1);
}

TEST_F(ListboxTest, PageKeysFollowTheSelectionTheOwnerMadeOrScroll)
{
    addRows(20);
    // The owners' way: move the selection by a page and pass the key on.
    lb.KeyDown = [this](int key, Qt::KeyboardModifiers) {
        // A page of four is one row less than the view shows. The min and max below keep the
        // target within the list, as an index past the ends would throw.
        const int page = 4, last = lb.ListCount() - 1, at = lb.ListIndex();
        if (key == Qt::Key_PageDown)
            lb.setSelected(std::min(at + page, last), true);
        else if (key == Qt::Key_PageUp)
            lb.setSelected(std::max(at - page, 0), true);
        else if (key == Qt::Key_End)
            lb.setSelected(last, true);
        else if (key == Qt::Key_Home)
            lb.setSelected(0, true);
        // Declining passes the key on to the list after the selection has already moved. The list
        // must then only bring the selected row into view, not scroll a further page.
        return false;
    };
    lb.setListIndex(0);
    struct Step {
        Qt::Key key;
        int index;
        int firstVisible;
    };
    // Row 4 still fits under top row 0. Row 8 needs 8 - 4 = 4 on top and row 19 needs 15; row 15
    // is then already in view, so the page up leaves the top where it is.
    const Step steps[] = {
        {Qt::Key_PageDown, 4, 0},
        {Qt::Key_PageDown, 8, 4},
        {Qt::Key_End, 19, 15},
        {Qt::Key_PageUp, 15, 15},
        {Qt::Key_Home, 0, 0},
    };
    for (const Step &s : steps) {
        QTest::keyClick(&lb, s.key);
        EXPECT_EQ(lb.ListIndex(), s.index) << QTest::toString(s.key);
        EXPECT_EQ(lb.ScrollPosition(), s.firstVisible) << QTest::toString(s.key);
    }

    // Nothing selected: the keys scroll by a page, or to either end.
    lb.KeyDown = nullptr;
    // With the hook still in place, a page down from -1 would select row 3 and the scrolling would
    // follow that row instead.
    lb.setListIndex(-1);
    QTest::keyClick(&lb, Qt::Key_PageDown);
    // Without a selection a page is the full five rows, not the owner's four; End goes to 20 - 5 =
    // 15 and the page up from there to 10.
    EXPECT_EQ(lb.ScrollPosition(), kVisibleRows);
    QTest::keyClick(&lb, Qt::Key_End);
    EXPECT_EQ(lb.ScrollPosition(), 15);
    QTest::keyClick(&lb, Qt::Key_PageUp);
    EXPECT_EQ(lb.ScrollPosition(), 10);
    QTest::keyClick(&lb, Qt::Key_Home);
    EXPECT_EQ(lb.ScrollPosition(), 0);
    EXPECT_EQ(lb.ListIndex(), -1);

    // Selecting a row from code scrolls it into view.
    lb.setListIndex(12);
    // Coming from the top, row 12 ends up as the last visible row: 12 - 4 = 8.
    EXPECT_EQ(lb.ScrollPosition(), 8);
}

TEST_F(ListboxTest, KeyDownHookCanTakeTheKey)
{
    addRows(5);
    lb.setListIndex(2);
    std::vector<int> keys;
    // Takes only the Down key, so the selection stays on row 2 for that key and moves to row 1 for
    // Up, while both keys reach the hook.
    lb.KeyDown = [&](int key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        return key == Qt::Key_Down;
    };
    QTest::keyClick(&lb, Qt::Key_Down);
    EXPECT_EQ(lb.ListIndex(), 2);
    QTest::keyClick(&lb, Qt::Key_Up);
    EXPECT_EQ(lb.ListIndex(), 1);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Up}));
    EXPECT_EQ(plat::KeyChar(Qt::Key_PageDown), QChar(12));
    EXPECT_EQ(plat::KeyChar(Qt::Key_Up), QChar(30));
    // A key that types something yields the text passed with it, which carries the case: Qt::Key_A
    // alone does not tell "a" from "A".
    EXPECT_EQ(plat::KeyChar(Qt::Key_A, QStringLiteral("a")), QChar(u'a'));
}

TEST(ListboxRows, AutomaticRowHeightFollowsTheTextSize)
{
    Listbox lb;
    // A height of -1 asks for one derived from the text size; a positive height, set further down,
    // holds whatever the text size becomes.
    lb.setDefaultRowHeight(-1);
    const int at12 = lb.DefaultRowHeight();
    EXPECT_GT(at12, 12);
    lb.setTextSize(20);
    EXPECT_GT(lb.DefaultRowHeight(), at12);
    lb.setDefaultRowHeight(20);
    lb.setTextSize(10);
    EXPECT_EQ(lb.DefaultRowHeight(), 20);
}

TEST_F(ListboxTest, WheelAndScrollPositionStayInRange)
{
    addRows(20);
    ASSERT_TRUE(lb.ScrollBarVisible());
    wheel(1);
    // One notch moves three rows. Ten more would lead to 33 and stop at 20 - 5 = 15; twenty back
    // stop at 0.
    EXPECT_EQ(lb.ScrollPosition(), 3);
    wheel(10);
    EXPECT_EQ(lb.ScrollPosition(), 15); // the last row at the bottom
    wheel(-20);
    EXPECT_EQ(lb.ScrollPosition(), 0);
    lb.setScrollPosition(99);
    EXPECT_EQ(lb.ScrollPosition(), 15);

    std::vector<int> notches;
    // dy arrives in whole notches, positive downwards. Without the true answer the two notches up
    // would move the view by six rows, from 15 to 9.
    lb.MouseWheel = [&](int, int, int, int dy) {
        notches.push_back(dy);
        return true;
    };
    wheel(-2);
    EXPECT_EQ(lb.ScrollPosition(), 15);
    EXPECT_EQ(notches, std::vector<int>{-2});

    // Rows that all fit: no scroll bar and no scrolling.
    lb.DeleteAllRows();
    addRows(3);
    EXPECT_FALSE(lb.ScrollBarVisible());
    lb.setScrollPosition(2);
    EXPECT_EQ(lb.ScrollPosition(), 0);
}

// ---- painting ---------------------------------------------------------------

TEST_F(ListboxTest, PaintHooksAreCalledForEveryVisibleCell)
{
    lb.setColumnWidths(QStringLiteral("50,0,*")); // a hidden column gets no calls
    addRows(3);
    // Sets, because neither the order of painting nor a cell painted twice should matter, only
    // which cells were reached.
    std::set<std::pair<int, int>> backgrounds, texts;
    std::set<int> textWidths;
    lb.CellBackgroundPaint = [&](plat::Graphics &, int row, int column) {
        backgrounds.emplace(row, column);
        return false;
    };
    lb.CellTextPaint = [&](plat::Graphics &g, int row, int column, int, int) {
        texts.emplace(row, column);
        // The graphics object covers just its cell, so its width is the column's: 50, and 200 - 50
        // - 0 = 150 for the star. The hidden column must not add a zero.
        textWidths.insert(g.Width());
        return false;
    };
    // Renders the widget before it returns, so the hooks have run by the next line even though no
    // event loop is spinning.
    lb.grab();
    std::set<std::pair<int, int>> expected;
    for (int row = 0; row < kVisibleRows; ++row) // the empty rows below the last one too
        for (int column : {0, 2})
            expected.emplace(row, column);
    EXPECT_EQ(backgrounds, expected);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(textWidths, (std::set<int>{50, 150}));

    // Scrolled: the rows on show.
    addRows(7);
    lb.setScrollPosition(2);
    // Without clearing, the rows 0 and 1 recorded by the first grab would still be in the set. Ten
    // rows scrolled by two should leave rows 2 to 6.
    backgrounds.clear();
    lb.grab();
    expected.clear();
    for (int row = 2; row < 2 + kVisibleRows; ++row)
        for (int column : {0, 2})
            expected.emplace(row, column);
    EXPECT_EQ(backgrounds, expected);
}

TEST_F(ListboxTest, GrabShowsHookBackgroundsAndTheSelectedRow)
{
    addRows(3);
    lb.setListIndex(0);
    lb.CellBackgroundPaint = [](plat::Graphics &g, int row, int column) {
        if (row == 1 && column == 2) {
            g.setForeColor(Qt::red);
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        }
        if (row == 4) { // an empty row below the last one
            g.setForeColor(Qt::green);
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        }
        return false;
    };
    const QImage image = lb.grab().toImage();
    const auto colour = [&](int slot, int column) {
        // Two pixels in from the left and 10 + 8 = 18 down in a row of 20: a corner that shows the
        // background and keeps clear of the text.
        return image.pixelColor(lb.ColumnLeft(column) + 2, cellPoint(slot, column).y() + 8);
    };
    EXPECT_EQ(colour(1, 2), QColor(Qt::red));
    EXPECT_EQ(colour(1, 0), QColor(Qt::white));
    EXPECT_EQ(colour(2, 2), QColor(Qt::white));
    EXPECT_EQ(colour(4, 1), QColor(Qt::green));
    // Slot 3 is as empty as slot 4, but the hook declined it, so the list's own background shows.
    EXPECT_EQ(colour(3, 1), QColor(Qt::white));
    // The selected row is highlighted in every column.
    for (int column = 0; column < 3; ++column) {
        const QColor c = colour(0, column);
        // Bounds instead of an exact shade: any clear blue passes for the highlight.
        EXPECT_GT(c.blue(), 150) << column;
        EXPECT_LT(c.red(), 120) << column;
    }
}

// Dark pixels of the image within a cell.
int inkIn(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &is)
{
    // Counts whatever pixels `is` accepts; callers look for red as well as for dark ones. The area
    // must lie within the image.
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += is(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

TEST_F(ListboxTest, DefaultTextUsesWhatTheTextHookLeftAndSkipsWhenItDrew)
{
    lb.AddRow(QStringList{QStringLiteral("WWWW"), QStringLiteral("WWWW"), QStringLiteral("WWWW")});
    lb.CellTextPaint = [](plat::Graphics &g, int, int column, int, int) {
        if (column == 0)
            g.setForeColor(Qt::red);
        return column == 2; // drawn by the owner: nothing
    };
    const QImage image = lb.grab().toImage();
    const auto cell = [&](int column) {
        return QRect(lb.ColumnLeft(column), Listbox::kHeadingHeight, lb.Column(column), kRowHeight);
    };
    // Loose limits, so that the softened edges of letters count too. Pure red has a lightness of
    // 127 and thus never passes for dark, which keeps the two tests apart.
    const auto reddish = [](const QColor &c) { return c.red() > 150 && c.green() < 100; };
    const auto dark = [](const QColor &c) { return c.lightness() < 100; };
    EXPECT_GT(inkIn(image, cell(0), reddish), 10);
    EXPECT_GT(inkIn(image, cell(1), dark), 10);
    // The colour set for column 0 must not run on into the next cell's text.
    EXPECT_EQ(inkIn(image, cell(1), reddish), 0);
    EXPECT_EQ(inkIn(image, cell(2), dark), 0);
}

TEST(ListboxPaint, LineBreaksAreDrawnAsBlanksAndAlignmentPlacesText)
{
    // A new list for each picture, of the same size and without a heading set, so two images can
    // differ only through the text and its alignment.
    const auto render = [](const QString &text, Listbox::Alignment align) {
        Listbox lb;
        lb.resize(160, 40);
        lb.setColumnAlignment(0, align);
        lb.AddRow(text);
        return lb.grab().toImage();
    };
    const QImage withCr = render(QStringLiteral("Note\rline"), Listbox::AlignLeft);
    const QImage withBlank = render(QStringLiteral("Note line"), Listbox::AlignLeft);
    EXPECT_EQ(withCr, withBlank);
    EXPECT_EQ(render(QStringLiteral("Note\nline"), Listbox::AlignLeft), withBlank);
    // Guards the comparisons above: if the text were not drawn at all, every picture would be the
    // same and they would pass for nothing.
    EXPECT_NE(render(QStringLiteral("Noteline"), Listbox::AlignLeft), withBlank);

    const auto dark = [](const QColor &c) { return c.lightness() < 100; };
    const QImage right = render(QStringLiteral("12.50"), Listbox::AlignRight);
    // The list is 160 wide, so the two areas are x 0 to 99 and 100 to 159. Text on the right
    // leaves the first one blank; the left-aligned picture below is the mirror case.
    EXPECT_EQ(inkIn(right, QRect(0, 0, 100, 18), dark), 0);
    EXPECT_GT(inkIn(right, QRect(100, 0, 60, 18), dark), 10);
    const QImage left = render(QStringLiteral("12.50"), Listbox::AlignLeft);
    EXPECT_GT(inkIn(left, QRect(0, 0, 60, 18), dark), 10);
    EXPECT_EQ(inkIn(left, QRect(100, 0, 60, 18), dark), 0);
}

// ---- check boxes ------------------------------------------------------------

TEST_F(ListboxTest, ClickOnACheckBoxTogglesItAndEmitsCellAction)
{
    addRows(3);
    lb.setColumnCheckBox(1, true);
    // The type of a single cell outranks the setting of its column.
    lb.setCellType(2, 1, Listbox::TypeNormal); // this row shows no box
    QSignalSpy action(&lb, &Listbox::CellAction);
    const int inBox = Listbox::kCheckBoxArea / 2;

    click(0, 1, {}, inBox);
    EXPECT_TRUE(lb.CellCheck(0, 1));
    ASSERT_EQ(action.count(), 1);
    // The signal carries the row and the column, in that order.
    EXPECT_EQ(action[0], (QVariantList{0, 1}));
    click(0, 1, {}, inBox);
    EXPECT_FALSE(lb.CellCheck(0, 1));

    // 40 pixels into a column of 50 is past the box, so the press only selects the row.
    click(1, 1, {}, 40); // in the cell, beside the box
    EXPECT_FALSE(lb.CellCheck(1, 1));
    EXPECT_EQ(lb.ListIndex(), 1);
    click(2, 1, {}, inBox);
    EXPECT_FALSE(lb.CellCheck(2, 1));
    click(1, 0, {}, inBox); // not a check-box column
    EXPECT_FALSE(lb.CellCheck(1, 0));
    // Still the two toggles of row 0: none of the presses since then hit a box.
    EXPECT_EQ(action.count(), 2);

    // The hook is asked before the box is toggled, so a press it takes changes no check and emits
    // nothing.
    lb.CellClick = [](int, int, int, int) { return true; };
    click(1, 1, {}, inBox);
    EXPECT_FALSE(lb.CellCheck(1, 1));
    EXPECT_EQ(action.count(), 2);

    // An owner that toggles boxes itself turns the list's own toggle off.
    lb.CellClick = nullptr;
    lb.setCheckBoxClickToggles(false);
    click(0, 1, {}, inBox);
    EXPECT_FALSE(lb.CellCheck(0, 1));
    // The press on the box still selects its row; only the toggle is switched off.
    EXPECT_EQ(lb.ListIndex(), 0);
    EXPECT_EQ(action.count(), 2);

    // Boxes are drawn where they are hit; the text hook gets the area beside them.
    const QImage image = lb.grab().toImage();
    const auto boxFrame = [&](int slot) {
        const QPoint p = cellPoint(slot, 1, inBox);
        // A square of 15 pixels centred on the point that was clicked. The cells of this column
        // hold no text, so what is dark in an unselected row comes from the box.
        return inkIn(image, QRect(p.x() - 7, p.y() - 7, 15, 15), [](const QColor &c) { return c.lightness() < 150; });
    };
    EXPECT_GT(boxFrame(0), 20);
    EXPECT_GT(boxFrame(1), 20);
    EXPECT_EQ(boxFrame(2), 0);
    EXPECT_TRUE(lb.HasCheckBox(0, 1));
    EXPECT_FALSE(lb.HasCheckBox(2, 1));
}

// ---- hierarchy and sorting --------------------------------------------------

TEST_F(ListboxTest, FoldersExpandThroughTheHookAndCollapse)
{
    lb.setHierarchical(true);
    lb.AddFolder(QStringLiteral("Acme"));
    lb.AddFolder(QStringLiteral("Bolt"));
    std::vector<int> expanded;
    // While this hook runs, AddRow puts rows directly below the folder being opened and one level
    // deeper, not at the end of the list. Two rows under "Acme" push "Bolt" from row 1 to row 3,
    // and LastIndex ends at 2.
    lb.ExpandRow = [&](int row) {
        expanded.push_back(row);
        lb.AddRow(lb.Cell(row, 0) + QStringLiteral(" January 2007"));
        lb.AddRow(lb.Cell(row, 0) + QStringLiteral(" February 2007"));
    };
    lb.setExpanded(0, true);
    ASSERT_EQ(lb.ListCount(), 4);
    EXPECT_EQ(lb.Cell(1, 0), QStringLiteral("Acme January 2007"));
    EXPECT_EQ(lb.Cell(2, 0), QStringLiteral("Acme February 2007"));
    EXPECT_EQ(lb.Cell(3, 0), QStringLiteral("Bolt"));
    EXPECT_EQ(lb.RowDepth(1), 1);
    EXPECT_EQ(lb.RowDepth(3), 0);
    EXPECT_EQ(lb.LastIndex(), 2);

    // Clicking the triangle of the second folder opens it below itself.
    QTest::mouseClick(&lb, Qt::LeftButton, {}, cellPoint(3, 0, Listbox::kIndent / 2));
    EXPECT_EQ(expanded, (std::vector<int>{0, 3}));
    ASSERT_EQ(lb.ListCount(), 6);
    EXPECT_EQ(lb.Cell(5, 0), QStringLiteral("Bolt February 2007"));
    EXPECT_EQ(lb.ListIndex(), -1); // the triangle does not select

    lb.setCellCheck(1, 1, true);
    // Row 2 is a child of "Acme", so closing that folder removes the selected row: the selection
    // becomes -1 and Change is emitted once.
    lb.setListIndex(2);
    QSignalSpy change(&lb, &Listbox::Change);
    lb.setExpanded(0, false);
    ASSERT_EQ(lb.ListCount(), 4);
    EXPECT_EQ(lb.Cell(1, 0), QStringLiteral("Bolt"));
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_EQ(change.count(), 1);
    lb.setExpanded(0, true); // read afresh, unchecked
    // Closing threw the child rows away and the hook made new ones, so the check set before is
    // gone.
    EXPECT_FALSE(lb.CellCheck(1, 1));
    EXPECT_EQ(lb.ListCount(), 6);
}

TEST_F(ListboxTest, RowsAddedInABatchAreLaidOutOnceWhenTheOutermostBatchCloses)
{
    // Five rows fit; the scroll bar is the layout's visible part.
    auto *bar = lb.findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    addRows(3);
    {
        // The batch lasts as long as this object: its destructor closes it at the end of the
        // block. It therefore needs a name, as an unnamed temporary would end on the same line.
        const Listbox::RowBatch outer(lb);
        {
            const Listbox::RowBatch inner(lb);
            addRows(4);
            // The rows are there to read at once.
            EXPECT_EQ(lb.ListCount(), 7);
            EXPECT_EQ(lb.Cell(6, 0), QStringLiteral("row 3"));
            EXPECT_EQ(lb.LastIndex(), 6);
        }
        // Seven rows already overflow the five that fit, but the end of the inner batch must not
        // lay out the list while the outer one is open.
        EXPECT_TRUE(bar->isHidden());
        lb.InsertRow(0, QStringLiteral("first"));
        EXPECT_TRUE(bar->isHidden());
    }
    EXPECT_FALSE(bar->isHidden());
    // 3 + 4 + 1 rows are 8, which leaves three scroll steps.
    EXPECT_EQ(bar->maximum(), 8 - kVisibleRows);
    EXPECT_EQ(lb.Cell(1, 0), QStringLiteral("row 0"));

    // An opening inside a batch waits for it as well.
    lb.DeleteAllRows();
    lb.setHierarchical(true);
    lb.AddFolder(QStringLiteral("Acme"));
    // Six rows and their folder make seven, enough to need the bar, so a layout done too early
    // would show.
    lb.ExpandRow = [&](int) { addRows(6); };
    {
        const Listbox::RowBatch batch(lb);
        lb.setExpanded(0, true);
        EXPECT_EQ(lb.ListCount(), 7);
        EXPECT_TRUE(bar->isHidden());
    }
    EXPECT_EQ(bar->maximum(), 7 - kVisibleRows);
    EXPECT_FALSE(bar->isHidden());
}

TEST_F(ListboxTest, AnOpeningWhoseHookThrowsKeepsTheRowsBelowAndLaterRowsGoAtTheEnd)
{
    auto *bar = lb.findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    lb.setHierarchical(true);
    lb.AddFolder(QStringLiteral("Acme"));
    lb.AddFolder(QStringLiteral("Bolt"));
    // Fails halfway, with five rows already added. The exception must reach whoever called
    // setExpanded, and the list keeps 1 + 5 + 1 = 7 rows in proper order.
    lb.ExpandRow = [&](int) {
        addRows(5);
        throw plat::OutOfBoundsException(QStringLiteral("read failed"));
    };
    EXPECT_THROW(lb.setExpanded(0, true), plat::OutOfBoundsException);
    ASSERT_EQ(lb.ListCount(), 7);
    EXPECT_EQ(lb.Cell(5, 0), QStringLiteral("row 4"));
    EXPECT_EQ(lb.RowDepth(5), 1);
    EXPECT_EQ(lb.Cell(6, 0), QStringLiteral("Bolt"));
    EXPECT_FALSE(bar->isHidden()); // laid out with the rows it has

    // The failed opening must have ended the mode in which added rows go below the folder;
    // otherwise this row would land inside "Acme" at depth 1 instead of at the end at depth 0.
    lb.AddRow(QStringLiteral("Last"));
    EXPECT_EQ(lb.LastIndex(), 7);
    EXPECT_EQ(lb.Cell(7, 0), QStringLiteral("Last"));
    EXPECT_EQ(lb.RowDepth(7), 0);
}

TEST_F(ListboxTest, ColumnCountChangesKeepWhatTheCellsHold)
{
    addRows(2);
    lb.setCellCheck(1, 2, true);
    lb.setCellTag(1, 0, 7);
    lb.setCellType(0, 1, Listbox::TypeCheckBox);
    // Growing must keep check, tag and type on the same row and column, and the two new columns
    // must start out with defaults.
    lb.setColumnCount(5);
    EXPECT_TRUE(lb.CellCheck(1, 2));
    EXPECT_EQ(lb.CellTag(1, 0).toInt(), 7);
    EXPECT_EQ(lb.CellType(0, 1), Listbox::TypeCheckBox);
    EXPECT_FALSE(lb.CellCheck(1, 4));
    EXPECT_EQ(lb.CellType(1, 4), Listbox::TypeDefault);
    EXPECT_FALSE(lb.CellTag(1, 4).isValid());
    EXPECT_EQ(lb.Cell(1, 4), QString());
    // Puts something in column 4, so that going down to three columns has a value to lose and
    // coming back can show that it was lost.
    lb.setCellCheck(0, 4, true);
    lb.setColumnCount(3);
    EXPECT_THROW(lb.CellCheck(0, 4), plat::OutOfBoundsException);
    lb.setColumnCount(5);
    EXPECT_FALSE(lb.CellCheck(0, 4)); // a column dropped and brought back is empty
    EXPECT_EQ(lb.Cell(0, 2), QStringLiteral("x"));
}

TEST_F(ListboxTest, SortingByColumnAndHeadingPresses)
{
    // The count is read before the row is added, so column 2 holds 3 for "b", 2 for "A" and 1 for
    // "c", an order unlike that of the names.
    for (const char *name : {"b", "A", "c"})
        lb.AddRow(QStringList{QString::fromLatin1(name), QString(), QStringLiteral("%1").arg(3 - lb.ListCount())});
    lb.setListIndex(0); // "b"
    lb.setSortedColumn(0);
    lb.Sort();
    EXPECT_EQ(QStringList({lb.Cell(0, 0), lb.Cell(1, 0), lb.Cell(2, 0)}),
              QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(lb.ListIndex(), 1); // the selection moves with its row
    // -1 sorts downwards. The direction belongs to column 0 alone; the later press on column 2
    // still sorts upwards.
    lb.setColumnSortDirection(0, -1);
    lb.Sort();
    EXPECT_EQ(lb.Cell(0, 0), QStringLiteral("c"));

    // A heading press sorts by its column unless the owner takes it.
    std::vector<int> pressed;
    lb.HeaderPressed = [&](int column) {
        pressed.push_back(column);
        return true;
    };
    const QPoint heading2(lb.ColumnLeft(2) + 5, 5);
    QTest::mouseClick(&lb, Qt::LeftButton, {}, heading2);
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_EQ(lb.Cell(0, 0), QStringLiteral("c"));
    lb.HeaderPressed = nullptr;
    QTest::mouseClick(&lb, Qt::LeftButton, {}, heading2);
    // Before this press column 2 reads 1, 3, 2 from the top, so the ascending order below can come
    // only from a new sort.
    EXPECT_EQ(lb.SortedColumn(), 2);
    EXPECT_EQ(QStringList({lb.Cell(0, 2), lb.Cell(1, 2), lb.Cell(2, 2)}),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

} // namespace
