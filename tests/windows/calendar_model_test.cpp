// The entry window's calendar as a model: the leap rule, the arrows' hit
// triangles, one day's hit circle, the click zones and their borders, the
// month steps at both ends of the years shown, the title, the months menu,
// and the refusal of weekends and holidays.

#include "EntryFixture.h"

#include "platform/ui/StaticText.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

namespace entrytest {
namespace {

// isLeap takes the year as text and returns the length of February, 28 or 29, not a yes or no.
// 1900 is the year that pins the rule: it divides by 4, so it gets 29 here, where the Gregorian
// calendar gives it 28. 2000 has 29 under both rules.
TEST(CalendarGeometry, LeapRuleHasNoCenturyException)
{
    const struct {
        const char *year;
        int days;
    } cases[] = {{"2008", 29}, {"2012", 29}, {"2009", 28}, {"2010", 28}, {"2011", 28}, {"2000", 29}, {"1900", 29}};
    for (const auto &c : cases)
        EXPECT_EQ(calendar::isLeap(QString::fromLatin1(c.year)), c.days) << c.year;
}

TEST(CalendarGeometry, ArrowTrianglesIncludeEdgesAndCorners)
{
    // The previous arrow points left with its tip at (5,13) and its upright edge at X 13 from Y 7
    // to 21. The next arrow mirrors it with its tip at (184,13), but its edge at X 174 makes it 10
    // wide instead of 8.
    const auto previous = [](int x, int y) { return calendar::insideTriangle(x, y, 5, 13, 13, 7, 13, 21); };
    const auto next = [](int x, int y) { return calendar::insideTriangle(x, y, 184, 13, 174, 7, 174, 21); };
    const struct {
        int x, y;
        bool inPrevious, inNext;
    } cases[] = {
        {9, 13, true, false},  {5, 13, true, false},   {13, 7, true, false}, {4, 13, false, false},
        {14, 14, false, false}, {180, 13, false, true}, {177, 13, false, true}, {184, 13, false, true},
        {185, 13, false, false}, {176, 13, false, true}, {15, 13, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(previous(c.x, c.y), c.inPrevious) << c.x << "," << c.y;
        EXPECT_EQ(next(c.x, c.y), c.inNext) << c.x << "," << c.y;
    }
    // The upright edge is 14 long (Y 7 to 21) and the tip lies 8 away (X 5 to 13), so the area is
    // 14 * 8 / 2 = 56.
    EXPECT_DOUBLE_EQ(calendar::triangleArea(5, 13, 13, 7, 13, 21), 56.0);
}

TEST(CalendarGeometry, OneDaysHitCircleFromEachSide)
{
    // This calendar stands alone, without an entry window, so the test calls Event_Open itself
    // before it reads the diameter and size.
    calendar c;
    c.Event_Open();
    ASSERT_EQ(c.dayDiameter(), 19.0);
    ASSERT_EQ(c.size(), QSize(188, 176));
    // The place is the top left corner of the circle's box, not its centre: with a diameter of 19
    // the centre falls at about (2 + 9, 40 + 9) = (11,49). The point (4,42) is inside the box but
    // 7 left and 7 up of that centre, about 9.9 away and so beyond the radius of 9.5.
    const calendar::DayPlace place{2, 40};
    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        {11, 49, true}, {2, 49, true},  {11, 40, true}, {19, 49, true},   // centre, left, top, right
        {1, 49, false}, {11, 39, false}, {4, 42, false}, {21, 49, false}, // just outside each
    };
    for (const auto &k : cases)
        EXPECT_EQ(c.hitsDay(place, k.x, k.y), k.hit) << k.x << "," << k.y;
}

using CalendarModel = EntryTest;

// Every zone and its borders, with and without a chosen day: the month shown
// afterwards, whether today stays chosen, and the chosen-day text.
TEST_F(CalendarModel, ZonesAndTheirBorders)
{
    const QString todayText = QStringLiteral("Wednesday, June 12, 2024");
    // Each case starts from July 2024, a month other than today's, so the result names the zone: 6
    // means the title went to today's month, 8 the next arrow, and 7 with the same year no step at
    // all. In that last case stillChosen tells a dead spot, which keeps the choice, from the day
    // area, where a click that meets no day clears it.
    const struct {
        const char *name;
        bool chosen;
        int x, y;
        Qt::KeyboardModifiers mods;
        int month, year;
        bool stillChosen;
    } cases[] = {
        {"X 16: arrow zone, no triangle", true, 16, 13, {}, 7, 2024, true},
        {"X 17: title", true, 17, 13, {}, 6, 2024, true},
        {"X 176: title, though inside both next triangles", true, 176, 13, {}, 6, 2024, true},
        {"X 177: next arrow", true, 177, 13, {}, 8, 2024, true},
        {"X 15: between arrow and title", true, 15, 13, {}, 7, 2024, true},
        {"Y 20: title band", true, 100, 20, {}, 6, 2024, true},
        {"Y 21: day area, the weekday names", true, 100, 21, {}, 7, 2024, false},
        {"Y 168 with a day: bottom strip", true, 100, 168, {}, 6, 2024, true},
        {"Y 167 with a day: day area", true, 100, 167, {}, 7, 2024, false},
        {"Y 168 without a day: day area", false, 100, 168, {}, 7, 2024, false},
        {"Ctrl-click X 94: a year back", true, 94, 100, Qt::ControlModifier, 7, 2023, true},
        {"Ctrl-click X 95: a year on", true, 95, 100, Qt::ControlModifier, 7, 2025, true},
        {"Ctrl-click on a day only steps the year", true, 118, 105, Qt::ControlModifier, 7, 2025, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editwindow *e = shown();
        // The label gets a text of its own, so that finding it empty afterwards proves that the
        // click cleared it.
        if (!c.chosen) {
            cal().selectedDay.reset();
            e->stET[1]->setText(QStringLiteral("stale"));
        }
        showMonth(7, 2024);
        click(c.x, c.y, c.mods);
        // The image is not used; the grab has the calendar draw before its month and year are
        // read.
        grabbed();
        EXPECT_EQ(cal().globalMonth, c.month);
        EXPECT_EQ(cal().globalYear, c.year);
        EXPECT_EQ(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)), c.stillChosen);
        EXPECT_EQ(e->stET[1]->text(), c.stillChosen ? todayText : QString());
        // A click that meets no day clears the choice silently; the message boxes are for days
        // that are refused.
        EXPECT_TRUE(boxes.texts().isEmpty());
        Editwindow::destroyInstance();
    }
}

// The arrows, Ctrl-clicks and Ctrl keys at both ends of the years shown:
// January 2004 (2003 only by a Ctrl-click) to December 2025.
TEST_F(CalendarModel, NavigationStopsAtBothEnds)
{
    enum Means { Previous, Next, CtrlLeftHalf, CtrlRightHalf, KeyLeft, KeyRight, KeyDown, KeyUp };
    // A year step by key that would pass an end stops at the end month: Ctrl+Down from June 2004
    // would reach June 2003, so it shows January 2004, and Ctrl+Up from June 2025 shows December
    // 2025. Ctrl-clicks keep the month instead: June 2004 goes to June 2003, and June 2025 stays.
    const struct {
        const char *name;
        Means means;
        int month, year;
        int toMonth, toYear;
    } cases[] = {
        {"previous arrow from January 2005", Previous, 1, 2005, 12, 2004},
        {"previous arrow from January 2004", Previous, 1, 2004, 1, 2004},
        {"previous arrow from January 2003", Previous, 1, 2003, 1, 2003},
        {"previous arrow from March 2010", Previous, 3, 2010, 2, 2010},
        {"next arrow from December 2025", Next, 12, 2025, 12, 2025},
        {"next arrow from December 2024", Next, 12, 2024, 1, 2025},
        {"Ctrl-click left in 2004", CtrlLeftHalf, 6, 2004, 6, 2003},
        {"Ctrl-click left in 2003", CtrlLeftHalf, 6, 2003, 6, 2003},
        {"Ctrl-click right in 2025", CtrlRightHalf, 6, 2025, 6, 2025},
        {"Ctrl+Left in January 2004", KeyLeft, 1, 2004, 1, 2004},
        {"Ctrl+Right in December 2025", KeyRight, 12, 2025, 12, 2025},
        {"Ctrl+Right in December 2024", KeyRight, 12, 2024, 1, 2025},
        {"Ctrl+Down in June 2004", KeyDown, 6, 2004, 1, 2004},
        {"Ctrl+Down in June 2010", KeyDown, 6, 2010, 6, 2009},
        {"Ctrl+Up in June 2025", KeyUp, 6, 2025, 12, 2025},
        {"Ctrl+Up in June 2024", KeyUp, 6, 2024, 6, 2025},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editwindow *e = shown();
        showMonth(c.month, c.year);
        // The clicks at X 40 and 150 lie well to either side of the border between 94 and 95 that
        // divides the year steps. Ctrl+Right goes to the volume field and the other keys to the
        // price field, so both fields are seen to pass keys on to the calendar.
        switch (c.means) {
        case Previous: click(9, 13); break;
        case Next: click(180, 13); break;
        case CtrlLeftHalf: click(40, 100, Qt::ControlModifier); break;
        case CtrlRightHalf: click(150, 100, Qt::ControlModifier); break;
        case KeyLeft: QTest::keyClick(e->hedits[0], Qt::Key_Left, Qt::ControlModifier); break;
        case KeyRight: QTest::keyClick(e->hedits[1], Qt::Key_Right, Qt::ControlModifier); break;
        case KeyDown: QTest::keyClick(e->hedits[0], Qt::Key_Down, Qt::ControlModifier); break;
        case KeyUp: QTest::keyClick(e->hedits[0], Qt::Key_Up, Qt::ControlModifier); break;
        }
        grabbed();
        EXPECT_EQ(cal().globalMonth, c.toMonth);
        EXPECT_EQ(cal().globalYear, c.toYear);
        // Moving through the months leaves the chosen day alone, even when its month is no longer
        // shown.
        EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)));
        Editwindow::destroyInstance();
    }
}

