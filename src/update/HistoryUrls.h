#pragma once
// Addresses of the history requests. Hosts are settings; the symbol is
// percent-encoded, so no symbol can add parameters or change the path.

#include "platform/system/Date.h"

#include <QString>

namespace update {

// The quote service's daily-history CSV from start to end: "/table.csv?s="
// and the symbol, "&a=" month - 1 in two digits, "&b=" day, "&c=" year of
// the start, "&d=", "&e=", "&f=" of the end, and the fixed tail
// "&&g=d&ignore=.csv".
QString HistoryCsvRequest(const QString &symbol, const plat::Date &start, const plat::Date &end);

// The symbol in the quote service's form for a market: the Toronto and
// Venture forms (".TO", ".V"), ".AX" and ".L" appended for Sydney and
// London, the others unchanged.
QString HistoryCsvSymbol(const QString &symbol, int market);

// The investor-information service's daily-history page of a symbol.
QString InvestorHistoryPage(const QString &symbol);

} // namespace update
