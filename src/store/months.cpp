#include "store/months.h"

#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "store/globalStuff.h"

#include <cmath>

namespace globalStuff {

namespace {

constexpr int kSunday = 1;

// February holds its leap-year length in every year: walks over a month's
// days use it as their bound, and the length of one particular February
// comes from IsLeap.
constexpr const char16_t *kMonths[12][2] = {
    {u"January", u"31"}, {u"February", u"29"}, {u"March", u"31"},
    {u"April", u"30"},   {u"May", u"31"},      {u"June", u"30"},
    {u"July", u"31"},    {u"August", u"31"},   {u"September", u"30"},
    {u"October", u"31"}, {u"November", u"30"}, {u"December", u"31"},
};

int dayOfYear(int year, int month, int day)
{
    return plat::Date(year, month, day).DayOfYear();
}

// The first Sunday of the month on or after the given day.
int sundayOnOrAfter(int year, int month, int day)
{
    while (plat::Date(year, month, day).DayOfWeek() != kSunday)
        ++day;
    return dayOfYear(year, month, day);
}

int lastSunday(int year, int month)
{
    int day = 31;
    while (!plat::Date::isValidDate(year, month, day))
        --day;
    while (plat::Date(year, month, day).DayOfWeek() != kSunday)
        --day;
    return dayOfYear(year, month, day);
}

} // namespace

void LoadMosDays()
{
    for (int m = 0; m < 12; ++m) {
        monthDays[m][0] = QString::fromUtf16(kMonths[m][0]);
        monthDays[m][1] = QString::fromUtf16(kMonths[m][1]);
    }

    // Rule dates and today compared as days of the current year, so a
    // changeover that falls on today counts as reached.
    const plat::Date now = plat::Clock::now();
    const int year = now.Year();
    const int today = now.DayOfYear();

    const int usStart = sundayOnOrAfter(year, 3, 8);  // second Sunday of March
    const int usEnd = sundayOnOrAfter(year, 11, 1);   // first Sunday of November
    const int auEnd = sundayOnOrAfter(year, 4, 1);    // first Sunday of April
    const int auStart = sundayOnOrAfter(year, 10, 1); // first Sunday of October
    const int ukStart = lastSunday(year, 3);
    const int ukEnd = lastSunday(year, 10);

    daylightTime[0] = (usStart <= today && today <= usEnd) ? QStringLiteral("EDT") : QStringLiteral("EST");

    if (auEnd <= today && today < auStart) {
        daylightTime[1] = QStringLiteral("EST");
        timeDifferences = 14;
    } else {
        daylightTime[1] = QStringLiteral("EDST");
        const bool bothSummer = (usStart <= today && today < auEnd) || (auStart <= today && today < usEnd);
        timeDifferences = bothSummer ? 15 : 16;
    }

    daylightTime[2] = (ukStart <= today && today <= ukEnd) ? QStringLiteral("BST") : QStringLiteral("GMT");
}

int IsLeap(const QString &year)
{
    const double value = plat::Val(year);
    return std::fmod(value, 4.0) == 0.0 ? 29 : 28;
}

} // namespace globalStuff
