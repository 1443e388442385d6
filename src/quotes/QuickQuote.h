#pragma once
// The quick quote's readers that are functions of their inputs: the
// investor-information stock page of one equity, the quote CSV answer, the
// yield of the equity-list row selected when the answer arrives, and the
// time forms of both.

#include "platform/system/Date.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quotes::quick {

inline const QString kNothingFound = QStringLiteral("Nothing found...");
inline const QString kDelayed = QStringLiteral("delayed @ source");

// The equity-list row selected when the answer arrives (none: no yield).
struct SelectedRow {
    QString text; // cell 0: "....."-separated, the dividend fifth
    QString cost; // cell 2: the cost with its currency mark, or empty
};

// The yield of the row's dividend at the price of quick-quote entry 0
// ("###.00%"), with the yield on cost in brackets when the row has a cost;
// "No Dividend" when the dividend or the price reads 0. The currency mark
// stands first on both texts, or last (London, markAtEnd).
QString yieldText(const SelectedRow &row, const QString &entry0, bool markAtEnd);

// The stock page of the investor-information service ---------------------
struct StockContext {
    QString requestSymbol; // "=ABC-T"
    std::optional<SelectedRow> row;
    QString zone;            // daylightTime 0
    QStringList monthNames;  // January .. December
    plat::Date now;
    std::function<QString(const QString &, int, int)> formatCurrency;
};
struct StockResult {
    QStringList values{QString(), QString(), QString(), QString(), QString(), QString()};
    std::optional<QString> cv1value; // none: left as it was
    // Not found: the wheel and hint hide and the caption becomes this.
    std::optional<QString> notFoundCaption;
};
// `raw` is the page as received (blanks kept), `stripped` the same without
// its blanks.
StockResult readStockPage(const QByteArray &raw, const QByteArray &stripped, const StockContext &ctx);

// The page's time text without blanks ("16:05:00EDTOct122007": the clock
// first, the month at 12 to 14, the day at 15 and 16, the year last) as
// "12/10/07 4:05pm EDT", or "Date/Time Error" when the clock has no
// minutes or reads 0:00.
QString stockTimeLine(const QByteArray &timeText, const QString &zone, const QStringList &monthNames,
                      const plat::Date &now);

// The quote CSV answer --------------------------------------------------
struct CsvFields {
    QString symbol, last, date, time, change, high, low, volume;
};
// None when the answer's first line is empty, names no data for the symbol
// ("N/A,N/A,N/A,N/A,N/A") or a failed service. The fields of the last line
// before an empty one; market 7 keeps its quotes and swaps date and time.
std::optional<CsvFields> readCsv(const QByteArray &answer, int market);

// Currency code by market: " CAD", " USD", " AUD", " GBX".
QString csvCurrencyCode(int market);
struct CsvValues {
    QString entry0, entry1, entry4;
    std::optional<QString> cv1value;
    bool found = false; // a last trade that is a number above 0
};
CsvValues csvValues(const CsvFields &f, int market,
                    const std::function<QString(const QString &, int, int)> &formatCurrency);
// The bare symbol the caption shows.
QString csvCaption(const CsvFields &f, const QString &symbol, int market);
// Sets the working time's hour and minute from the CSV time ("4:05pm");
// a time without "am" or "pm" sets the minute only.
void applyCsvTime(plat::Date &working, const QString &time);
// "3/7/2007" -> "07/03/07"; the working time -> the same form.
QString csvDateText(const QString &date);
QString dateText(const plat::Date &d);

} // namespace quotes::quick
