#pragma once
// The second quote service's equity page: the fields it is read from and the
// row it gives, either a new row for the equity or the completion of the
// equity's existing row (dividend, yield and 52-week range).

#include "quotes/ParsedRow.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quotes::globe {

// One page field: the text between the first and second ">" of a window of
// the page that starts at the marker, less its last characters. A missing
// marker gives an empty field.
QByteArray field(const QByteArray &page, const QByteArray &marker, int window, int drop, bool trim);

struct Quote {
    QByteArray price, change, time, currency;
};
Quote readQuote(const QByteArray &page);

// 12-hour time from "hh:mm:ss": 09:30:00 -> 9:30am, 16:00:00 -> 4:00pm.
// None when the hour lies beyond the Int32 range.
std::optional<QString> hourMinute(const QByteArray &timeText);
// Day, upper-cased month and year of the time text: 15JUN2007.
QString postingDate(const QByteArray &timeText);
// The current moment with month, day and year of the time text, set at once
// (a combination that is no date keeps the current date).
plat::Date quoteDate(const QByteArray &timeText, const plat::Date &now, const QStringList &monthNames);

// "=ABC-T" -> "ABC"; without a "-" all after the "=".
QString symbolBase(const QString &requestSymbol);

// The yield of a dividend at a price in "###.00"; "0.00" without a dividend.
QString yield(double dividend, double price);

struct Context {
    QString requestSymbol;  // =ABC-T
    QString displayName;    // " Company..."
    QString starMark;       // "*" for a flagged equity
    QString sectorLetter;   // equity-list cell 9
    QString sectorName;     // empty when the letter has none
    QString equityId;       // equity-list cell 4
    QString marketIndex;    // equity-list cell 5
    QString equityDividend; // equity-list cell 11
    int listRow = 0;
    QString currencyPrefix; // curSymbol 0
    QString zone;           // daylightTime 0
    plat::Date now;
};

struct Result {
    bool accepted = false;
    QString postingDate; // always read, also for a rejected page
    ParsedRow row;       // new-row mode
};
Result parseNewRow(const QByteArray &page, const Context &ctx, const Calendar &cal);

// Completion of the equity's last row: its cells 5 and 11 are read, cells
// 11, 9, 7 and 8 may be written.
struct Completion {
    bool accepted = false;
    QString postingDate;
    QList<QPair<int, QString>> cells;
};
Completion parseCompletion(const QByteArray &page, const Context &ctx, const Calendar &cal,
                           const QString &rowPrice, const QString &rowDividend);

} // namespace quotes::globe
