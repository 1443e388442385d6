// The day list: its columns, page keys at two heights, presses on the
// heading, and the painted range column (box, font, underline).

#include "TableFixture.h"

namespace tabletest {

namespace {

// Rows "day 0" ... with a range in column 3 on every other row.
void fillRows(plat::Listbox &l, int count)
{
    // The rows are added to an emptied list, so a row's number is also its index; rows 0, 2, 4 and
    // so on have a range.
    l.DeleteAllRows();
    for (int r = 0; r < count; ++r)
        l.AddRow(QStringList{QStringLiteral("day %1").arg(r), QStringLiteral("$1.00"), QStringLiteral("100"),
                             r % 2 ? QString() : QStringLiteral("1.00 - 2.00")});
}

} // namespace

TEST_F(TableTest, ColumnsAsWritten)
{
    plat::Listbox &l = alb();
    EXPECT_EQ(l.ColumnCount(), 4);
    // The shares add up to 100.8%, which is why the last column passes the inner edge checked
    // below.
    EXPECT_EQ(l.ColumnWidths(), QStringLiteral("39%,17%,21%,23.8%"));
    EXPECT_EQ(l.Heading(1), QStringLiteral("Closing"));
    EXPECT_EQ(l.Heading(2), QStringLiteral("Volume"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(l.ColumnAlignment(c), plat::Listbox::AlignRight);
    // -1 means that no column is sorted: the rows stay in the order in which the fill added them.
    EXPECT_EQ(l.SortedColumn(), -1);
    EXPECT_GT(l.ColumnLeft(3) + l.Column(3), l.width() - plat::Listbox::kScrollBarWidth - 2)
        << "the last column runs past the list's inner edge";
}

// A page is 10 rows at height 130 and 20 at height 260, and the result is held within the list:
// from row 3 of 30 down to 13, but from row 3 of 5 only to 4. With nothing selected the step
// counts from row 0, so -1 goes to 10 and not 9.
TEST_F(TableTest, PageKeysMoveTheSelection)
{
    struct Case {
        int height, rows, selected;
        Qt::Key key;
        int expected;
    };
    const Case cases[] = {
        {130, 5, 3, Qt::Key_PageDown, 4},  {130, 5, 3, Qt::Key_PageUp, 0},  {130, 30, 3, Qt::Key_PageDown, 13},
        {130, 30, 15, Qt::Key_PageUp, 5},  {130, 30, -1, Qt::Key_PageDown, 10}, {260, 30, 0, Qt::Key_PageDown, 20},
        {260, 30, 25, Qt::Key_PageUp, 5},  {130, 30, 7, Qt::Key_Home, 0},   {130, 30, 7, Qt::Key_End, 29},
    };
    plat::Listbox &l = alb();
    for (const Case &c : cases) {
        SCOPED_TRACE((QStringLiteral("height %1 rows %2 from %3 key %4").arg(c.height).arg(c.rows).arg(c.selected).arg(c.key)).toStdString());
        l.resize(l.width(), c.height);
        fillRows(l, c.rows);
        // The selection is set after the rows, because refilling empties the list first.
        l.setListIndex(c.selected);
        QTest::keyClick(&l, c.key);
        EXPECT_EQ(l.ListIndex(), c.expected);
    }
}

TEST_F(TableTest, HeadingPressesNeitherSortNorSelect)
{
    plat::Listbox &l = alb();
    l.setHeading(0, QStringLiteral("Date"));
    fillRows(l, 5);
    // "zz" would move to the other end if a press on the heading sorted the column, so its staying
    // in row 0 shows that no sort took place.
    l.setCell(0, 0, QStringLiteral("zz"));
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(20, 16));
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Cell(0, 0), QStringLiteral("zz"));
    // The handler returns true, which goes with the heading press having no effect on the list.
    EXPECT_TRUE(table()->alb_HeaderPressed(0));
    // At y 19 the press is just below the heading and selects the first row, which shows that the
    // presses above did reach the list.
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(20, 17 + 2));
    EXPECT_EQ(l.ListIndex(), 0);
}

TEST_F(TableTest, RangeColumnPaintsItsBoxFontAndUnderline)
{
    plat::Listbox &l = alb();
    fillRows(l, 4);
    l.setListIndex(0);
    // The window gets a fixed size before the picture is taken, as the columns are shares of the
    // list's width. The column's left edge is read after that.
    table()->resize(446, 578 + table()->menuBar()->height());
    const QImage shot = grabbed(&l);
    const int left = l.ColumnLeft(3);
    const int rowTop = plat::Listbox::kHeadingHeight + 1;
    const QColor box(QRgb(0xD7F0F8));
    // The selected row's range cell: the light-blue box from its corner, 85 wide.
    EXPECT_EQ(shot.pixelColor(left + 2, rowTop + 1), box);
    // Columns 2 and 80 both lie within the box's 85, near its two ends.
    EXPECT_EQ(shot.pixelColor(left + 80, rowTop + 1), box);
    // The selected row's other cells keep the list's highlight, not the box.
    EXPECT_NE(shot.pixelColor(l.ColumnLeft(1) + 2, rowTop + 1), box);
    // A selected row without a range: no box.
    l.setListIndex(1);
    const QImage second = grabbed(&l);
    // Row 1 is one row height further down. It is selected but its range cell is empty, so the box
    // colour must be missing there.
    EXPECT_NE(second.pixelColor(left + 2, rowTop + l.DefaultRowHeight() + 1), box);

    // Settings of the text painter per cell: size, bold, underline.
    TableWindow *t = table();
    // Calls the paint handler on a small scratch image and reads back the font it left set, so the
    // settings can be checked without comparing painted letters.
    const auto settings = [t](int row, int column) {
        QImage scratch(50, 20, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, 50, 20);
        t->alb_CellTextPaint(g, row, column, 0, 0);
        return std::tuple{g.TextSize(), p.font().bold(), p.font().underline()};
    };
    l.setListIndex(0);
    // Row 2 now looks like the placeholder row, whose range cell is set one size smaller, 10
    // instead of 11.
    l.setCell(2, 0, QStringLiteral("No records found..."));
    // The underline belongs to the selected row with a range; row 1, not selected, is bold without
    // it.
    EXPECT_EQ(settings(0, 3), std::tuple(11, true, true));
    EXPECT_EQ(settings(1, 3), std::tuple(11, true, false));
    EXPECT_EQ(settings(2, 3), std::tuple(10, true, false));
    EXPECT_EQ(settings(1, 1), std::tuple(12, false, false));
    // On the smaller screen the range cells lose one size and the other cells two, 12 to 10. The
    // window is not made again, so the handler takes the new screen into account when it paints.
    setScreen(1000, 800);
    EXPECT_EQ(settings(0, 3), std::tuple(10, true, true));
    EXPECT_EQ(settings(2, 3), std::tuple(9, true, false));
    EXPECT_EQ(settings(1, 1), std::tuple(10, false, false));
}

} // namespace tabletest
