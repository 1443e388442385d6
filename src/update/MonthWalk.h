#pragma once
// The one walk that stores a run of day entries (newest first) into the
// monthly price records: the entries are taken month by month, a month
// without a row starts from the empty frame, and each day is written with
// the one-day edit. The saving of a parsed history page and the merge of the
// downloaded CSV both go through it.

#include <QString>
#include <vector>

namespace update {

// One day of the price-history lines: row 0, 1 and 2 of a column.
struct DayEntry {
    QString date;   // MM DD YYYY
    QString values; // close "*" volume, or kNothing
    QString range;  // low "*" high
};

// The values of an entry whose day has none: the day is emptied in both
// strings. Compared without regard to case.
inline const QString kNothing = QStringLiteral("nothing");

// The years the monthly records are kept for. A date outside them is a
// misread one (a page's garbled or shortened year), never a month to store.
bool RecordYear(int year);

// Month, day and year of an entry's date (by position); false when the
// text names no month 1 to 12, day 1 to 31 and year of the records.
bool EntryDate(const QString &date, int &month, int &day, int &year);

// Stores the entries for the equity: the days of one month and year go into
// that month's one row, each month written once, newest month first. All
// months are one transaction: a database error leaves every month as it was
// and passes on to the caller.
// An entry whose date EntryDate refuses is left out.
void StoreDays(const QString &equityID, const std::vector<DayEntry> &entries);

} // namespace update
