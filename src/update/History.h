#pragma once
// The module's price-record routines: one typed day, the saving of a parsed
// history page, and the four-year history download with its fallback to the
// investor-information service.

#include "platform/system/Date.h"

#include <QString>

namespace globalStuff {

// Stores one day's close and volume (both 0 or more) in the equity's monthly
// record, creating the month's row when missing. A price of 0 empties the
// day; a volume of 0 stores the close alone. The low and high stay.
void SaveCell(double price, double volume, const plat::Date &day, const QString &equityID);

// Stores the price-history lines a page parser has just filled. Mode 1, or
// mode 0 on the portfolio tab: entries 0 to 29 for equityID. Mode 0 on the
// update tab: entries 0 to retrvdays - 1 for the equity of equity-list row
// archlbrow. Lines that no parse of the current request filled (no history,
// a failed or timed-out request) store nothing.
void SaveSingleHistory(const QString &equityID, int mode);

// Fills the equity's months with four years of daily history from the quote
// service's CSV; for markets 0 to 5 the investor-information service's page
// is asked instead when the download fails or is refused. `flag` (a new
// equity) changes nothing here.
void MakeHistory(const QString &symbol, int market, const QString &equityID, bool flag);

// Asks the investor-information service for the symbol's history page (the
// symbol in eqsymbol when empty) and stores what its parser finds. Leaves
// gthist set; the caller clears it.
void makeHistory2(const QString &symbol, const QString &equityID);

} // namespace globalStuff
