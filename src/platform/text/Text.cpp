// Searching, slicing, splitting, trimming and replacing. Number reading,
// masks and Str() live in Number.cpp.

#include "platform/text/Text.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace plat {

namespace {

// Converts a 1-based start into a 0-based index; starts before the text
// count from its beginning. Returns -1 when the start lies past the end.
qsizetype startIndex(int start, qsizetype length)
{
    // Starts of 1, 0 and below all give index 0.
    const qsizetype index = start < 1 ? 0 : qsizetype(start) - 1;
    // An index equal to the length is allowed: start 4 in "abc" gives 3, where a search finds
    // nothing but is still valid.
    return index > length ? -1 : index;
}

// An empty search text is never "found": a caller that advances past each
// hit by the length of the search text would otherwise loop forever.
template <typename Text, typename Finder>
int search(int start, const Text &source, const Text &find, Finder indexOf)
{
    if (find.isEmpty())
        return 0;
    const qsizetype from = startIndex(start, source.size());
    if (from < 0)
        return 0;
    // The finder gets and returns 0-based indexes, with -1 for absent. Adding one makes a hit at
    // index 0 position 1, which leaves 0 free to mean "not found".
    const qsizetype at = indexOf(from);
    return at < 0 ? 0 : int(at + 1);
}

template <typename Text>
Text leftOf(const Text &s, qsizetype count)
{
    // A count of zero or less has to be caught here, because Qt's left() returns the whole text
    // for a negative count.
    return count <= 0 ? Text() : s.left(std::min(count, s.size()));
}

template <typename Text>
Text rightOf(const Text &s, qsizetype count)
{
    return count <= 0 ? Text() : s.right(std::min(count, s.size()));
}

// A negative length means "to the end", like the omitted length.
template <typename Text>
Text midOf(const Text &s, qsizetype start, qsizetype length)
{
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= s.size() || length == 0)
        return Text();
    // The length is clamped to what is left instead of adding it to the start, so a huge length
    // cannot overflow. Start 5 with length 10 in "abcdef" has a rest of 2 and gives "ef".
    const qsizetype rest = s.size() - from;
    return s.mid(from, length < 0 ? rest : std::min(length, rest));
}

// Splits at every occurrence of the separator, found by the given search
// (1-based, 0 when absent).
template <typename Text, typename Finder>
QList<Text> fields(const Text &s, const Text &separator, Finder find)
{
    QList<Text> out;
    // Without a separator the whole text is one field. The search would report an empty separator
    // as absent and end the same way.
    if (separator.isEmpty()) {
        out.append(s);
        return out;
    }
    // from is the 1-based start of the current field and at the position of the next separator.
    // "a,b," has hits at 2 and 4, which gives "a", "b" and, from position 5 just past the end, a
    // last empty field: always one field more than there are separators.
    int from = 1;
    for (;;) {
        const int at = find(from, s, separator);
        if (at == 0) {
            out.append(midOf(s, from, -1));
            return out;
        }
        // Two adjacent separators make this length 0, which midOf returns as an empty field. It
        // can't turn negative, which would mean "to the end", since a hit never lies before from.
        out.append(midOf(s, from, at - from));
        // Continuing behind the whole separator keeps hits from overlapping: "aaa" split at "aa"
        // gives "" and "a".
        from = at + int(separator.size());
    }
}

