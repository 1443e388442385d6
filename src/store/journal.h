#pragma once
// The equity id, the reload of the equity list and the journal row.

#include "platform/system/Date.h"

#include <QString>
#include <functional>

namespace globalStuff {

// The journal is the Equity row with this id and the description "Journal".
inline const QString kJournalID = QStringLiteral("00000000.000000");

// Refills the main window's equity list from every row of Equity (through
// LoadBaseHook) and reapplies the window's size (SetPrefsHook). rsLB holds
// the cursor only while this runs.
void GetBase();

// Adds the journal row when Equity has none; an existing one is untouched.
void CreateJournal();

// Opens the journal's text as the "Journal" tab of the notes window
// (DoDynNotesNBHook), adding the row first when it is missing.
void OpenJournal();

// The equity id of a moment: YYYYMMDD.HHMMSS, 15 characters.
QString MakeEquityID(const plat::Date &when);

// The id of a new equity, made from the clock. While that id is already used
// by a row of Equity, the moment steps forward one second, so two equities
// made within the same second never share an id (nor price records).
QString NewEquityID();

// The same stepping from the moment `from` on; an id for which alsoTaken
// answers true counts as used too (ids handed out but not yet written).
QString NewEquityID(const plat::Date &from, const std::function<bool(const QString &)> &alsoTaken);

// True when a row of Equity carries this id.
bool EquityIdExists(const QString &id);

} // namespace globalStuff
