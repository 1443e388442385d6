/*
 * Wraps the platform's 1-based text functions, in which 0 means not found, so that page readers
 * can pass on computed positions and unchecked numbers and get empty text or zero back.
 */
#include "quotes/PageText.h"

#include <cmath>

namespace quotes {

QByteArray Sub(const QByteArray &text, qsizetype start, qsizetype length)
{
    // A start of -2 with length 10 loses the three positions before the text and becomes start 1,
    // length 7.
    if (start < 1) {
        length -= 1 - start;
        start = 1;
    }
    if (length <= 0)
        return {};
    return plat::Mid(text, start, length);
}

QByteArray Slice(const QByteArray &text, const QByteArray &a, const QByteArray &b)
{
    const int p = plat::InStrB(text, a);
    if (p == 0)
        return {};
    const int q = plat::InStrB(p, text, b);
    // Covers a missing b (q is 0) as well as a b that begins where a does; both give nothing.
    if (q <= p)
        return {};
    return Sub(text, p, q - p);
}

QByteArray Field(const QByteArray &text, int n)
{
    return plat::NthFieldB(text, ">", n);
}

QByteArray Cut(const QByteArray &text, qsizetype n)
{
    return plat::Left(text, text.size() - n);
}

QByteArray Ungroup(const QByteArray &text)
{
    return plat::ReplaceAllB(text, ",", QByteArray());
}

QByteArray StripSpaces(const QByteArray &text)
{
    return plat::ReplaceAllB(text, " ", QByteArray());
}

QByteArray After(const QByteArray &text, const QByteArray &mark)
{
    const int at = plat::InStrB(text, mark);
    return at == 0 ? QByteArray() : plat::Mid(text, at + mark.size());
}

double Value(const QByteArray &text)
{
    const double v = plat::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

double Value(const QString &text)
{
    const double v = plat::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

QByteArray NumericPrefix(const QByteArray &text)
{
    if (plat::IsNumeric(text, plat::Grouping::Allowed))
        return text;
    // k ends one past the longest accepted prefix: for "12a" it stops at 3, so two bytes are
    // returned. The first failure ends the search, even if a longer prefix would be numeric again.
    qsizetype k = 1;
    while (k <= text.size() && plat::IsNumeric(plat::Left(text, k), plat::Grouping::Allowed))
        ++k;
    return plat::Left(text, k - 1);
}

QString PercentOf(double numerator, double denominator, const QString &mask)
{
    // Operands that are not finite are treated like a zero denominator.
    if (denominator == 0.0 || !std::isfinite(numerator) || !std::isfinite(denominator))
        return plat::Format(0.0, mask);
    return plat::Format(numerator / denominator * 100.0, mask);
}

QString Signed(double value, const QString &mask)
{
    return plat::Format(value, QLatin1Char('-') + mask);
}

QString Latin(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace quotes
