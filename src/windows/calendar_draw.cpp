// The calendar's drawing. Every month is composed whole in an off-screen
// picture and reaches the screen in one copy, so no half-drawn month ever
// shows. Every coordinate goes through the one conversion toward zero.

#include "windows/calendar.h"

#include "app/Pictures.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/datetexts.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {

constexpr int kTextSize = 10;
constexpr int kTitleBaseline = 18;
constexpr int kWeekdayBaseline = 34;
constexpr int kCorner = 12;

using plat::ToInt32;

bool sameDay(const plat::Date &a, const plat::Date &b)
{
    return a.Day() == b.Day() && a.Month() == b.Month() && a.Year() == b.Year();
}

// The current month's title: the long date shortened to its weekday's first
// three letters ("Tue, March 4, 2008"); a long form without a comma whole.
QString todayTitle(const plat::Date &today)
{
    const QString longForm = calendar::LongDate(today);
    const int comma = longForm.indexOf(QLatin1Char(','));
    return comma < 0 ? longForm : longForm.left(3) + longForm.mid(comma);
}

// The shape the background shows through, as the picture's mask was made
// for it last; the mask is rebuilt only when the shape changes.
struct MaskShape {
    const QImage *picture = nullptr;
    int width = 0, height = 0;
    bool square = false;
    bool operator==(const MaskShape &) const = default;
};

} // namespace

void calendar::resetDrawBuffer(int width, int height)
{
    m_offScreenBuffer = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

void calendar::drawBufferedImage(plat::Graphics &g, std::optional<plat::Date> d, bool flag)
{
    renderMonth(d, flag);
    g.DrawPicture(m_offScreenBuffer, 0, 0);
}

// A click's drawing: the month is drawn now, so the next click finds it,
// and the copy to the screen follows at the next paint.
void calendar::drawNow(const plat::Date &d, bool selecting)
{
    renderMonth(d, selecting);
    m_blitPending = true;
    update();
}

void calendar::renderMonth(std::optional<plat::Date> d, bool selecting)
{
    resetDrawBuffer(width(), height());
    QPainter p(&m_offScreenBuffer);
    plat::Graphics offworld(p, width(), height());
    offworld.ClearRect(0, 0, width(), height());
    drawMonth(offworld, d, selecting);
}

void calendar::drawMonth(plat::Graphics &g, std::optional<plat::Date> d, bool selecting)
{
    const int W = width(), H = height();
    const plat::Date today = plat::Clock::now();
    plat::Date working = today;
    const double columnWidth = W / 8.0;
    selecting = selectedDay.has_value();
    const bool band = selecting && displaySelected;
    double rowHeight = (band ? H - 32 : H - 18) / 6.0;
    int rows = 5;

    g.ClearRect(0, 0, W, H);
    makeMask();
    drawBackground(g);

    globalYear = working.Year();
    globalMonth = working.Month();
    if (d) {
        loadMosDays(*d);
        globalYear = d->Year();
        globalMonth = d->Month();
        if (d->Month() != today.Month() || d->Year() != today.Year())
            working = *d;
        else
            d.reset();
    } else if (Monthdays[0][1].isEmpty()) {
        loadMosDays(today);
    }

    working.setDay(1);
    const int f = working.DayOfWeek();
    const int n = Monthdays[globalMonth - 1][1].toInt();
    working.setDay(n);
    const int l = working.DayOfWeek();

    g.setForeColor(colorBlack);
    g.setTextSize(kTextSize);
    g.DrawPolygon(QPolygon({QPoint(4, 12), QPoint(13, 4), QPoint(13, 20)}));
    g.DrawPolygon(QPolygon({QPoint(184, 12), QPoint(175, 4), QPoint(175, 20)}));
    drawTitle(g, d, today);
    drawWeekdays(g, columnWidth);

    const int firstRowDays = 8 - f;
    if ((firstRowDays == 2 && n == 31) || (firstRowDays == 1 && n >= 30)) {
        rows = 6;
        rowHeight = (band ? H - 32 : H - 18) / 7.0;
    }
    m_dayofmonth = 1;
    const bool fourRows = f == 1 && n == 28;
    if (fourRows)
        rowHeight = (H - 18) / 5.0;
    m_dayClick.clear();

    const int cw = ToInt32(columnWidth), rh = ToInt32(rowHeight);
    for (int r = 1; r <= rows; ++r) {
        if (fourRows && r == 5)
            break;
        for (int c = 1; c <= 7; ++c) {
            g.setForeColor(colorWhite);
            const bool drawn = (r == 1 && c >= f) || (r >= 2 && r <= 4) || (r == 5 && rows == 6)
                               || (r == 5 && c <= l && rows == 5) || (r == rows && c <= l);
            if (drawn)
                drawDays(g, cw, rh, c, r, d);
        }
    }
}

void calendar::drawTitle(plat::Graphics &g, const std::optional<plat::Date> &d, const plat::Date &today)
{
    const double W = width();
    if (!d) {
        const QString title = todayTitle(today);
        g.DrawString(title, ToInt32(W / 2 - g.StringWidth(title) / 2.0 + 1), kTitleBaseline);
        return;
    }
    const QString title = Monthdays[d->Month() - 1][0] + QLatin1Char(' ') + QString::number(globalYear);
    g.DrawString(title, ToInt32(W / 2 - g.StringWidth(title) / 2.0), kTitleBaseline);
}

void calendar::drawWeekdays(plat::Graphics &g, double columnWidth)
{
    static const QString names[7] = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                     QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                     QStringLiteral("Sat")};
    const double D = m_dayDiameter;
    for (int i = 1; i <= 7; ++i) {
        const QString &name = names[i - 1];
        const double x = std::ceil(columnWidth * i - columnWidth / 3 + (D - 1) / 2 - g.StringWidth(name) / 2.0);
        // "Sat" sits a pixel to the left of its place.
        g.DrawString(name, ToInt32(x) + globalStuff::Option(i == 7, -1, 0), kWeekdayBaseline);
    }
}

