// The archive list: its rows from the archive, the months of an opened
// equity, presses and keys at positions taken from the list's geometry, and
// the market flags it paints.

#include "ArchiveFixture.h"

#include "platform/db/Database.h"

#include <QImage>

using namespace archivetest;

namespace {

// Tests the archive window's list on a live window. A fixture writes equities into the archive,
// archive() gives the window that lists them, and each test then presses, sends keys or grabs the
// painted list and reads the rows back. Rows are addressed by their number, and opening an equity
// moves the rows beneath it, so the order of the setExpanded() calls decides what the later
// numbers mean. Checks belong to the shown rows: closing an equity drops its months' checks, and a
// refill drops them all along with the open equities and the highlight.
const QString kAbc = QStringLiteral("20080105.143005");
const QString kDef = QStringLiteral("20080331.235959");
const QString kXyz = QStringLiteral("20090312.101010");

// Writes three equities before a test opens the window, in the reverse of the order the list must
// show. A test that needs other equities calls writeArchive() again before its first archive().
class ArchiveListTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // ABC without months, DEF with months across a year's end (written
        // out of order), XYZ with one month and a month number no calendar
        // has.
        writeArchive({{QStringLiteral("XYZ-N - Other Inc"), kXyz, QStringLiteral("bNot Rated7"), {{13, 2009}, {5, 2008}}},
                      {QStringLiteral("DEF-T - Def Co"), kDef, QStringLiteral("aOutPerform6"), {{1, 2007}, {12, 2006}}},
                      {QStringLiteral("ABC-N - Abc Corp"), kAbc, QStringLiteral("aOutPerform4"), {}}});
    }
};

