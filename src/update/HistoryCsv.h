#pragma once
// The quote service's daily-history CSV ("Date,Open,High,Low,Close,Volume,
// Adj Close", newest day first) and its merge into the monthly price
// records.

#include "update/MonthWalk.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace update {

struct CsvHistory {
    bool refused = false;          // an error page, or a reply without a day line
    int lineCount = 0;             // lines of the reply, the header included
    std::vector<DayEntry> entries; // one per day line, in the reply's order
};

// Reads a reply. A first line holding "html" or "Internal Server Error" (in
// any case) refuses it. Day lines are read up to the first empty line; only
// lines whose first field is a real YYYY-MM-DD date count, others are
// skipped. The volume is cut to hundreds (its last two digits dropped). A
// day with volume 0 is either a day without trading (kNothing: it is
// emptied) or a price without volume (NoTradeDay in MonthRecord.h).
CsvHistory ParseHistoryCsv(const QByteArray &reply);

// Reads the working file, fills the price-history lines with its days and
// merges them into the equity's months. False when the reply is refused
// (or the file cannot be read): nothing is stored then.
bool MergeHistoryCsv(const QString &filePath, const QString &equityID);

} // namespace update
