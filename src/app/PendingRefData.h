#pragma once
// Temporary: the reference-table builders the main window's open event
// calls, until their own declarations are merged in. Deleted at that merge.

namespace globalStuff {
void LoadHolidays();
void LoadMosDays();
void LoadCurrency();
} // namespace globalStuff
