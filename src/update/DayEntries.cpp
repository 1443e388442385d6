/*
 * Cuts a packed day string into per-day views in one pass and reads its closing tag; the views
 * point into the caller's text, which must outlive them.
 */
#include "update/DayEntries.h"

#include <algorithm>

namespace update {

DayEntries ReadDays(QStringView text, int count)
{
    DayEntries days;
    // A negative count counts as 0, leaving just the unused index 0.
    const size_t n = size_t(std::max(count, 0)) + 1;
    days.content.assign(n, QStringView());
    days.found.assign(n, false);
    qsizetype slash = text.indexOf(QLatin1Char('/'));
    while (slash >= 0) {
        const qsizetype next = text.indexOf(QLatin1Char('/'), slash + 1);
        // A segment after the last "/" has no closing "/": no entry.
        if (next >= 0 && next - slash >= 3) {
            const QChar a = text[slash + 1], b = text[slash + 2];
            if (a.isDigit() && b.isDigit()) {
                const int d = a.digitValue() * 10 + b.digitValue();
                // The range test also keeps the index inside both vectors; of repeated tags the
                // first wins.
                if (d >= 1 && d <= count && !days.found[size_t(d)]) {
                    days.found[size_t(d)] = true;
                    days.content[size_t(d)] = text.mid(slash + 3, next - slash - 3);
                }
            }
        }
        // The closing "/" also opens the next entry: in "/01a/02/" the one at index 4 ends day 1
        // with "a" and starts day 2, found but empty.
        slash = next;
    }
    return days;
}

int LastTag(QStringView text)
{
    const qsizetype end = text.lastIndexOf(QLatin1Char('/'));
    // Covers a text without "/" too, where end is -1.
    if (end < 2)
        return 0;
    const QChar a = text[end - 2], b = text[end - 1];
    if (!a.isDigit() || !b.isDigit())
        return 0;
    return a.digitValue() * 10 + b.digitValue();
}

} // namespace update
