// The calendar's model: its size, the month table, the geometry behind its
// hit tests and the month steps.

#include "windows/calendar.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QDate>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace {

const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
// February is left empty because its length depends on the year; loadMosDays fills it from isLeap.
const char *const kMonthLengths[12] = {"31", "", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};

int lastYear() { return globalStuff::mSetyear + 1; }

} // namespace

calendar::calendar(QWidget *parent)
    : plat::Canvas(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    AccessParts = [this] { return clickParts(); };
}

void calendar::Event_Open()
{
    setCalendarSize();
}

void calendar::setCalendarSize()
{
    resize(188, 176);
    // The drawing and hitsDay both read this value, so the circles and their click areas keep one
    // size.
    m_dayDiameter = 19.0;
    update();
}

void calendar::SetFocus()
{
    // The constructor sets Qt::NoFocus, so this does nothing until the calendar is given another
    // policy.
    if (focusPolicy() != Qt::NoFocus)
        setFocus();
}

void calendar::Refresh()
{
    // Drops a picture left waiting by a click, so the paint goes through Canvas::paintEvent
    // instead of copying the old buffer.
    m_blitPending = false;
    repaint();
}

void calendar::paintEvent(QPaintEvent *event)
{
    if (!m_blitPending) {
        plat::Canvas::paintEvent(event);
        return;
    }
    // A click has just drawn the month: only the copy to the screen is left.
    m_blitPending = false;
    QPainter p(this);
    p.drawImage(0, 0, m_offScreenBuffer);
}

void calendar::mousePressEvent(QMouseEvent *event)
{
    // The secondary button opens the months' menu instead.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    plat::Canvas::mousePressEvent(event);
}

QString calendar::LongDate(const plat::Date &d)
{
    return QLocale().toString(QDate(d.Year(), d.Month(), d.Day()), QLocale::LongFormat);
}

int calendar::isLeap(const QString &yearText)
{
    return plat::ToInt32(plat::Val(yearText)) % 4 == 0 ? 29 : 28;
}

void calendar::loadMosDays(const plat::Date &d)
{
    for (int m = 0; m < 12; ++m) {
        Monthdays[m][0] = QString::fromLatin1(kMonthNames[m]);
        // Only this row changes with the year (29 for 2008, 28 for 2007), so the table holds for
        // the year last loaded.
        Monthdays[m][1] = m == 1 ? QString::number(isLeap(QString::number(d.Year())))
                                 : QString::fromLatin1(kMonthLengths[m]);
    }
}

double calendar::triangleArea(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // Half the size of the cross product of two sides is the area: (0,0), (4,0), (0,3) gives 12,
    // so 6.
    const qint32 cross = qint32(x1 - x3) * qint32(y2 - y3) - qint32(y1 - y3) * qint32(x2 - x3);
    return std::abs(double(cross)) / 2.0;
}

bool calendar::insideTriangle(int px, int py, int ax, int ay, int bx, int by, int cx, int cy)
{
    // A point inside or on an edge splits the triangle into three parts that add up to the whole;
    // outside, they add up to more. The conversion drops half units from each part, so the parts
    // of an inside point may total less than the whole, and equality would reject it.
    const int pbc = plat::ToInt32(triangleArea(px, py, bx, by, cx, cy));
    const int pac = plat::ToInt32(triangleArea(px, py, ax, ay, cx, cy));
    const int pab = plat::ToInt32(triangleArea(px, py, ax, ay, bx, by));
    const int abc = plat::ToInt32(triangleArea(ax, ay, bx, by, cx, cy));
    return !(abc < pbc + pac + pab);
}

// The circle through the left, top and right points of the day's square;
// a point exactly on it is outside.
bool calendar::hitsDay(const DayPlace &place, int X, int Y) const
{
    const double D = m_dayDiameter;
    // For D = 19 at (0, 0) the three points are (0, 9.5), (9.5, 0) and (18, 9), which gives a
    // centre (h, k) near (8.99, 8.99) and a radius near 9.01.
    const double ax = place.x, ay = place.y + D / 2;
    const double bx = place.x + D / 2, by = place.y;
    const double cx = place.x + D - 1, cy = plat::ToInt32(place.y + D / 2);
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    // Three points on one line have no circle, and d divides below.
    if (d == 0)
        return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double h = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double k = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double r2 = (ax - h) * (ax - h) + (ay - k) * (ay - k);
    return (X - h) * (X - h) + (Y - k) * (Y - k) - r2 < 0;
}

void calendar::settleMonth()
{
    if (globalMonth != 0)
        return;
    const plat::Date today = plat::Clock::now();
    globalMonth = today.Month();
    globalYear = today.Year();
}

// A step back never wraps into 2003 or earlier: January stays.
void calendar::previousMonth()
{
    // Must come first: a step back from the initial month 0 and year 0 would end on January of
    // year 0.
    settleMonth();
    if (--globalMonth < 1) {
        globalMonth = 12;
        // From January 2004 the month becomes 12 and the year 2003, so both are put back to
        // January 2004.
        if (--globalYear <= kFirstYear) {
            ++globalYear;
            globalMonth = 1;
        }
    }
}

void calendar::nextMonth()
{
    settleMonth();
    if (++globalMonth > 12) {
        globalMonth = 1;
        // With mSetyear 2008 the last year is 2009: a step from December 2009 reaches January 2010
        // and is put back.
        if (++globalYear > lastYear()) {
            --globalYear;
            globalMonth = 12;
        }
    }
}
