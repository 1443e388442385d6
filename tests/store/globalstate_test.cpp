// The shared state's arrays: upper bounds are inclusive, so "0-5" is six
// elements; growable arrays start with none.

#include "store/globalStuff.h"

#include <gtest/gtest.h>

// The growable arrays are expected empty, which holds only if no earlier test in the same process
// has filled them.
TEST(GlobalState, FixedArraysHaveTheirInclusiveBoundsAndGrowableOnesStartEmpty)
{
    using namespace globalStuff;
    struct Case {
        const char *name;
        size_t size;
        size_t expected;
    };
    // An upper bound of 18 gives 19 elements, as for buttonpic. For marketCode, holidaySched and
    // monthDays the columns are read from the last row, for example row 10 of 11, so the row bound
    // is exercised as well. Some of the containers report a signed size, and the cast brings them
    // to the type of the others. An array added to the shared state needs its own line here, as
    // nothing finds it by itself.
    const Case cases[] = {
        {"marketupdate", marketupdate.size(), 6},
        {"storetime", storetime.size(), 2},
        {"whichsize", whichsize.size(), 2},
        {"screenfocus", screenfocus.size(), 3},
        {"quickVars", size_t(quickVars.size()), 6},
        {"CheckEquity", size_t(CheckEquity.size()), 4},
        {"graphinfo", size_t(graphinfo.size()), 5},
        {"statinfo", size_t(statinfo.size()), 5},
        {"mapleleaf", mapleleaf.size(), 2},
        {"starsstripes", starsstripes.size(), 2},
        {"ausflag", ausflag.size(), 2},
        {"britflag", britflag.size(), 2},
        {"infoicon", infoicon.size(), 2},
        {"buttonpic", buttonpic.size(), 19},
        {"hist rows", hist.size(), 3},
        {"hist columns", size_t(hist.at(0).size()), 30},
        {"marketCode rows", marketCode.size(), 2},
        {"marketCode columns", size_t(marketCode.at(1).size()), 8},
        {"holidaySched rows", holidaySched.size(), 11},
        {"holidaySched columns", holidaySched.at(10).size(), 100},
        {"monthDays rows", monthDays.size(), 12},
        {"monthDays columns", size_t(monthDays.at(11).size()), 2},
        {"daylightTime", size_t(daylightTime.size()), 3},
        {"curSymbol", size_t(curSymbol.size()), 3},
        {"countRecords", countRecords.size(), 0},
        {"howmany", howmany.size(), 0},
        {"starTrack", size_t(starTrack.size()), 0},
        {"graphWdow", graphWdow.size(), 0},
        {"graphHandle", size_t(graphHandle.size()), 0},
        {"graphCap", size_t(graphCap.size()), 0},
        {"activeindex", activeindex.size(), 0},
        {"SearchArray", SearchArray.size(), 0},
    };
    // The check does not stop at a mismatch, so one run names every array with a wrong size.
    for (const Case &c : cases)
        EXPECT_EQ(c.size, c.expected) << c.name;
}