TEST_F(ArchiveListTest, RowsComeInDescriptionOrderAndOpenIntoTheirMonthsInDateOrder)
{
    archive();
    // The date in the text is the id's own: 20080105 reads as Sat, Jan 5, 2008. The part after the
    // last bar is the last character of the third value written, here the 4 of aOutPerform4.
    const QString abc = "ABC-N - Abc Corp  (created: Sat, Jan 5, 2008)........|" + kAbc + "|4";
    const QString def = "DEF-T - Def Co  (created: Mon, Mar 31, 2008)........|" + kDef + "|6";
    const QString xyz = "XYZ-N - Other Inc  (created: Thu, Mar 12, 2009)........|" + kXyz + "|7";
    EXPECT_EQ(rows(), (QStringList{abc, def, xyz}));
    for (int r = 0; r < 3; ++r) {
        // ABC counts as a folder too, although it has no months to open into.
        EXPECT_TRUE(list().RowIsFolder(r));
        EXPECT_FALSE(list().Expanded(r));
    }
    EXPECT_EQ(list().ListIndex(), 0);

    // Nothing is closed between the steps, so the rows add up. Opening DEF at row 1 moves XYZ from
    // row 2 to row 4, which is why the second step opens row 4.
    const struct {
        const char *what;
        int open;
        QStringList after;
    } steps[] = {
        {"DEF: December before January", 1,
         {abc, def, "       December  2006|" + kDef + "|", "       January  2007|" + kDef + "|", xyz}},
        {"XYZ: month 13 by its number", 4,
         {abc, def, "       December  2006|" + kDef + "|", "       January  2007|" + kDef + "|", xyz,
          "       May  2008|" + kXyz + "|", "       13  2009|" + kXyz + "|"}},
        {"ABC opens with no months", 0,
         {abc, def, "       December  2006|" + kDef + "|", "       January  2007|" + kDef + "|", xyz,
          "       May  2008|" + kXyz + "|", "       13  2009|" + kXyz + "|"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        list().setExpanded(s.open, true);
        EXPECT_TRUE(list().Expanded(s.open));
        EXPECT_EQ(rows(), s.after);
    }
    // The row model reads a month back; the month 13 names no month.
    const archiverows::Row dec = archiverows::ReadRow(list(), 2);
    EXPECT_TRUE(dec.isMonth());
    EXPECT_EQ(dec.monthName, QStringLiteral("December"));
    EXPECT_EQ(dec.month, 12);
    EXPECT_EQ(dec.year, 2006);
    EXPECT_EQ(dec.id, kDef);
    // Row 6 still counts as a month and keeps its year, so isMonth() alone does not promise a
    // month between 1 and 12.
    const archiverows::Row odd = archiverows::ReadRow(list(), 6);
    EXPECT_TRUE(odd.isMonth());
    EXPECT_EQ(odd.month, 0);
    EXPECT_EQ(odd.year, 2009);
    EXPECT_FALSE(archiverows::ReadRow(list(), 1).isMonth());
}

TEST_F(ArchiveListTest, ClosingAnEquityDropsItsMonthsChecksAndARefillDropsEverything)
{
    archive();
    list().setExpanded(1, true);
    archiverows::SetChecked(list(), 3, true);
    list().setExpanded(1, false);
    list().setExpanded(1, true);
    // Row 3 is January 2007 again, but it comes back unchecked: a month's check does not outlive
    // the closing of its equity.
    EXPECT_FALSE(archiverows::IsChecked(list(), 3));

    archiverows::SetChecked(list(), 0, true);
    // By now a box is checked, DEF is open and the highlight is on row 2, so each expectation
    // after the refill differs from the state before it.
    list().setListIndex(2);
    archive()->LoadArchives();
    EXPECT_EQ(list().ListCount(), 3);
    EXPECT_FALSE(archive()->SelectOn());
    EXPECT_FALSE(list().Expanded(1));
    EXPECT_EQ(list().ListIndex(), 0);
}

TEST_F(ArchiveListTest, TheTitleTellsOfAnEmptyArchiveUntilAFillFindsAnEquity)
{
    writeArchive({});
    ArchiveWindow *a = archive();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility - No archived records found"));
    EXPECT_EQ(list().ListIndex(), -1);
    MyADB &db = *globalStuff::aDb;
    // The record goes in through the database and not through the window, so the new title has to
    // come from the LoadArchives() that follows.
    db.aEq->SetBlank();
    db.aEq->aDescript->setString(QStringLiteral("NEW - New Co"));
    db.aEq->aequityID->setString(kAbc);
    db.aEq->aPerf->setString(QStringLiteral("x"));
    db.aEq->AddRecord();
    db.Flush();
    a->LoadArchives();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Archive Utility"));
    EXPECT_EQ(list().ListCount(), 1);
}

TEST_F(ArchiveListTest, PressesByPlaceAndButtonAndTheItemsAsEachLeavesTheChecks)
{
    archive();
    // The steps share one window and the boxes carry over, so each checks string is the one before
    // it changed by this press. In items the first four digits turn to 1111 with the first checked
    // box, while the last three stay 111.
    const struct {
        const char *what;
        QPoint at;
        // A contextual press turns over the box of the row it lands on, even from the text: row
        // 0's text takes 111 to 011. A plain press does so only on the box. Row 2's box goes from
        // 110 to 111; handled twice, the press would leave 110.
        bool contextual;
        int highlighted;
        QString checks; // rows 0-2
        QString items;
    } steps[] = {
        {"heading band: nothing", QPoint(100, 10), false, 0, "000", "0000 111"},
        {"heading band edge at 16", QPoint(100, 16), false, 0, "000", "0000 111"},
        {"row 2 at y 75 reaches the list", QPoint(100, 75), false, 2, "000", "0000 111"},
        {"below the last row at y 77 keeps the highlight", QPoint(100, 77), false, 2, "000", "0000 111"},
        {"plain press on row 1's box checks it", boxOf(1), false, 1, "010", "1111 111"},
        {"a second box", boxOf(0), false, 0, "110", "1111 111"},
        {"contextual press on row 2's box turns it over once", boxOf(2), true, 2, "111", "1111 111"},
        {"contextual press on row 0's text", textOf(0), true, 0, "011", "1111 111"},
        {"plain press on a text leaves the box", textOf(1), false, 1, "011", "1111 111"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        press(s.at.x(), s.at.y(), s.contextual);
        EXPECT_EQ(list().ListIndex(), s.highlighted);
        QString checks;
        for (int r = 0; r < 3; ++r)
            checks += archiverows::IsChecked(list(), r) ? '1' : '0';
        EXPECT_EQ(checks, s.checks);
        EXPECT_EQ(items(), s.items);
    }
    EXPECT_TRUE(archive()->archLB_HeaderPressed(0));
    EXPECT_FALSE(archive()->archLB_MouseWheel(10, 40, 0, 1));
}

// Plain clicks, one after another as a user checks rows: the record items
// follow the boxes as each click leaves them, the boxes an equity's click
// clears among them.
TEST_F(ArchiveListTest, PlainClicksOnSeveralBoxesLeaveTheItemsFollowingTheChecks)
{
    archive();
    ASSERT_TRUE(archive()->isVisible());
    list().setExpanded(1, true); // DEF: its months in rows 2 and 3, XYZ in row 4
    // The presses below reach down to row 4, so the test stops here if DEF's two months did not
    // come in.
    ASSERT_EQ(list().ListCount(), 5);
    // A click on an equity clears its own shown months and no others: DEF's box takes 10111 to
    // 11001, with XYZ in row 4 still checked. A click on DEF's text clears too, taking 00010 to
    // 00000, but leaves DEF's own box as it was.
    const struct {
        const char *what;
        QPoint at;
        QString checks; // rows 0-4
        QString items;
    } steps[] = {
        {"the first box", boxOf(0), "10000", "1111 111"},
        {"a second equity", boxOf(4), "10001", "1111 111"},
        {"a month", boxOf(2), "10101", "1111 111"},
        {"another month of it", boxOf(3), "10111", "1111 111"},
        {"the months' equity clears them", boxOf(1), "11001", "1111 111"},
        {"one of three unchecked", boxOf(0), "01001", "1111 111"},
        {"one of two unchecked", boxOf(4), "01000", "1111 111"},
        {"the only checked box unchecked", boxOf(1), "00000", "0000 111"},
        {"a month alone", boxOf(3), "00010", "1111 111"},
        {"its equity's text clears it", textOf(1), "00000", "0000 111"},
        {"a text with nothing checked", textOf(0), "00000", "0000 111"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        press(s.at.x(), s.at.y());
        QString checks;
        for (int r = 0; r < list().ListCount(); ++r)
            checks += archiverows::IsChecked(list(), r) ? '1' : '0';
        EXPECT_EQ(checks, s.checks);
        // The items have to be right straight after each click: 01000 still gives 1111, and the
        // next click, which empties the last box, gives 0000.
        EXPECT_EQ(items(), s.items);
    }
}

TEST_F(ArchiveListTest, APressOnAMonthClearsItsEquityAndAPressOnAnEquityItsShownMonths)
{
    archive();
    list().setExpanded(1, true); // DEF: rows 2, 3
    // Opened second, because DEF's two months have moved XYZ from row 2 to row 4.
    list().setExpanded(4, true); // XYZ: rows 5, 6
    // The boxes are set directly, without a press, so that the press on DEF's month is the first
    // to clear anything. XYZ's May 2008 in row 5 is checked to show that the clearing stays within
    // one equity.
    archiverows::SetChecked(list(), 1, true);
    archiverows::SetChecked(list(), 5, true);
    press(textOf(2).x(), textOf(2).y());
    EXPECT_FALSE(archiverows::IsChecked(list(), 1));
    EXPECT_FALSE(archiverows::IsChecked(list(), 2)) << "a press on the text leaves the month's own box";
    EXPECT_TRUE(archiverows::IsChecked(list(), 5)) << "another equity's rows untouched";
    archiverows::SetChecked(list(), 2, true);
    archiverows::SetChecked(list(), 3, true);
    press(boxOf(1).x(), boxOf(1).y());
    EXPECT_TRUE(archiverows::IsChecked(list(), 1));
    EXPECT_FALSE(archiverows::IsChecked(list(), 2));
    EXPECT_FALSE(archiverows::IsChecked(list(), 3));
    EXPECT_TRUE(archiverows::IsChecked(list(), 5));
}

TEST_F(ArchiveListTest, KeysPageByTheListsHeightAndSpaceChecks)
{
    // The numbers are padded to two digits so that the order of the descriptions is the counting
    // order, EQ02 before EQ10, and row e holds equity e. The same padding gives forty different
    // ids, ending in 000000 to 000039.
    std::vector<ArchivedEquity> many;
    for (int e = 0; e < 40; ++e)
        many.push_back({QStringLiteral("EQ%1").arg(e, 2, 10, QLatin1Char('0')),
                        QStringLiteral("20080101.0000%1").arg(e, 2, 10, QLatin1Char('0')),
                        QStringLiteral("a2"), {}});
    writeArchive(many);
    ArchiveWindow *a = archive();
    // The page of 16 rows in the table below belongs to this height, so with another height the
    // test stops here.
    ASSERT_EQ(list().height(), 300);
    // A page that would pass an end stops at it: 32 and 16 would be 48, so the highlight goes to
    // the last row, 39. Back up it reaches 23 and 7, and then 0 in place of 7 less 16.
    const struct {
        Qt::Key key;
        int highlighted;
    } steps[] = {
        {Qt::Key_PageDown, 16}, {Qt::Key_PageDown, 32}, {Qt::Key_PageDown, 39}, {Qt::Key_PageUp, 23},
        {Qt::Key_PageUp, 7},    {Qt::Key_PageUp, 0},    {Qt::Key_End, 39},      {Qt::Key_Home, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.key);
        QTest::keyClick(&list(), s.key);
        EXPECT_EQ(list().ListIndex(), s.highlighted);
        EXPECT_FALSE(a->archLB_KeyDown(s.key, Qt::NoModifier)) << "left to the list";
        // Puts the highlight where the table has it, so that a failed step or the direct call
        // above does not shift the start of the next step.
        list().setListIndex(s.highlighted);
    }
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_TRUE(archiverows::IsChecked(list(), 0));
    EXPECT_EQ(items(), QStringLiteral("1111 111"));
    // Called directly, the handler turns the box over itself and answers true, where the paging
    // keys above got false.
    EXPECT_TRUE(a->archLB_KeyDown(Qt::Key_Space, Qt::NoModifier));
    EXPECT_FALSE(archiverows::IsChecked(list(), 0));
    EXPECT_EQ(items(), QStringLiteral("0000 111"));
    EXPECT_FALSE(a->archLB_KeyDown(Qt::Key_A, Qt::NoModifier));
    // With nothing highlighted every key is the list's.
    list().setListIndex(-1);
    EXPECT_FALSE(a->archLB_KeyDown(Qt::Key_Space, Qt::NoModifier));
    EXPECT_FALSE(a->SelectOn());
    EXPECT_FALSE(a->archLB_KeyDown(Qt::Key_Home, Qt::NoModifier));
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(ArchiveListTest, TheTextSizeFollowsTheMainWindowsScreen)
{
    ArchiveWindow *a = archive();
    // The last case goes back from 12 to 10, so archLB_Open() has to work the size out anew from
    // the screens of that moment and may not keep the larger one.
    const struct {
        QRect available;
        int size;
    } cases[] = {{QRect(0, 0, 1280, 800), 10}, {QRect(0, 0, 1920, 1200), 12}, {QRect(0, 0, 1199, 1000), 10}};
    for (const auto &c : cases) {
        plat::SetTestScreens({c.available}, {c.available});
        a->archLB_Open();
        EXPECT_EQ(list().TextSize(), c.size);
    }
}

// Gives each flag a colour of its own, so that a single pixel tells which one a row shows. Each
// global holds two pictures, the first for a plain row and the second, darker one for the
// highlighted row.
class ArchiveFlagTest : public ArchiveTest {
protected:
    static QImage solid(const QColor &c)
    {
        QImage img(14, 10, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    }
    void SetUp() override
    {
        ArchiveTest::SetUp();
        globalStuff::mapleleaf = {solid(Qt::red), solid(Qt::darkRed)};
        globalStuff::starsstripes = {solid(Qt::blue), solid(Qt::darkBlue)};
        globalStuff::ausflag = {solid(Qt::green), solid(Qt::darkGreen)};
        globalStuff::britflag = {solid(Qt::yellow), solid(Qt::darkYellow)};
    }
    // The colour in the middle of where row r's flag stands.
    static QColor flagAt(const QImage &image, int row)
    {
        // The flag's left edge lies 34 pixels before kIndent plus Column(0), and 7 is half of the
        // picture's width of 14.
        const int x = plat::Listbox::kIndent + list().Column(0) - 34 + 7;
        // Counts row 0 as the topmost shown row, so the place is right only while the list is not
        // scrolled.
        const int y = plat::Listbox::kHeadingHeight + row * ArchiveWindow::kRowHeight + 8;
        return image.pixelColor(x, y);
    }
};

TEST_F(ArchiveFlagTest, EachMarketShowsItsFlagTheHighlightedRowItsOtherFormAndNoneWhenOff)
{
    // The last character picks the flag: 0 and 1 share one, 2 and 5 another, 6 and 7 have their
    // own, and 8 and 9 have none, which leaves the row white. An empty text, or one ending in a
    // letter, gets the flag of 0.
    const struct {
        const char *perf;
        QColor plain;
    } markets[] = {
        {"a0", Qt::red},   {"a1", Qt::red},       {"a2", Qt::blue},   {"a5", Qt::blue},
        {"a6", Qt::green}, {"a7", Qt::yellow},    {"a8", Qt::white},  {"a9", Qt::white},
        {"", Qt::red},     {"ax", Qt::red},
    };
    // E00 to E09 sort in the order they are written, so row i shows markets[i]. The ids take i + 1
    // as the day, 20080101 to 20080110, since no month has a day 0.
    std::vector<ArchivedEquity> equities;
    for (size_t i = 0; i < std::size(markets); ++i)
        equities.push_back({QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("200801%1.000000").arg(i + 1, 2, 10, QLatin1Char('0')),
                            QString::fromLatin1(markets[i].perf), {}});
    writeArchive(equities);
    archive();
    // A fill highlights row 0, whose flag would then be painted dark red and not red.
    list().setListIndex(-1);
    const QImage plain = list().grab().toImage();
    for (size_t i = 0; i < std::size(markets); ++i) {
        SCOPED_TRACE(markets[i].perf);
        EXPECT_EQ(flagAt(plain, int(i)), markets[i].plain);
    }
    // The highlighted row's flag in its other form.
    list().setListIndex(4);
    EXPECT_EQ(flagAt(list().grab().toImage(), 4), QColor(Qt::darkGreen));
    // No LoadArchives() follows, so the switch has to take effect with the next painting alone.
    globalStuff::FlagsOn = false;
    list().setListIndex(-1);
    const QImage off = list().grab().toImage();
    for (size_t i = 0; i < std::size(markets); ++i)
        EXPECT_EQ(flagAt(off, int(i)), QColor(Qt::white));
}

} // namespace
