/*
 * Builds the short date and time texts, reads day/month texts back into numbers and does wrapping
 * 32-bit sums. Month names and day counts come from the shared monthDays table, which must be
 * filled before a date is written or parsed. MakeFileStamp joins the date and time texts, and
 * ReadPostingDate leaves the month to DateParsing.
 */
#include "store/datetexts.h"

#include "platform/text/Text.h"
#include "store/globalStuff.h"

namespace globalStuff {

namespace {

constexpr const char16_t *kWeekdays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

QString monthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return {};
    return monthDays[month - 1][0].left(3);
}

} // namespace

QString MakeAbbreviatedDate(const plat::Date &date)
{
    const int dow = date.DayOfWeek();
    // DayOfWeek counts from 1 for Sunday, hence the shift by one; a number outside 1 to 7 leaves
    // the weekday empty.
    const QString weekday = (dow >= 1 && dow <= 7) ? QString::fromUtf16(kWeekdays[dow - 1]) : QString();
    return weekday + QStringLiteral(", ") + monthAbbreviation(date.Month()) + u' '
        + QString::number(date.Day()) + QStringLiteral(", ") + QString::number(date.Year());
}

QString MakeAbbreviatedTime(const plat::Date &date)
{
    const int h = date.Hour();
    int hour = h;
    QString suffix = QStringLiteral("pm");
    if (h == 0) {
        // Midnight's hour reads 12 and belongs to the morning.
        hour = 12;
        suffix = QStringLiteral("am");
    } else if (h < 12) {
        suffix = QStringLiteral("am");
    } else if (h > 12) {
        // 16 becomes 4; noon matches none of the branches and so stays 12 with "pm".
        hour = h - 12;
    }
    return QString::number(hour) + u':' + plat::Format(date.Minute(), QStringLiteral("00")) + suffix;
}

QString MakeFileStamp(const QDateTime &written)
{
    const plat::Date date(written.date().year(), written.date().month(), written.date().day(),
                          written.time().hour(), written.time().minute(), written.time().second());
    return MakeAbbreviatedDate(date) + QStringLiteral(" - ") + MakeAbbreviatedTime(date);
}

int DateParsing(const QString &text)
{
    QString s = text;
    s.remove(u' ');
    // The day must fill two characters: "5 Jan 2008" shrinks to "5Jan2008", whose characters from
    // the third on are "an2", and no month matches.
    const QString candidate = s.mid(2, 3).toUpper();
    if (candidate.size() < 3)
        return 0;
    for (int month = 1; month <= 12; ++month) {
        if (candidate != monthAbbreviation(month).toUpper())
            continue;
        const double day = plat::Val(plat::Trim(s.left(2)));
        const double daysInMonth = plat::Val(monthDays[month - 1][1]);
        // The first matching name settles the answer, so a day of 0 or one past the month's count
        // gives 0.
        return (day >= 1 && day <= daysInMonth) ? month : 0;
    }
    return 0;
}

PostingDay ReadPostingDate(const QString &posted)
{
    PostingDay day;
    day.month = DateParsing(posted);
    day.day = plat::ToInt32(plat::Val(plat::Left(posted, 2)));
    // "15MAR2007" gives "20" + "07", so 2007.
    day.year = plat::ToInt32(plat::Val(QStringLiteral("20") + plat::Right(posted, 2)));
    return day;
}

void DollarIncrement(qint32 &value, qint32 amount)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 plus 1 gives
    // -2147483648.
    value = qint32(quint32(value) + quint32(amount));
}

void DollarDecrement(qint32 &value, qint32 amount)
{
    value = qint32(quint32(value) - quint32(amount));
}

} // namespace globalStuff