TEST_F(CalendarModel, TitleAndCtrlTShowThisMonthWithoutTouchingTheChosenDay)
{
    Editwindow *e = shown();
    showMonth(5, 2024);
    // Choosing a day other than today lets the later checks tell a choice that was kept from one
    // that was set back to today.
    clickDay(14); // Tuesday 14 May
    ASSERT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 5, 14)));
    showMonth(6, 2023);
    // June 2023 shares its month number with today's month, so a title click that compared months
    // without years would do nothing here.
    click(94, 10); // the title: another year, the same month
    grabbed();
    EXPECT_EQ(cal().globalMonth, 6);
    EXPECT_EQ(cal().globalYear, 2024);
    const QImage before = grabbed();
    click(94, 10); // this month already: nothing
    EXPECT_EQ(grabbed(), before);

    showMonth(11, 2007);
    QTest::keyClick(e->hedits[0], Qt::Key_T, Qt::ControlModifier);
    grabbed();
    EXPECT_EQ(cal().globalMonth, 6);
    EXPECT_EQ(cal().globalYear, 2024);
    EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 5, 14)));
    EXPECT_EQ(e->stET[1]->text(), QStringLiteral("Tuesday, May 14, 2024"));
    // Ctrl+T was typed in the price field, whose initial text must survive it.
    EXPECT_EQ(e->hedits[0]->text(), QStringLiteral("0.00"));
}

