#pragma once
// The month table, the time-zone labels of the three market regions and the
// hour offset between eastern Australia and the US east coast.

#include <QString>

namespace globalStuff {

// Fills monthDays, daylightTime and timeDifferences for the clock's today.
// The labels stay those of the start day for the whole run.
void LoadMosDays();

// Days of February in the year given as text: 29 whenever the year's value
// divides by 4 (no century rule), else 28. A text without a number gives 29.
int IsLeap(const QString &year);

} // namespace globalStuff
