#pragma once
// The rows of the archive window's list (archLB) and how they are read
// back. Two kinds of row:
//  - an equity row: "DESCRIPT  (created: Www, Mmm d, yyyy)........", the
//    equity id in cell 2 and its market digit in cell 3; a folder that
//    opens into its months;
//  - a month row: seven blanks, the month's full name, two blanks and the
//    year, the same equity id in cell 2.
// A row is a month row exactly when its text ends in a digit; an equity
// row's text always ends in "." whatever its description. A month's name is
// the text less its last five characters, trimmed; its year the last four.
// Every writer and reader of the list's rows goes through these routines.

#include "store/ArchiveCells.h"

#include <QString>

namespace plat {
class Date;
class Listbox;
} // namespace plat

namespace archiverows {

enum class Kind { Equity, Month };

// What one row of the list stands for.
struct Row {
    Kind kind = Kind::Equity;
    QString id;        // the equity's id (both kinds)
    QString monthName; // month rows: the name as shown ("March")
    int month = 0;     // month rows: 1 to 12, 0 when the name is no month
    int year = 0;      // month rows
    bool checked = false;
    bool isMonth() const { return kind == Kind::Month; }
};

// The kind test on a row's text: a month row ends in a digit.
bool IsMonthText(const QString &text);

// The creation date an equity id YYYYMMDD.HHMMSS records (the time of day
// is dropped).
plat::Date CreationDate(const QString &equityId);

// "DESCRIPT  (created: Tue, Mar 4, 2008)........".
QString EquityText(const QString &descript, const QString &equityId);
// "       March  2008". A month outside 1 to 12 has no name: its number
// stands where the name would (which names no month when read back).
QString MonthText(int month, int year);

// The month's name, year and number (1 to 12; 0 for no month) of a month
// row's text.
QString MonthNameOf(const QString &text);
int YearOf(const QString &text);
int MonthNumberOf(const QString &text);

// The row as the archive's commands read it.
Row ReadRow(const plat::Listbox &list, int row);
bool IsMonthRow(const plat::Listbox &list, int row);
QString IdOf(const plat::Listbox &list, int row);
bool IsChecked(const plat::Listbox &list, int row);
void SetChecked(plat::Listbox &list, int row, bool on);

// Appends an equity row (a closed folder) at the end of the list, or, while
// the list's expand hook runs, below the folder being opened. `perf` is the
// equity's performance text, whose last character is its market digit.
void AddEquityRow(plat::Listbox &list, const QString &descript, const QString &equityId, const QString &perf);
// Adds a month row (below the folder being opened, inside the expand hook).
void AddMonthRow(plat::Listbox &list, int month, int year, const QString &equityId);

// The first top-level row with this equity id, or -1.
int FindEquityRow(const plat::Listbox &list, const QString &equityId);

} // namespace archiverows
