#pragma once
// Currency signs, amount texts, and the quote service's form of symbols of
// the Toronto exchanges.

#include <QString>

namespace globalStuff {

// Market argument of FormatCurrency for an amount in pounds.
inline constexpr int kPoundAmount = 99;

// Reads the three signs of "BKcurrency.plist" (a resource of the program)
// into curSymbol: the dollar sign, the pound sign and the London price mark.
// An unreadable list throws plat::Exception.
void LoadCurrency();

// The amount with its sign: the dollar sign before markets below 7, the pound
// sign before kPoundAmount, the London mark after anything else. Precision
// -1 always shows cents, 0 drops them above 999.99, 1 shows four decimals
// (exchange rates; London prices keep two). Commas in the text are ignored
// and a text that is not a number counts as 0.
QString FormatCurrency(const QString &number, int market, int precision);

// The amount a figure shows: its text without the currency sign (in front,
// or behind for London) and without thousands separators, so "$1,250.00"
// and "12.50p" compare as 1250 and 12.5.
double AmountOf(QString text);

// The symbol as the quote service writes it: ".TO" for market 0, ".V" for
// market 1, with the share class joined by "-"; empty for other markets.
// Empties eqGlobe.
QString getCanadaEq(const QString &symbol, int market);

} // namespace globalStuff
