#pragma once
// The preferences record: the single row of table Choices, whose SizeDB,
// PositionDB and HolidayDB hold one-character tokens separated by single
// spaces, read by position.

#include <QString>

namespace globalStuff {

// Start-up reading: the record into the settings globals, or, when there is
// no record, the defaults set and stored (newbase then stays True).
// Needs mDb open.
void ReadPrefs();

// The only writer of the record: updates its first row, or adds the row.
// Needs mDb open; engine errors reach the caller.
void SavePrefs();

// The value of the one-character token at the 1-based position: the digit's
// value, or fallback when the position is past the end or holds no digit.
int PrefToken(const QString &text, int position, int fallback);

} // namespace globalStuff
