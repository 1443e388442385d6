#pragma once
// The short date and time texts shown throughout the program, the month of a
// quoted day/month text, and three small general helpers.

#include "platform/system/Date.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <type_traits>

namespace globalStuff {

// "Sat, Jan 5, 2008". Needs the month table (LoadMosDays).
QString MakeAbbreviatedDate(const plat::Date &date);

// 12-hour time without seconds and without a blank before the suffix:
// "9:05am", "4:30pm", "12:00pm" at noon, "12:05am" five minutes after
// midnight.
QString MakeAbbreviatedTime(const plat::Date &date);

// The month (1 to 12) of a text such as "05Jan08" or "05 jan 2008": a
// two-character day, then the month's abbreviation in any case. Blanks are
// ignored; 0 when no month matches or the day does not fit the month.
int DateParsing(const QString &text);

// When a file was last written, as the boxes name a copy's date: the short
// date and time, "Sat, Jan 5, 2008 - 9:05am".
QString MakeFileStamp(const QDateTime &written);

// A posting date of the update list such as "15MAR2007": the day from its
// first two characters, the month by DateParsing, the year "20" and its
// last two characters. month is 0 when the text names no month.
struct PostingDay {
    int day = 0;
    int month = 0;
    int year = 0;
};
PostingDay ReadPostingDate(const QString &posted);

// Adds or subtracts in place. Overflow wraps around.
void DollarIncrement(qint32 &value, qint32 amount);
void DollarDecrement(qint32 &value, qint32 amount);

// The first value when the condition holds, else the second. Both values
// are evaluated by the caller: this is a plain function, not a short-circuit.
template <class A, class B>
std::common_type_t<A, B> Option(bool condition, const A &whenTrue, const B &whenFalse)
{
    if (condition)
        return whenTrue;
    return whenFalse;
}

} // namespace globalStuff
