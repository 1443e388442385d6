#pragma once
// The index pages of the batch update's closing step: the composite index
// table (S&P/TSX, AMEX, NASDAQ rows), the Dow Jones summary page and the
// S&P/ASX 200 and FTSE 100 summary pages.

#include "quotes/ParsedRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quotes::index {

inline constexpr int kIndexRowCells = 9;
// A row's cells before a reader fills them: all empty.
inline QStringList emptyRowCells()
{
    return QStringList(kIndexRowCells);
}
// Marker of a centred table cell on the space-free composite page.
inline constexpr char kCentredCell[] = "<TDALIGN=\"CENTER\">";

// The cells of one composite-table row from position spot (the first
// character of the row's value cell): 0 signed change, 1 52-week high,
// 2 day's high, 3 52-week low, 4 day's low, 5 volume, 6 per-cent change,
// 7 time or day of the month, 8 unused.
QStringList readCompositeRow(const QByteArray &page, int spot);

// The composite index a symbol names (its row on the table, the market of
// its holiday calendar, the currency text of its row); none for another
// symbol.
struct CompositeIndex {
    QByteArray rowName;
    int market = 3;
    QString code;
};
std::optional<CompositeIndex> compositeIndexFor(const QString &symbol);
// The table's As-of stamp ("Oct 5, 2007"), and the position of the "</TD>"
// that closes its cell.
QString asOfStamp(const QByteArray &page, int *cellEnd);
// The stamp as "05Oct2007".
QString asOfDate(const QString &stamp);
// The index's value cell after position from: its position (0 when the row
// is missing) and its text without grouping.
QByteArray valueCell(const QByteArray &page, const CompositeIndex &index, int from, int *cell);
// The row's time cell as a time ("2:20pm"); a day of the month instead of a
// time means the close of the trading day before the As-of day, which
// steps `working` back (or the morning of the As-of day itself).
QString compositeRowTime(const QString &cell, const QString &asOf, plat::Date &working, int market,
                         const Calendar &cal);

struct CompositeContext {
    QString symbol;       // "Nasdaq COMP-I", "S&&P/TSX TSX-I", "Amex XAX-I"
    QString displayName;
    QString currencyPrefix;
    QString zone;
    int currentYear = 0;
    plat::Date now;
};

struct CompositeResult {
    QString postingDate;           // replaced on every page, error or not
    ParsedRow row;                 // the index row or the index error row
    bool error = true;
    int setspot = 0;               // 0 when the row was not read
    std::optional<QStringList> otherData; // the row's cells when read
};
CompositeResult parseComposite(const QByteArray &page, const CompositeContext &ctx, const Calendar &cal);

struct DjiaContext {
    QString symbol; // "DJIA DJIA-I"
    QString displayName;
    QString currencyPrefix;
    QString zone;
};
struct DjiaResult {
    std::optional<QByteArray> cut;         // the page from the title to the time mark
    std::optional<QString> postingDate;    // set once the date was read
    ParsedRow row;
    bool error = true;
    QStringList otherData;
};
// The Dow Jones summary window: from the title up to and including the
// first "PM" after it, else the first "AM"; empty without either. None
// without the title.
std::optional<QByteArray> djiaWindow(const QByteArray &page);
// Item n of the window (split at "<li class"), trimmed, and the number an
// item holds (its field 5 without the closing tag).
QByteArray djiaItem(const QByteArray &window, int n);
QByteArray djiaItemValue(const QByteArray &item);
// The date line's key "12Jan07" (a one-digit day padded) and the time text
// "4:02pm EST" of the window.
QString djiaDateKey(const QByteArray &dateLine);
QString djiaTimeText(const QByteArray &window, const QByteArray &dateLine, const QString &zone);
// The page as received, blanks kept.
DjiaResult parseDjia(const QByteArray &page, const DjiaContext &ctx, const Calendar &cal);

// S&P/ASX 200 and FTSE 100.
bool isAsxName(const QString &displayName);
struct AsxFtseValues {
    QByteArray segment;
    QString value; // ungrouped
};
// None when the page has no index value.
std::optional<AsxFtseValues> asxFtseValues(const QByteArray &strippedPage);

struct AsxFtseContext {
    QString displayName;
    QString currencyPrefix; // curSymbol 0 (ASX) or 1 (FTSE)
    QString zone;           // daylightTime 1 (ASX) or 2 (FTSE)
};
ParsedRow asxFtseErrorRow(const QString &displayName);
// The row for the trade moment the lookup gave; postingDate is the new
// posting date.
ParsedRow asxFtseRow(const AsxFtseValues &values, const plat::Date &trade, const AsxFtseContext &ctx,
                     const Calendar &cal, QString *postingDate);

} // namespace quotes::index