void calendar::drawDays(plat::Graphics &g, int cw, int rh, int c, int r, const std::optional<plat::Date> &d)
{
    const plat::Date today = plat::Clock::now();
    const double D = m_dayDiameter;
    const bool todaysCell = m_dayofmonth == today.Day() && !d;
    if (todaysCell)
        g.setForeColor(colorToday);
    const double X = cw * c - cw / 3.0 + 2;
    const int Y = rh * r + 18;
    g.FillOval(ToInt32(X), Y, ToInt32(D - 1), ToInt32(D - 1));
    g.setForeColor(colorBlack);
    g.DrawOval(ToInt32(X), Y, ToInt32(D), ToInt32(D));
    if (todaysCell)
        g.setForeColor(colorTodayText);
    m_dayClick.push_back({X, Y});

    const double nudge = m_dayofmonth == 1 ? 2 : m_dayofmonth <= 9 ? 3 : 2.5;
    if (g.TextSize() != kTextSize)
        g.setTextSize(kTextSize);
    const QString number = QString::number(m_dayofmonth);
    if (selectedDay && selectedDay->Day() == m_dayofmonth && selectedDay->Month() == globalMonth
        && selectedDay->Year() == globalYear && selectedDay->DayOfWeek() != 7 && selectedDay->DayOfWeek() != 1) {
        const DayPlace &place = m_dayClick[size_t(m_dayofmonth - 1)];
        dayChoice(g, number, place.x, place.y, *selectedDay);
    } else {
        const double x = cw * c - cw / 3.0 + (D - 1) / 2 - g.StringWidth(number) / 2.0 + nudge;
        g.DrawString(number, ToInt32(x), rh * r + 32);
    }
    ++m_dayofmonth;
}

// The chosen day: a full disc over the circle's fill, with a ring of the
// chosen colour around a disc of today's colour when it is today.
void calendar::dayChoice(plat::Graphics &g, const QString &dayText, double x, double y, const plat::Date &)
{
    const plat::Date today = plat::Clock::now();
    const int D = ToInt32(m_dayDiameter);
    g.setForeColor(colorSelectedDate);
    g.FillOval(ToInt32(x), ToInt32(y), D, D);
    if (sameDay(*selectedDay, today)) {
        g.setForeColor(colorToday);
        g.FillOval(ToInt32(x + 3), ToInt32(y + 3), ToInt32(m_dayDiameter - 6), ToInt32(m_dayDiameter - 6));
    }
    g.setForeColor(colorBlack);
    g.DrawOval(ToInt32(x), ToInt32(y), D, D);
    g.setForeColor(colorSelectedText);
    const int nudge = dayText.toInt() <= 9 ? 1 : 0;
    if (g.TextSize() != kTextSize)
        g.setTextSize(kTextSize);
    g.DrawString(dayText, ToInt32(x + m_dayDiameter / 2 - g.StringWidth(dayText) / 2.0 + nudge), ToInt32(y + 14));
}

// The background picture shows only inside the calendar's outline: black in
// the mask source is the shape, a rounded rectangle (a plain one for a
// stand-alone calendar). The shared picture keeps the mask it was given.
void calendar::makeMask()
{
    static MaskShape made;
    static QImage unmasked; // the picture's own pixels, before any mask
    QImage *picture = Pictures::metalbgd();
    const MaskShape shape{picture, width(), height(), standAlone};
    if (!picture || shape == made)
        return;
    if (made.picture != picture)
        unmasked = picture->convertToFormat(QImage::Format_ARGB32);
    QImage source(width(), height(), QImage::Format_RGB32);
    source.fill(Qt::white);
    {
        QPainter p(&source);
        plat::Graphics g(p, width(), height());
        g.setSmoothing(false);
        g.setForeColor(colorBlack);
        if (standAlone)
            g.FillRect(0, 0, width(), height());
        else
            g.FillRoundRect(0, 0, width(), height(), kCorner, kCorner);
    }
    QImage masked = unmasked.copy();
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            const bool shown = x < source.width() && y < source.height() && qRed(source.pixel(x, y)) < 128;
            if (!shown)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
        }
    }
    *picture = masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    made = shape;
}

void calendar::drawBackground(plat::Graphics &g)
{
    const int W = width(), H = height();
    if (useMetal) {
        const QImage *picture = standAlone ? Pictures::calMetalbgd() : Pictures::metalbgd();
        if (picture)
            g.DrawPicture(*picture, 0, 0);
        return;
    }
    g.setForeColor(colorBackground);
    if (standAlone) {
        g.FillRect(0, 0, W, H);
        return;
    }
    g.FillRoundRect(0, 0, W, H, kCorner, kCorner);
    g.setForeColor(colorBlack);
    g.DrawRoundRect(0, 0, W, H, kCorner, kCorner);
}
