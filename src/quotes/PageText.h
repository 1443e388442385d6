#pragma once
// Text operations of the quote-page readers. Pages are bytes; positions are
// 1-based byte positions and 0 means "not found". Whatever start or length a
// page decides, these never fail: a range outside the text is clamped and an
// empty text comes back when nothing is left.

#include <QByteArray>
#include <QString>

namespace quotes {

// Byte-exact, case-sensitive search from start (below 1: from the beginning).
int Find(const QByteArray &text, const QByteArray &marker, int start = 1);
bool Has(const QByteArray &text, const QByteArray &marker);

// length bytes from the 1-based position start, clamped to the text.
QByteArray Sub(const QByteArray &text, qsizetype start, qsizetype length);

// From the first a up to, not including, the first b found from a on; empty
// when either is missing.
QByteArray Slice(const QByteArray &text, const QByteArray &a, const QByteArray &b);

// Field n (from 1) of the text split at sep; empty pieces count, a piece
// beyond the last is empty.
QByteArray Field(const QByteArray &text, int n, const QByteArray &sep = QByteArrayLiteral(">"));

// The text without its last n bytes (empty when it has n or fewer).
QByteArray Cut(const QByteArray &text, qsizetype n);
// Every "," removed.
QByteArray Ungroup(const QByteArray &text);
// Every space (code 32) removed; tabs and line ends stay.
QByteArray StripSpaces(const QByteArray &text);
// The text up to, not including, the first occurrence of mark (all of it
// when mark is absent).
QByteArray Before(const QByteArray &text, const QByteArray &mark);
// The text after the first occurrence of mark (empty when absent).
QByteArray After(const QByteArray &text, const QByteArray &mark);

// The value of a text: its leading number, 0 when there is none.
double Value(const QByteArray &text);
double Value(const QString &text);

// The whole text reads as one decimal number: an optional sign, digits
// among which thousands commas may stand, at most one decimal point. The
// empty text is not numeric.
bool IsNumeric(const QByteArray &text);
bool IsNumeric(const QString &text);

// The leading part of a text that stays numeric as it grows one byte at a
// time (so a text that does not start with a digit gives nothing); a text
// that is numeric as a whole is its own prefix.
QByteArray NumericPrefix(const QByteArray &text);

// numerator / denominator * 100 in the mask; a zero denominator gives the
// mask's zero, never "inf" or "nan".
QString PercentOf(double numerator, double denominator, const QString &mask);

QString Latin(const QByteArray &bytes);

} // namespace quotes
