#pragma once
// Reading the trade date and time of a symbol's last trade out of the quote
// CSV answer, the UK quote file and the Australian quote-detail page. The
// downloads themselves are the stream's (CFReadStream::fetchDateTime).

#include "platform/system/Date.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quotes::tradedate {

enum class Path { London, Australian, Csv };
Path pathFor(const QString &symbol, int market);

// An answer that names no data for the symbol or a failed service.
bool unusableAnswer(const QByteArray &text);

struct Stamp {
    QString date; // month/day/year
    QString time; // h:mm with am or pm
};
// The quote CSV answer: fields 3 and 4 without their quotation marks.
std::optional<Stamp> csvStamp(const QByteArray &answer);
// The UK quote file: from each line up to the first empty one, the later
// line replacing the earlier; "^FTSE" carries one field more in front.
std::optional<Stamp> ukStamp(const QByteArray &file, const QString &symbol);

// Sets hour and minute from "h:mm" + "am"/"pm"; another suffix sets the
// minute only. False, and no change, when a number lies beyond the Int32
// range: the answer is then unusable.
bool applyTime(plat::Date &date, const QString &timeText);
// Sets month, day and year from "m/d/yyyy" at once; a text that names no
// real date leaves the date as it was. False, and no change, when a number
// lies beyond the Int32 range.
bool applyDate(plat::Date &date, const QString &dateText);

// "^AXJO": the CSV time is New York time; move it to Sydney. Past-midnight
// answers (12 or 1 am) mean the market has closed: the closing stamp on the
// answer's date. False when that date is unusable.
bool shiftToSydney(plat::Date &date, int hours, const Stamp &stamp);

// The Australian quote-detail page (as received). None when the page is
// empty or not a quote-detail page.
std::optional<plat::Date> australianDate(const QByteArray &page, const QString &asxCode,
                                         const plat::Date &start, const QStringList &monthNames);

// The 150 bytes before the first "</table>" of the dividends page, without
// spaces; empty when the page is not a dividends page.
QByteArray dividendExtract(const QByteArray &page);

inline constexpr int kClosingHour = 18;
inline constexpr int kClosingMinute = 50;

} // namespace quotes::tradedate
