// Reading numbers from texts (Val), writing them through masks (Format) and
// in their plain form (Str). Everything here is independent of the user's
// locale: the program's stored texts always use "." and ",".

#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plat {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of s (after blanks) that spells a number, without a
// leading "+". Empty when s does not start with a number.
std::string numberPrefix(const QByteArray &s, bool *negative)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    *negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        *negative = s[i] == '-';
        ++i;
    }
    const qsizetype start = i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return {};
    qsizetype end = i;
    // An exponent counts only when at least one digit follows it.
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j]))
                ++j;
            end = j;
        }
    }
    return std::string(s.constData() + start, size_t(end - start));
}

// The exponent of a number text, saturated: an exponent of any length
// ("1e99999999999999999999") only has to say "far beyond a double's range",
// so it stops growing once it is that far.
long long exponentOf(const std::string &text, size_t e)
{
    if (e == std::string::npos)
        return 0;
    size_t i = e + 1;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    constexpr long long kFar = 1000000000;
    long long exponent = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        exponent = std::min(exponent * 10 + (text[i] - '0'), kFar);
    return negative ? -exponent : exponent;
}

// A number too large for a double reads as infinity, one too small as 0.
double outOfRange(const std::string &text)
{
    const size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const long long exponent = exponentOf(text, e);
    const size_t point = mantissa.find('.');
    const size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string::npos)
        return 0;
    const long long intDigits = point == std::string::npos ? (long long)mantissa.size()
                                                            : (long long)point;
    const long long order = intDigits - (long long)firstDigit + exponent;
    return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// A finite, non-negative value as decimal digits and the position of the
// decimal point: value = 0.<digits> x 10^pointPos.
struct Decimal {
    std::string digits;
    int pointPos = 0;
};

// How many significant digits a decimal is written with. Shortest: the
// shortest text that reads back as the same double, so 1.005 is the 1.005 it
// was written as, not the 1.00499999999999989 the double holds, and every
// digit of 165283787858.27478 is kept. Fifteen: at most as many as a double
// holds faithfully, which also drops the last digits of a sum's error
// (0.1 + 0.2 is 0.3).
enum class Digits { Shortest, Fifteen };

Decimal toDecimal(double value, Digits digits)
{
    Decimal d;
    if (value == 0) {
        d.digits.assign(1, '0');
        d.pointPos = 1;
        return d;
    }
    char buf[64];
    const auto res = digits == Digits::Shortest
                         ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                         : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (isDigit(text[i]))
            d.digits += text[i];
    }
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

// Integer and fraction digits of a decimal rounded half away from zero to
// `decimals` places. The integer part has no leading zeros ("" for zero).
void splitRounded(const Decimal &d, int decimals, std::string *intPart, std::string *fracPart)
{
    // All digits from the units place to `decimals` places, plus one more.
    std::string all;
    const int count = std::max(d.pointPos, 0) + decimals + 1;
    for (int k = 0; k < count; ++k) {
        const int index = (d.pointPos > 0 ? 0 : d.pointPos) + k; // into d.digits
        all += index >= 0 && index < int(d.digits.size()) ? d.digits[size_t(index)] : '0';
    }
    const bool roundUp = all.back() >= '5';
    all.pop_back();
    if (roundUp) {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9')
            all[size_t(i--)] = '0';
        if (i >= 0)
            ++all[size_t(i)];
        else
            all.insert(all.begin(), '1');
    }
    const size_t intEnd = all.size() - size_t(decimals);
    *intPart = all.substr(0, intEnd);
    *fracPart = all.substr(intEnd);
    const size_t firstNonZero = intPart->find_first_not_of('0');
    intPart->erase(0, firstNonZero == std::string::npos ? intPart->size() : firstNonZero);
}

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

// What a mask asks for, read once before the value is written.
struct MaskLayout {
    qsizetype point = -1;         // index of the decimal point, -1 when none
    qsizetype intEnd = 0;         // end of the integer part of the mask
    qsizetype firstPlaceholder = -1;
    int decimals = 0;
    int minDigits = 0;            // integer digits from the first "0" on
    bool grouping = false;
    bool percent = false;
};

MaskLayout readMask(const QString &mask)
{
    MaskLayout m;
    m.point = mask.indexOf(u'.');
    m.intEnd = m.point < 0 ? mask.size() : m.point;
    m.percent = mask.contains(u'%');
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (i >= m.intEnd) {
            m.decimals += i > m.point && isPlaceholder(c);
            continue;
        }
        m.grouping = m.grouping || c == u',';
        if (isPlaceholder(c) && m.firstPlaceholder < 0)
            m.firstPlaceholder = i;
        if (c == u'0' || (m.minDigits > 0 && c == u'#'))
            ++m.minDigits;
    }
    return m;
}

