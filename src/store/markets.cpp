#include "store/markets.h"

#include "store/calendarchanges.h"
#include "store/globalStuff.h"

namespace globalStuff {

namespace {

struct MarketEntry {
    const char16_t *suffix;
    const char16_t *name;
};

// The Nasdaq names carry two blanks before the hyphen: the market menus and
// stored texts have always shown them that way.
constexpr MarketEntry kMarkets[8] = {
    {u"-T", u"TSX - Toronto Stock Exchange"},
    {u"-X", u"TSX Venture Exchange"},
    {u"-N", u"NYSE - New York Stock Exchange"},
    {u"-A", u"AMEX - American Stock Exchange"},
    {u"-Q", u"Nasdaq  - NM"},
    {u"-Q2", u"Nasdaq  - SC"},
    {u".AX", u"ASX - Australian Securities Exchange"},
    {u".L", u"LSE - London Stock Exchange"},
};

constexpr int kFirstYear = 2004;
constexpr int kLastYear = 2028;
constexpr int kYears = kLastYear - kFirstYear + 1;
constexpr int kSlots = 11;
constexpr int kGoodFridaySlot = 1;

// Holiday group of each market index: Toronto, New York, Australia, London.
constexpr int kGroupOfMarket[8] = {0, 0, 1, 1, 1, 1, 2, 3};

} // namespace

void LoadMarkets()
{
    for (int m = 0; m < 8; ++m) {
        marketCode[0][m] = QString::fromUtf16(kMarkets[m].suffix);
        marketCode[1][m] = QString::fromUtf16(kMarkets[m].name);
    }
}

bool FilterDays(int dayOfYear, int dayOfWeek, int year, int market, const QString &label)
{
    Q_UNUSED(label);
    if (dayOfWeek == 7 || dayOfWeek == 1)
        return false;
    if (!holidays.startsWith(u'0'))
        return true;
    // Outside the calendar there is nothing to look up: reading on would
    // land in another group's rows or beyond the table.
    if (market < 0 || market > 7 || year < kFirstYear || year > kLastYear)
        return true;
    const int group = kGroupOfMarket[market];
    const int row = kYears * group + (year - kFirstYear);
    // Every built row holds its Good Friday: a calendar not built yet has no
    // holidays, and none of the exchanges' own changes either.
    if (holidaySched[kGoodFridaySlot][row] == 0)
        return true;
    // A change decides before the slots, so that the rule's day of a moved
    // holiday trades.
    for (const calendar::CalendarChange &change : calendar::kByGroup[group]) {
        if (change.year > year)
            break;
        if (change.year < year)
            continue;
        if (change.closed == dayOfYear)
            return false;
        if (change.trades == dayOfYear)
            return true;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (holidaySched[slot][row] == dayOfYear)
            return false;
    }
    return true;
}

} // namespace globalStuff
