#include "quotes/PageText.h"

#include "platform/text/Text.h"

#include <cmath>

namespace quotes {

int Find(const QByteArray &text, const QByteArray &marker, int start)
{
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    return plat::InStrB(start, text, marker);
}

bool Has(const QByteArray &text, const QByteArray &marker)
{
    return Find(text, marker) > 0;
}

QByteArray Sub(const QByteArray &text, qsizetype start, qsizetype length)
{
    if (start < 1) {
        length -= 1 - start;
        start = 1;
    }
    if (length <= 0 || start > text.size())
        return {};
    return text.mid(start - 1, length);
}

QByteArray Slice(const QByteArray &text, const QByteArray &a, const QByteArray &b)
{
    const int p = Find(text, a);
    if (p == 0)
        return {};
    const int q = Find(text, b, p);
    if (q <= p)
        return {};
    return Sub(text, p, q - p);
}

QByteArray Field(const QByteArray &text, int n, const QByteArray &sep)
{
    if (n < 1 || sep.isEmpty())
        return {};
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = text.indexOf(sep, from);
        if (at < 0)
            return {};
        from = at + sep.size();
    }
    const qsizetype end = text.indexOf(sep, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

QByteArray Cut(const QByteArray &text, qsizetype n)
{
    if (text.size() <= n)
        return {};
    return text.left(text.size() - n);
}

QByteArray Ungroup(const QByteArray &text)
{
    QByteArray out = text;
    out.replace(',', QByteArray());
    return out;
}

QByteArray StripSpaces(const QByteArray &text)
{
    QByteArray out = text;
    out.replace(' ', QByteArray());
    return out;
}

QByteArray Before(const QByteArray &text, const QByteArray &mark)
{
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.left(at);
}

QByteArray After(const QByteArray &text, const QByteArray &mark)
{
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? QByteArray() : text.mid(at + mark.size());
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

bool IsNumeric(const QByteArray &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digit = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == ',' && !point && digit) {
            // a thousands comma stands between digits of the whole part
            if (i + 1 >= n || text[i + 1] < '0' || text[i + 1] > '9')
                return false;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool IsNumeric(const QString &text)
{
    return IsNumeric(text.toLatin1());
}

QByteArray NumericPrefix(const QByteArray &text)
{
    if (IsNumeric(text))
        return text;
    qsizetype k = 1;
    while (k <= text.size() && IsNumeric(text.left(k)))
        ++k;
    return text.left(k - 1);
}

QString PercentOf(double numerator, double denominator, const QString &mask)
{
    if (denominator == 0.0 || !std::isfinite(numerator) || !std::isfinite(denominator))
        return plat::Format(0.0, mask);
    const double r = numerator / denominator * 100.0;
    return plat::Format(std::isfinite(r) ? r : 0.0, mask);
}

QString Latin(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace quotes
