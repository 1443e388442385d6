#pragma once
// The monthly price record: one Price row per equity, month and year, whose
// days are packed into two strings on one frame of day slots, "/" and then
// "DD" + content + "/" for the days 1 to N + 1 (one slot more than the month
// has days). Every writer of the rows goes through these routines: the frame,
// the one-day edit and the reading and writing of one month's row.

#include <QString>
#include <QStringView>
#include <map>
#include <optional>
#include <utility>

namespace update {

// Days of the month: February from the row's own year (a typed 29 February
// of a leap year lands in a slot readers show), the other months from the
// month table.
int MonthDayCount(int month, int year);

// "/01/02/.../(days + 1)/": the empty frame of a month of that many days.
QString MonthFrame(int days);

// The close-and-volume content of one day: the close, then "*" and the
// volume when the day has one; a day without volume stores its close alone.
QString CloseAndVolume(QStringView close, QStringView volume, bool hasVolume);

// Days a history gives with volume 0. The services fill a day without
// trading with volume 0 and one price for open, high, low and close: true for
// such a day, which is stored empty. A day with volume 0 whose prices differ
// did trade (an index, a series that counts no volume): it is stored as a
// price without volume, its close alone (CloseAndVolume) and its range.
bool NoTradeDay(double open, double high, double low, double close);

// Replaces the content of day `day` in a packed day string. A string that
// lacks the day's slot gets the slot inserted in front of the first higher
// slot (or at the end), so the string stays a frame and is never damaged.
QString EditDay(const QString &dayString, int day, const QString &content);
// The same edit made in the string itself, for a writer that edits one month
// many times over.
void EditDayIn(QString &dayString, int day, const QString &content);

// One month's stored row, as the writers read it.
struct MonthRow {
    qint64 rowid = -1; // -1: the row does not exist yet
    QString days;      // DayStringDB: close and volume
    QString daysHL;    // DayStringhlDB: low and high
};

// The first row of the month for the equity, or none. Month and year are
// bound as numbers, so the compare with the short fields stays numeric.
std::optional<MonthRow> FindMonth(const QString &equityID, int month, int year);

// Every month of the equity by (year, month), the first row of each, read
// in one select.
std::map<std::pair<int, int>, MonthRow> LoadMonths(const QString &equityID);

// The row as it starts for a month without one: both strings the empty frame.
MonthRow NewMonth(int month, int year);

// Writes the row back (an update of the existing row, or an append of a new
// one). The strings are stored whole, even beyond the field's 500 characters.
void WriteMonth(const QString &equityID, int month, int year, const MonthRow &row);

} // namespace update
