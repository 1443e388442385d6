#pragma once
// The 13 text cells of one equity row of the equity list (equityLB). Every
// reader and writer of an equity row names its cells here instead of using
// numbers. Sector header rows use only Text (the sector's name and
// "Sector...").

namespace EquityCell {
enum : int {
    Text = 0,         // description (with the cost star), amounts, rating
    Icons = 1,        // empty; the list's painter draws the icon strip here
    Cost = 2,         // formatted cost price of a held equity, else empty
    Unused = 3,       // always empty
    EquityId = 4,     // the equity id: the key other windows find a row by
    Market = 5,       // market digit "0" to "7"
    Note = 6,         // "y" when the equity has a note
    Target = 7,       // target price without its target mark
    SortKey = 8,      // sector letter + description, or "*" + description
    SectorLetter = 9, // "a" to "y", or "z" without a sector
    TargetMark = 10,  // "y" when the target carries a target mark
    Dividend = 11,
    GroupedIndex = 12, // the row's place in the grouped order, in alphabetical order
    Count = 13
};
}
