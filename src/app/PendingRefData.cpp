// Temporary: see PendingRefData.h.
#include "app/PendingRefData.h"

namespace globalStuff {
void LoadHolidays() {}
void LoadMosDays() {}
void LoadCurrency() {}
} // namespace globalStuff