QByteArray lowerAscii(const QByteArray &s)
{
    // Only A to Z change and the length stays the same, so a position found in the lowered copy is
    // also valid in the original. Bytes of other encodings' letters pass through untouched.
    QByteArray out = s;
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isByteBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

int InStr(const QString &source, const QString &find) { return InStr(1, source, find); }
int InStr(int start, const QString &source, const QString &find)
{
    return search(start, source, find,
                  [&](qsizetype from) { return source.indexOf(find, from, Qt::CaseInsensitive); });
}
int InStr(const QByteArray &source, const QByteArray &find) { return InStr(1, source, find); }
int InStr(int start, const QByteArray &source, const QByteArray &find)
{
    const QByteArray lowSource = lowerAscii(source);
    const QByteArray lowFind = lowerAscii(find);
    // The original source serves only for the empty check and the bounds; the matching is done on
    // the lowered copies, which have the same sizes.
    return search(start, source, find,
                  [&](qsizetype from) { return lowSource.indexOf(lowFind, from); });
}

int InStrB(const QString &source, const QString &find) { return InStrB(1, source, find); }
int InStrB(int start, const QString &source, const QString &find)
{
    return search(start, source, find,
                  [&](qsizetype from) { return source.indexOf(find, from, Qt::CaseSensitive); });
}
int InStrB(const QByteArray &source, const QByteArray &find) { return InStrB(1, source, find); }
int InStrB(int start, const QByteArray &source, const QByteArray &find)
{
    return search(start, source, find, [&](qsizetype from) { return source.indexOf(find, from); });
}

QString Left(const QString &s, qsizetype count) { return leftOf(s, count); }
QString Right(const QString &s, qsizetype count) { return rightOf(s, count); }
QString Mid(const QString &s, qsizetype start, qsizetype length) { return midOf(s, start, length); }
QByteArray Left(const QByteArray &s, qsizetype count) { return leftOf(s, count); }
QByteArray Right(const QByteArray &s, qsizetype count) { return rightOf(s, count); }
QByteArray Mid(const QByteArray &s, qsizetype start, qsizetype length)
{
    return midOf(s, start, length);
}

// An empty text holds one (empty) field, so CountFields("") is 1 and
// NthField("", sep, 1) is "".
QString NthField(const QString &s, const QString &separator, int index)
{
    // InStr is overloaded, so its bare name can't be passed as a template argument; the lambda
    // picks the overload. Each call splits the whole text again, so a loop over all fields of a
    // long text costs quadratic time.
    const QStringList parts = fields(s, separator, [](int a, const QString &b, const QString &c) {
        return InStr(a, b, c);
    });
    return index < 1 || index > parts.size() ? QString() : parts.at(index - 1);
}

int CountFields(const QString &s, const QString &separator)
{
    return int(fields(s, separator, [](int a, const QString &b, const QString &c) {
                   return InStr(a, b, c);
               }).size());
}

QByteArray NthField(const QByteArray &s, const QByteArray &separator, int index)
{
    const QList<QByteArray> parts =
        fields(s, separator, [](int a, const QByteArray &b, const QByteArray &c) {
            return InStr(a, b, c);
        });
    return index < 1 || index > parts.size() ? QByteArray() : parts.at(index - 1);
}

int CountFields(const QByteArray &s, const QByteArray &separator)
{
    return int(fields(s, separator, [](int a, const QByteArray &b, const QByteArray &c) {
                   return InStr(a, b, c);
               }).size());
}

QByteArray NthFieldB(const QByteArray &s, const QByteArray &separator, int index)
{
    const QList<QByteArray> parts =
        fields(s, separator, [](int a, const QByteArray &b, const QByteArray &c) {
            return InStrB(a, b, c);
        });
    return index < 1 || index > parts.size() ? QByteArray() : parts.at(index - 1);
}

// Case decides the count here: "1x2X3" with the separator "x" has two fields, while CountFields
// finds three.
int CountFieldsB(const QByteArray &s, const QByteArray &separator)
{
    return int(fields(s, separator, [](int a, const QByteArray &b, const QByteArray &c) {
                   return InStrB(a, b, c);
               }).size());
}

QString LTrim(const QString &s)
{
    // Only spaces and tabs go; a line break at the edge stays and stops the trimming.
    qsizetype from = 0;
    while (from < s.size() && isBlank(s.at(from)))
        ++from;
    return s.mid(from);
}

QString RTrim(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && isBlank(s.at(end - 1)))
        --end;
    return s.left(end);
}

QString Trim(const QString &s) { return LTrim(RTrim(s)); }

// Web pages end their lines with CR LF, so the byte form also drops those.
QByteArray Trim(const QByteArray &s)
{
    qsizetype from = 0, end = s.size();
    while (from < end && isByteBlank(s.at(from)))
        ++from;
    // Stopping at from keeps the length from going negative when the text is all blanks; the
    // result is then empty.
    while (end > from && isByteBlank(s.at(end - 1)))
        --end;
    return s.mid(from, end - from);
}

QString ReplaceAll(const QString &s, const QString &find, const QString &with)
{
    // Qt's replace() would insert the new text around every character if the search text were
    // empty.
    if (find.isEmpty())
        return s;
    return QString(s).replace(find, with, Qt::CaseInsensitive);
}

QString ReplaceAllB(const QString &s, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return s;
    return QString(s).replace(find, with, Qt::CaseSensitive);
}

QByteArray ReplaceAllB(const QByteArray &s, const QByteArray &find, const QByteArray &with)
{
    if (find.isEmpty())
        return s;
    return QByteArray(s).replace(find, with);
}

QString CrToLf(const QString &s)
{
    QString out = s;
    // Pairs must go first: if single CRs were replaced before them, "a\r\nb" would become two line
    // feeds instead of one.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// Text pasted from elsewhere may carry CR LF pairs; they become one CR.
QString LfToCr(const QString &s)
{
    QString out = s;
    // The same order as in CrToLf matters here, or a pair would end up as two CRs.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    out.replace(u'\n', u'\r');
    return out;
}

} // namespace plat
