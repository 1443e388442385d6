#pragma once
// The preferences record: the single row of table Choices, whose SizeDB,
// PositionDB and HolidayDB hold one-character tokens separated by single
// spaces, read by position.

#include <QString>

namespace globalStuff {

// Start-up reading: the record into the settings globals. When there is no
// record the defaults are stored first and read back like any record, so a
// first run has exactly the settings of its new record; newbase tells
// whether the record was new.
// Needs mDb open.
void ReadPrefs();

// The close's second reading, before the record is saved again: the size
// tokens and the position as start-up reads them (an automatic-fetch period
// of 0 stays 0), the holiday text unchanged, the holiday tokens untouched.
// False, and nothing changed, when there is no record. Needs mDb open.
bool RereadPrefs();

// The only writer of the record: updates its first row, or adds the row.
// Needs mDb open; engine errors reach the caller.
void SavePrefs();

// The value of the one-character token at the 1-based position: the digit's
// value, or fallback when the position is past the end or holds no digit.
int PrefToken(const QString &text, int position, int fallback);

// The token at character position `position` (1-based) becomes `digit`;
// every other character stays where it is. Readers take a token by its
// position, so a text too short to reach it is first padded with blanks.
QString ReplacePrefToken(const QString &tokens, int position, int digit);

} // namespace globalStuff