TEST_F(CalendarModel, TheMonthsMenuShowsTheChosenMonthOfTheYearShown)
{
    shown();
    showMonth(11, 2007);
    QMenu menu;
    cal().Event_ConstructContextualMenu(menu, 50, 50);
    QStringList names;
    for (const QAction *a : menu.actions())
        names << a->text();
    EXPECT_EQ(names, (QStringList{"January", "February", "March", "April", "May", "June", "July", "August",
                                  "September", "October", "November", "December"}));

    // The secondary button chooses no day; its menu, opened at the click,
    // chooses March.
    QTest::mouseClick(&cal(), Qt::RightButton, {}, QPoint(118, 105));
    // The point is on a day, so the choice could have changed: in a five-row month columns are 23
    // apart and rows 26, which puts (118,105) at the centre of Thursday, 15 November 2007.
    EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)));
    QString offered;
    // The timer must be set before the event is sent, because an open menu runs its own event loop
    // and holds up the lines after sendEvent. The lambda runs inside that loop, and its Return key
    // both picks the entry and closes the menu.
    QTimer::singleShot(0, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no menu open, offered stays empty and the comparison with "March" below fails,
        // instead of the test using a null pointer.
        if (!popup)
            return;
        offered = popup->actions().value(2)->text();
        popup->setActiveAction(popup->actions().value(2));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(118, 105), cal().mapToGlobal(QPoint(118, 105)));
    QApplication::sendEvent(&cal(), &event);
    grabbed();
    EXPECT_EQ(offered, QStringLiteral("March"));
    EXPECT_EQ(cal().globalMonth, 3);
    // The menu changes only the month; the year stays the one shown, 2007, not today's 2024.
    EXPECT_EQ(cal().globalYear, 2007);
    EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)));
}

