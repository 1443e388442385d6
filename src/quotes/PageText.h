#pragma once
// What the quote-page readers need beyond the platform's text functions
// (platform/text/Text.h, whose byte forms they search pages with: InStrB,
// NthFieldB, IsNumeric with grouping). Pages are bytes; positions are
// 1-based byte positions. Whatever start or length a page decides, these
// never fail: a range outside the text is clamped and an empty text comes
// back when nothing is left.

#include "platform/text/Text.h"

#include <QByteArray>
#include <QString>

namespace quotes {

// length bytes from the 1-based position start. Positions computed from
// missing markers can fall before the page or give lengths below 1: a start
// before 1 shortens the piece by as much, and a length below 1 gives
// nothing (where the platform's Mid would read to the end).
QByteArray Sub(const QByteArray &text, qsizetype start, qsizetype length);

// From the first a up to, not including, the first b found from a on; empty
// when either is missing.
QByteArray Slice(const QByteArray &text, const QByteArray &a, const QByteArray &b);

// Field n (from 1) of the text split at ">": the pieces between tags that
// hold a page's values. Empty pieces count, a piece beyond the last is empty.
QByteArray Field(const QByteArray &text, int n);

// The text without its last n bytes, the closing tag after a value (empty
// when it has n or fewer).
QByteArray Cut(const QByteArray &text, qsizetype n);
// Every "," removed: pages group thousands, and a value stops at ",".
QByteArray Ungroup(const QByteArray &text);
// Every space (code 32) removed, as most pages are searched; tabs and line
// ends stay.
QByteArray StripSpaces(const QByteArray &text);
// The text after the first occurrence of mark (empty when absent).
QByteArray After(const QByteArray &text, const QByteArray &mark);

// The value of a page's text: its leading number, 0 when there is none or
// when it is too large for a double, so no cell ever shows "inf".
double Value(const QByteArray &text);
double Value(const QString &text);

// The leading part of a text that stays numeric (grouping allowed) as it
// grows one byte at a time (so a text that does not start with a digit
// gives nothing); a text that is numeric as a whole is its own prefix.
QByteArray NumericPrefix(const QByteArray &text);

// numerator / denominator * 100 in the mask; a zero denominator gives the
// mask's zero, never "inf" or "nan".
QString PercentOf(double numerator, double denominator, const QString &mask);

// A value whose fall must show under a mask written without "-": the minus
// goes in front (a value that rounds to zero has none).
QString Signed(double value, const QString &mask);

QString Latin(const QByteArray &bytes);

} // namespace quotes
