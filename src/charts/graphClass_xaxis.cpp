// The trading-day date axis of the one- to three-year and one-month charts.
// Trading days are spread evenly over the plot width, so a month takes room
// in proportion to its trading days, and weekends and excluded holidays
// take none.

#include "charts/graphClass.h"

#include "charts/ChartSupport.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

using charts::px;

namespace {

// Draws the gridlines, labels, year marks and caption of the date axis, by months or by days as
// grafMonths says. drawXAxisNoDays counts each month's trading days into grafNoDays. For choices
// below 3 drawXAxis totals those counts to get the width of one day, so they must be filled before
// it runs; otherwise it divides the width by grafXSegment. Month and year positions both come from
// running sums of the same counts.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYearBlue(0x07, 0x00, 0xC1);

int countAt(const std::vector<int> &counts, int i)
{
    return i >= 0 && i < int(counts.size()) ? counts[size_t(i)] : 0;
}

// Month labels are cut to one letter below these plot widths; a screen
// smaller than 1200 by 900 lowers the limits.
bool cutMonthLabels(int choice, double W, const std::array<int, 3> &size)
{
    // One short side is enough: 1920 by 800 counts as small. With choice 2 a plot 800 wide then
    // keeps its full labels, as 800 is not below 790, but on a larger screen the limit is 925 and
    // they are cut.
    const bool small = size[0] < 1200 || size[1] < 900;
    if (choice == 2)
        return W < (small ? 790 : 925);
    if (choice == 1)
        return W < (small ? 556 : 650);
    return false;
}

} // namespace

void graphClass::drawXAxisNoDays()
{
    const int year = refDate().Year();
    // The months run from January of the earliest year to December of the reference year: choice 2
    // in 2024 gives 36 months, and i = 13 is February 2023.
    const int count = 12 * (grafChoice + 1);
    grafNoDays.assign(size_t(std::max(0, count)), 0);
    for (int i = 0; i < count; ++i) {
        const int y = year - grafChoice + i / 12;
        const int m = i % 12 + 1;
        const int length = m == 2 ? (globalStuff::IsLeap(QString::number(y)) == 29 ? 29 : 28)
                                  : plat::ToInt32(plat::Val(globalStuff::monthDays[size_t(m - 1)].value(1)));
        int days = 0;
        for (int d = 1; d <= length; ++d) {
            if (!plat::Date::isValidDate(y, m, d))
                break;
            const plat::Date day(y, m, d);
            if (globalStuff::FilterDays(day.DayOfYear(), day.DayOfWeek(), y, grafEx, grafTitle))
                ++days;
        }
        grafNoDays[size_t(i)] = days;
    }
}

void graphClass::drawXAxis(plat::Graphics &g, double W, double P, double V)
{
    const double ML = grafMarginLeft, MT = grafMarginTop, MB = grafMarginBottom;
    const int TS = grafTickXTextsize, XS = grafXScaleTextsize;
    double N = grafXSegment;
    if (grafChoice < 3) {
        N = 0;
        for (int c : grafNoDays)
            N += c;
    }
    // Pixels per unit of N: 756 pixels over 504 trading days give 1.5, so after a January of 21
    // days February starts 31.5 pixels right of the margin.
    const double p = W / N;
    const int labelY = px(P - (MB - TS) + 3);
    const bool cut = cutMonthLabels(grafChoice, W, grafSize);

    g.setTextFont(grafTickXFont);
    g.setTextSize(TS);
    double S = 0;
    for (int i = 0; i <= grafXSegment; ++i) {
        if (grafMonths) {
            // The extra pass at i == grafXSegment serves only the day layout, which draws its
            // closing line there.
            if (i == grafXSegment)
                break;
            const double xi = ML + S * p;
            g.setForeColor(grafXAxisColor);
            if (i != 0) {
                g.DrawLine(px(xi), px(MT), px(xi), px(P - MB));
                g.DrawLine(px(xi), px(P - TS + 1), px(xi), px(V - 2));
            }
            g.setForeColor(grafTickColor);
            QString label = grafMonthLabel.value(i % 12);
            if (cut)
                label = plat::Mid(label, 1, 1);
            g.DrawString(label, px(xi + 2), labelY);
            if (i == 12 || i == 24) {
                g.setForeColor(kRed);
                g.DrawLine(px(xi), px(MT), px(xi), px(P - MB));
                g.DrawLine(px(xi), px(P - TS + 1), px(xi), px(V - 2));
            }
            // Added after drawing, so that S holds just the days of the months before i.
            S += countAt(grafNoDays, i);
        } else {
            const double xi = ML + i * p;
            g.setForeColor(grafXAxisColor);
            if (i == grafXSegment) {
                g.DrawLine(px(xi + 3), px(MT), px(xi + 3), px(P - MB + TS + 3));
            } else {
                g.DrawLine(px(xi), px(MT), px(xi), px(P - MB + TS + 3));
                g.DrawLine(px(xi), px(P - TS + 1), px(xi), px(V - 2));
            }
            // The gridlines go on to the right edge even when the labels run out.
            if (i >= grafDays.size())
                continue;
            g.setForeColor(grafTickColor);
            const double v = plat::Val(grafDays[i]);
            // The shift left depends on the label: 5 moves by 8, 14 by 16 and 23 by 15. A last
            // label of 20 or more moves by 12.
            double x = xi - 15;
            if (v <= 9)
                x = xi - 8;
            else if (v < 20)
                x = xi - 16;
            else if (i == grafDays.size() - 1)
                x = xi - 12;
            g.DrawString(grafDays[i], px(x), labelY);
        }
    }

    if ((grafMonths && grafXSegment == 24) || grafXSegment == 36) {
        // 36 segments give 3 years, so a reference year of 2024 puts 2022, 2023 and 2024 at months
        // 0, 12 and 24.
        const int years = px(grafXSegment) / 12;
        const int Y = refDate().Year();
        S = 0;
        for (int j = 0; j <= grafXSegment - 1; ++j) {
            g.setForeColor(kYearBlue);
            if (j % 12 == 0)
                g.DrawString(QString::number(Y - years + 1 + j / 12), px(ML + S * p + 2), px(P - MB - 3));
            S += countAt(grafNoDays, j);
        }
    }

    g.setForeColor(grafTickColor);
    g.setTextFont(grafXScaleFont);
    g.setTextSize(XS);
    g.DrawString(grafXScaleLabel, px(ML + (W - g.StringWidth(grafXScaleLabel)) / 2),
                 px(P - ((MB - TS * 1.3) - XS * 1.1)));
}
