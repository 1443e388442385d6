#pragma once
// What the archive window's restore asks of the main database and writes to
// it, apart from the window: the symbol check against the portfolio and the
// copy of one archived equity, each copy one main transaction.

#include <QString>
#include <optional>

class MyADB;
namespace plat::db {
class Cursor;
}

namespace archiverestore {

// A description is the symbol, " - " and the company name. The symbol is
// what stands before the first blank (all of it without a blank); the name
// starts at the third character after that blank (empty without a blank).
QString symbolOf(const QString &description);
QString nameOf(const QString &description);

// An equity of the portfolio that carries an archived equity's symbol.
struct SymbolMatch {
    QString id;
    QString name;
};

// The first equity, in row order, whose symbol equals `symbol` without
// regard to case and whose PerfDB ends with `market`. The select narrows by
// a LIKE on the description's start (its wildcards escaped); the exact test
// is made here.
std::optional<SymbolMatch> findSymbolOnMarket(const QString &symbol, const QString &market);

// PerfA as the portfolio stores it: a text that does not begin with a
// lower-case sector letter gets the "no sector" letter "z" in front, its
// middle cut so that it fits 16 characters and still ends with the market
// digit; an empty one becomes "z".
QString restoredPerf(const QString &perfA);

// One archived month of a month row; month 0 when the row's name is no
// month's.
struct OneMonth {
    int month = 0;
    int year = 0;
};

// Copies the archived equity (the first record of `archived`, an aEquity
// cursor) into the portfolio under `targetId`, as one transaction of the
// main database: its Equity row when the portfolio has none under that id
// (an existing row keeps every field), then its months, each added or
// replacing the stored month's two day strings. Without `only` every
// archived month of the equity goes, with it that one month (none for month
// 0). An error of the engine leaves nothing of the copy and is thrown on.
void restoreEquity(MyADB &archive, plat::db::Cursor &archived, const QString &targetId,
                   const std::optional<OneMonth> &only = std::nullopt);

} // namespace archiverestore
