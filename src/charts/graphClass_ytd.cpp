// The year-to-date date axis: points are spaced by index, a month boundary
// is the first point of each new month, and the labels near the right end
// are fitted into the room left beside the icon group.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <cstdlib>

using charts::px;

namespace {

// Walks the dated points from left to right and draws a line and a label wherever the month
// changes, with a red line and a year label at January. The variable cursor holds the month being
// crossed and drives both decisions, so it has to start at the first point's month. Near the right
// end a label is measured against the remaining width and shortened until it fits.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYearBlue(0x07, 0x00, 0xC1);

QString monthName(int month)
{
    // The shift maps month 1 to entry 0 and month 12 to entry 11.
    return globalStuff::monthDays[size_t((month + 11) % 12)].value(0);
}

QString shortYear(int year)
{
    return QLatin1Char('\'') + plat::Mid(QString::number(year), 3, 2);
}

} // namespace

void graphClass::drawMonthBoundary(plat::Graphics &g, double xb, double P, double V)
{
    // The line is drawn in two pieces, leaving a gap below the plot for the labels. The caller
    // sets the colour first.
    const double Bp = P - grafMarginBottom;
    g.DrawLine(px(xb), px(grafMarginTop), px(xb), px(Bp));
    g.DrawLine(px(xb), px(P - grafTickXTextsize + 1), px(xb), px(V - 2));
}

void graphClass::drawXAxisDoY(plat::Graphics &g, double W, double P, double V)
{
    const double ML = grafMarginLeft;
    const double Bp = P - grafMarginBottom;
    const double Ym = Bp + grafTickXTextsize + 3;
    const int U = charts::last(grafDop);
    const double s = W / U;
    // Pixels from point i to the plot's right edge, plus 8: with W = 600 and U = 200, s is 3 and
    // point 190 has 38.
    const auto room = [&](int i) { return W - i * s + 8; };
    const plat::Date ref = refDate();
    const int Y = ref.Year();

    g.setTextFont(grafTickXFont);
    g.setTextSize(grafTickXTextsize);
    const plat::Date now = plat::Clock::now();
    const plat::Date lastTrading = charts::latestTradingDay(now, grafEx, grafTitle);
    int cursor = ref.Month();

    if (cursor == 1) {
        const int d = now.Day();
        // Up to the 14th the previous year is written in full, from the 15th to the 22nd as two
        // digits, and later not at all.
        const QString label = d <= 14 ? QString::number(Y - 1) : d <= 22 ? shortYear(Y - 1) : QString();
        g.setForeColor(kYearBlue);
        if (!label.isEmpty())
            g.DrawString(label, 64, px(P - 58));
    }

    bool firstLabel = true, oneLetter = true;
    int yearOffset = 3;
    for (int i = 0; U >= 1 && i <= U; ++i) {
        const plat::Date D = charts::dateAt(grafDop[size_t(i)]);
        if (D.Month() == cursor)
            continue;
        const double xb = ML + i * s;
        g.setForeColor(grafXAxisColor);
        drawMonthBoundary(g, xb, P, V);

        g.setForeColor(grafTickColor);
        // The half-width test keeps a point of the same month in the left half out of this branch.
        if (D.Month() == lastTrading.Month() && i * s > W / 2) {
            // The current month near the right end: the longest form that
            // fits, or one letter ending 3 pixels beyond the plot.
            bool drawn = false;
            for (int n = 3; n >= 1 && !drawn; --n) {
                const QString text = plat::Left(monthName(D.Month()), n);
                if (g.StringWidth(text) <= room(i)) {
                    g.DrawString(text, px(xb), px(Ym));
                    // Only a single letter that fits at the boundary clears oneLetter; a centred
                    // year label below then moves left by 3 pixels instead of 1.
                    if (n == 1)
                        oneLetter = false;
                    drawn = true;
                }
            }
            if (!drawn) {
                const QString letter = plat::Left(monthName(D.Month()), 1);
                g.DrawString(letter, px(ML + W + 3 - g.StringWidth(letter)), px(Ym));
            }
        } else {
            // The opening month has no boundary of its own, so it is named here, while cursor
            // still holds it. The name must fit before the first boundary with 5 pixels to spare,
            // or it is left out.
            if (firstLabel) {
                firstLabel = false;
                for (int n = 3; n >= 1; --n) {
                    const QString text = plat::Left(monthName(cursor), n);
                    if (g.StringWidth(text) + 5 <= i * s) {
                        g.DrawString(text, px(ML + 2), px(Ym));
                        break;
                    }
                }
            }
            g.DrawString(plat::Left(monthName(D.Month()), 3), px(xb + 2), px(Ym));
        }

        // Moves on by one month, with 12 wrapping to 1, so the points are expected to cover
        // consecutive months.
        cursor = cursor % 12 + 1;
        if (cursor != 1)
            continue;
        g.setForeColor(kRed);
        drawMonthBoundary(g, xb, P, V);
        g.setForeColor(kYearBlue);
        if (i == 0) {
            g.DrawString(QString::number(Y - 1), px(ML + 2), px(Bp - 3));
        } else if (xb <= ML + W - std::abs(grafJanWidth) - 20) {
            g.DrawString(QString::number(Y), px(xb + 2), px(Bp - 3));
        } else if (g.StringWidth(QString::number(Y)) <= room(i)) {
            // Bp - 21 lifts the year above the icon strip, which iconPlaces starts 16 pixels above
            // the plot's bottom.
            g.DrawString(QString::number(Y), px(xb + 2), px(Bp - 21));
        } else if (g.StringWidth(shortYear(Y)) <= room(i)) {
            g.DrawString(shortYear(Y), px(xb + 2), px(Bp - 21));
        } else {
            if (oneLetter)
                yearOffset = 1;
            g.DrawString(shortYear(Y), px(xb - g.StringWidth(shortYear(Y)) / 2.0 - yearOffset), px(Bp - 21));
        }
    }

    g.setForeColor(grafTickColor);
    g.setTextFont(grafXScaleFont);
    g.setTextSize(grafXScaleTextsize);
    g.DrawString(grafXScaleLabel, px(ML + (W - g.StringWidth(grafXScaleLabel)) / 2),
                 px(P - (grafMarginBottom - 1.3 * grafTickXTextsize - 1.1 * grafXScaleTextsize)));
}
