#pragma once
// The cells of one equity row of the archive window's list (archLB), which
// both the archive copy and the archive window's own listing build.

namespace ArchiveCell {
enum : int {
    Text = 0,     // description and "(created: ...)"
    Empty = 1,    // nothing writes it
    EquityId = 2, // the equity id
    Market = 3,   // market digit "0" to "7"
    Count = 4
};
}
