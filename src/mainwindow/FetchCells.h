#pragma once
// The 27 text cells of one row of the update list (fetchLB). Every reader and
// writer of a fetch row names its cells here instead of using numbers.

namespace FetchCell {
enum : int {
    Text = 0,         // the row text shown in the list
    Check = 1,        // check box of an equity row; a plain (normal type) cell on index rows
    EquityId = 2,
    Market = 3,       // market index 0 to 7
    PostingDate = 4,  // e.g. 05JAN2009
    Last = 5,         // last price or index value
    Volume = 6,
    High52 = 7,
    Low52 = 8,
    Yield = 9,        // per cent
    DayHigh = 10,
    Dividend = 11,
    PE = 12,
    EPS = 13,
    Open = 14,
    Bid = 15,
    Ask = 16,
    ChangePct = 17,
    DayLow = 18,
    Note = 19,
    Target = 20,
    SectorLetter = 21,
    SortKey = 22,     // the list is sorted on it; index rows carry "zz"
    SectorName = 23,
    ListRow = 24,     // the equity's row in equityLB
    Fetched = 25,     // "T" when the row is in the checked set
    DateTime = 26,    // date-time text of the quote
    Count = 27
};
}