// The integer part is filled from the right, so digits beyond the mask's
// places go to its leftmost "#" or "0", and a "," stands only between two
// digits.
QString integerPart(const QString &mask, const MaskLayout &m, const std::string &digits,
                    bool negative)
{
    QString head;
    qsizetype remaining = qsizetype(digits.size());
    int written = 0;
    auto emitDigit = [&] {
        if (m.grouping && written > 0 && written % 3 == 0)
            head.prepend(u',');
        head.prepend(QChar(digits[size_t(--remaining)]));
        ++written;
    };
    for (qsizetype i = m.intEnd - 1; i >= 0; --i) {
        const QChar c = mask.at(i);
        if (isPlaceholder(c)) {
            do {
                if (remaining > 0)
                    emitDigit();
            } while (i == m.firstPlaceholder && remaining > 0);
        } else if (c == u'-') {
            if (negative)
                head.prepend(u'-');
        } else if (c != u',') {
            head.prepend(c);
        }
    }
    // A mask without integer places (".00") still shows the integer digits.
    if (m.firstPlaceholder < 0 && remaining > 0)
        head += QString::fromLatin1(digits.c_str());
    return head;
}

// A "#" at the end of the fraction drops a trailing zero; a "0" keeps it.
QString fractionPart(const QString &mask, const MaskLayout &m, const std::string &digits,
                     bool negative)
{
    if (m.point < 0)
        return QString();
    size_t keep = digits.size();
    int slot = m.decimals;
    for (qsizetype i = mask.size() - 1; i > m.point && keep > 0; --i) {
        if (!isPlaceholder(mask.at(i)))
            continue;
        --slot;
        if (mask.at(i) == u'0' || digits[size_t(slot)] != '0')
            break;
        keep = size_t(slot);
    }
    QString tail(u'.');
    size_t next = 0;
    for (qsizetype i = m.point + 1; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (isPlaceholder(c)) {
            if (next < keep)
                tail += QChar(digits[next]);
            ++next;
        } else if (c == u'-') {
            if (negative)
                tail += u'-';
        } else if (c != u',') {
            tail += c;
        }
    }
    return tail;
}

} // namespace

double Val(const QByteArray &s)
{
    bool negative = false;
    const std::string text = numberPrefix(s, &negative);
    if (text.empty())
        return 0;
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = outOfRange(text);
    return negative ? -value : value;
}

// Only ASCII can belong to a number, so anything else simply ends it.
double Val(const QString &s) { return Val(s.toLatin1()); }

std::optional<int> ToInt32Checked(double value)
{
    if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return std::nullopt;
    return static_cast<int>(value); // truncates toward zero
}

bool IsNumeric(const QByteArray &text, Grouping grouping)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digit = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digit = true;
        } else if (c == ',' && grouping == Grouping::Allowed && !point && digit) {
            // A thousands comma stands between digits of the whole part.
            if (i + 1 >= n || !isDigit(text[i + 1]))
                return false;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Only ASCII can belong to a number: anything else makes the text not one.
bool IsNumeric(const QString &text, Grouping grouping)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return IsNumeric(text.toLatin1(), grouping);
}

int ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value); // truncates toward zero
}

QString Format(double value, const QString &mask)
{
    const MaskLayout m = readMask(mask);
    // A value beyond a double's range, also once "%" has scaled it, is 0.
    if (!std::isfinite(m.percent ? value * 100 : value))
        value = 0;
    // The value is rounded once, from its shortest text: cutting it to
    // fewer digits first would round it twice.
    Decimal d = toDecimal(std::fabs(value), Digits::Shortest);
    // "%" shows the value as a percentage: 0.0345 with "###.00%" is 3.45%.
    // The digits are scaled, not the double, whose product can fall just
    // short of a half (0.285 * 100 is 28.499999999999996).
    if (m.percent)
        d.pointPos += 2;
    std::string intDigits, fracDigits;
    splitRounded(d, m.decimals, &intDigits, &fracDigits);
    // A value that rounds to zero has no sign: -0.004 with "#.00" is ".00".
    const bool negative = value < 0 && (!intDigits.empty() ||
                                        fracDigits.find_first_not_of('0') != std::string::npos);
    if (int(intDigits.size()) < m.minDigits)
        intDigits.insert(0, size_t(m.minDigits) - intDigits.size(), '0');
    return integerPart(mask, m, intDigits, negative) +
           fractionPart(mask, m, fracDigits, negative);
}

// Plain decimal notation, never an exponent, with at most 15 significant
// digits so that sums such as 0.1 + 0.2 read as 0.3.
QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = toDecimal(std::fabs(value), Digits::Fifteen);
    std::string intDigits, fracDigits;
    const int decimals = std::max(0, int(d.digits.size()) - d.pointPos);
    splitRounded(d, decimals, &intDigits, &fracDigits);
    const size_t lastNonZero = fracDigits.find_last_not_of('0');
    fracDigits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    if (intDigits.empty())
        intDigits.assign(1, '0');
    if (intDigits == "0" && fracDigits.empty())
        return QStringLiteral("0");
    std::string out = (value < 0 ? "-" : "") + intDigits;
    if (!fracDigits.empty())
        out += "." + fracDigits;
    return QString::fromLatin1(out.c_str());
}

} // namespace plat
