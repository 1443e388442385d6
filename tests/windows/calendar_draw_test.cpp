// The calendar's drawing as the entry window sets it up (metal background,
// chosen day red, today blue, no selection band unless a test turns it on):
// the grid of four-, five- and six-row months, the day places it leaves for
// the clicks, today's fill, the chosen disc and ring, and both title forms.

#include "EntryFixture.h"

#include "platform/text/Text.h"

#include <QColor>

namespace entrytest {
namespace {

bool isRed(const QColor &c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool isBlue(const QColor &c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
bool isWhite(const QColor &c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; }

// The colour inside day d's circle, above its number; `down` rows lower.
QColor fillOf(const QImage &image, const calendar &c, int d, int down = 3)
{
    const calendar::DayPlace &place = c.dayClick().at(size_t(d - 1));
    return image.pixelColor(int(place.x) + 9, place.y + down);
}

// The box around the dark pixels within the area.
QRect ink(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 90)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of a text drawn alone at size 10 with its left end at x and its
// baseline at 18, where the calendar puts its title.
QRect titleInk(const QString &title, bool centredOnePixelRight)
{
    QImage image(188, 176, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    plat::Graphics g(p, 188, 176);
    g.setTextSize(10);
    const double x = 94 - g.StringWidth(title) / 2.0 + (centredOnePixelRight ? 1 : 0);
    g.DrawString(title, plat::ToInt32(x), 18);
    p.end();
    return ink(image, QRect(15, 0, 159, 21));
}

using CalendarDrawing = EntryTest;

TEST_F(CalendarDrawing, RowsAndDayPlacesWithAndWithoutTheBand)
{
    const struct {
        const char *name;
        plat::Date month;
        bool band;
        int days;
        double firstX;
        int firstY, lastY;
    } cases[] = {
        {"four rows: February 2015", plat::Date(2015, 2, 1), false, 28, 17.333, 49, 142},
        {"four rows, band on", plat::Date(2015, 2, 1), true, 28, 17.333, 49, 142},
        {"five rows: July 2024", plat::Date(2024, 7, 1), false, 31, 40.333, 44, 148},
        {"five rows, band on", plat::Date(2024, 7, 1), true, 31, 40.333, 42, 138},
        {"leap February starting Sunday: 29th alone in row 5", plat::Date(2004, 2, 1), false, 29, 17.333, 44, 148},
        {"six rows: June 2024, this month", plat::Date(2024, 6, 1), false, 30, 155.333, 40, 150},
        {"six rows, band on", plat::Date(2024, 6, 1), true, 30, 155.333, 38, 138},
        {"six rows: March 2024 (Friday, 31 days)", plat::Date(2024, 3, 1), false, 31, 132.333, 40, 150},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cal().displaySelected = c.band;
        cal().selectedDay = plat::Date(2024, 6, 10);
        render(c.month);
        ASSERT_EQ(int(cal().dayClick().size()), c.days);
        EXPECT_NEAR(cal().dayClick().front().x, c.firstX, 0.001);
        EXPECT_EQ(cal().dayClick().front().y, c.firstY);
        EXPECT_EQ(cal().dayClick().back().y, c.lastY);
        EXPECT_EQ(cal().dayofmonth(), c.days + 1);
        EXPECT_EQ(cal().globalMonth, c.month.Month());
        EXPECT_EQ(cal().globalYear, c.month.Year());
    }
    // Without a chosen day the band stays off.
    cal().displaySelected = true;
    cal().selectedDay.reset();
    render(plat::Date(2024, 7, 1));
    EXPECT_EQ(cal().dayClick().front().y, 44);
}

TEST_F(CalendarDrawing, TodayAndTheChosenDay)
{
    const struct {
        const char *name;
        plat::Date shown;
        plat::Date chosen;
        int day;
        bool (*expected)(const QColor &);
    } cases[] = {
        {"today filled in this month", plat::Date(2024, 6, 1), plat::Date(2024, 6, 10), 12, isBlue},
        {"the chosen day's disc", plat::Date(2024, 6, 1), plat::Date(2024, 6, 10), 10, isRed},
        {"an ordinary day", plat::Date(2024, 6, 1), plat::Date(2024, 6, 10), 11, isWhite},
        {"no today in another month", plat::Date(2024, 7, 1), plat::Date(2024, 6, 10), 12, isWhite},
        {"the chosen day only in its month", plat::Date(2024, 7, 1), plat::Date(2024, 6, 10), 10, isWhite},
        {"a chosen Saturday is drawn plain", plat::Date(2024, 6, 1), plat::Date(2024, 6, 15), 15, isWhite},
        {"chosen today: the ring", plat::Date(2024, 6, 1), plat::Date(2024, 6, 12), 12, isRed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cal().selectedDay = c.chosen;
        const QImage image = render(c.shown);
        const QColor seen = fillOf(image, cal(), c.day, 2);
        EXPECT_TRUE(c.expected(seen)) << seen.name().toStdString();
    }
    // Chosen today: a blue disc inside the red ring.
    cal().selectedDay = plat::Date(2024, 6, 12);
    const QImage image = render(plat::Date(2024, 6, 1));
    EXPECT_TRUE(isBlue(fillOf(image, cal(), 12, 5)));
    // Drawing leaves the date it is given and the chosen day alone.
    const plat::Date given(2024, 7, 9);
    render(given);
    EXPECT_EQ(given.Day(), 9);
    EXPECT_TRUE(sameDay(cal().selectedDay, plat::Date(2024, 6, 12)));
}

TEST_F(CalendarDrawing, BothTitleForms)
{
    const QRect band(15, 0, 159, 21);
    // This month: the long date from its first comma, after the weekday's
    // first three letters.
    EXPECT_EQ(ink(render(plat::Date(2024, 6, 20)), band), titleInk(QStringLiteral("Wed, June 12, 2024"), true));
    // Another month: its name and year.
    EXPECT_EQ(ink(render(plat::Date(2024, 7, 20)), band), titleInk(QStringLiteral("July 2024"), false));
    // A long form without a comma is the whole title.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString longForm = calendar::LongDate(plat::Date(2024, 6, 12));
    ASSERT_FALSE(longForm.contains(QLatin1Char(',')));
    EXPECT_EQ(ink(render(plat::Date(2024, 6, 20)), band), titleInk(longForm, true));
}

TEST_F(CalendarDrawing, AClickDrawsTheMonthAtOnceAndTheScreenShowsIt)
{
    shown();
    showMonth(7, 2024);
    clickDay(9);
    // The month drawn by the click is the one on screen and in the model.
    EXPECT_EQ(grabbed(), cal().offScreenBuffer().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(isRed(fillOf(grabbed(), cal(), 9, 2)));
    EXPECT_EQ(cal().globalMonth, 7);
}

} // namespace
} // namespace entrytest