// A click on a day: a business day of ABC's market (New York) is chosen;
// a weekend always, and a holiday while holidays are left out, is refused
// with everything as it was.
TEST_F(CalendarModel, DayClicksChooseOnlyBusinessDays)
{
    const QString weekendBox = plat::MessageText(
        QStringLiteral("Day Selection Error"),
        {QStringLiteral("Please select a valid business day.....not a Saturday or a Sunday.")});
    const QString holidayBox = plat::MessageText(
        QStringLiteral("Day Selection Error"), {QStringLiteral("Please select a valid business day.....not a business holiday.")});
    // With "0" holidays are left out. 4 July 2003 is a Friday and is still chosen under "0", while
    // 4 July 2024 is refused: the holiday refusal does not reach 2003, but the weekend refusal
    // does, as 5 July 2003 shows.
    const struct {
        const char *name;
        const char *holidays;
        plat::Date day;
        QString box; // empty: the day is chosen
    } cases[] = {
        {"a Tuesday", "1", plat::Date(2024, 7, 9), {}},
        {"a Saturday", "1", plat::Date(2024, 7, 13), weekendBox},
        {"a Sunday, holidays left out", "0", plat::Date(2024, 7, 14), weekendBox},
        {"Independence Day, holidays kept", "1", plat::Date(2024, 7, 4), {}},
        {"Independence Day, holidays left out", "0", plat::Date(2024, 7, 4), holidayBox},
        {"a weekday of 2003, holidays left out", "0", plat::Date(2003, 7, 4), {}},
        {"a Saturday of 2003", "0", plat::Date(2003, 7, 5), weekendBox},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        globalStuff::holidays = QString::fromLatin1(c.holidays);
        Editwindow *e = shown();
        showMonth(c.day.Month(), c.day.Year());
        // Taken once the month is shown and before the click, so that the two images can differ
        // only by what the click did.
        const QImage before = grabbed();
        // The recorder outlives the window, so an earlier case's message must go before this
        // case's are compared.
        boxes.clear();
        clickDay(c.day.Day());
        const QImage after = grabbed();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.texts().isEmpty());
            EXPECT_TRUE(sameDay(cal().selectedDay, c.day));
            EXPECT_EQ(e->stET[1]->text(), calendar::LongDate(c.day));
            EXPECT_NE(after, before);
        } else {
            // The lists must be equal, so a refusal shows exactly one box.
            EXPECT_EQ(boxes.texts(), QStringList{c.box});
            EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)));
            EXPECT_EQ(e->stET[1]->text(), QStringLiteral("Wednesday, June 12, 2024"));
            EXPECT_EQ(after, before);
        }
        Editwindow::destroyInstance();
    }
}

TEST_F(CalendarModel, AClickBetweenCirclesClearsTheChoiceAndDaySelectOffIgnoresIt)
{
    Editwindow *e = shown();
    // Places are stored from index 0, so day d is at d - 1 and index 9 is the 10th.
    const calendar::DayPlace first = cal().dayClick().at(9); // Monday 10 June
    // A circle is 19 wide and the next column starts 23 further on, so 20 to the right falls in
    // the gap; 9 down is the middle of the row.
    click(int(first.x) + 20, first.y + 9);                  // between the 10th and the 11th
    grabbed();
    EXPECT_FALSE(cal().selectedDay);
    EXPECT_EQ(e->stET[1]->text(), QString());

    // The 11th is a Tuesday and would otherwise be chosen. As the choice is already empty, it must
    // stay empty, and no refusal may be shown either.
    cal().daySelect = false;
    clickDay(11);
    EXPECT_FALSE(cal().selectedDay);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

} // namespace
} // namespace entrytest
