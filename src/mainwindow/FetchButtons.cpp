/*
 * Holds the geometry and texts of the painted fetch buttons in one table and answers which button
 * lies under a point. hitAt and hoverAt share one search, which picks the rectangle by layout and
 * by kind of pointer action. The layout and the visibility of the market buttons are read from
 * globalStuff at each call, so a changed setting counts from the next call on.
 */
#include "mainwindow/FetchButtons.h"

#include "store/globalStuff.h"

namespace fetchbuttons {

namespace {

// The left column keeps its places in both layouts; the market buttons move
// together with their captions into the columns 84 and 174, or 30 and 56
// without captions, where the icon-only hover reaches one pixel further
// than the click (x 51).
const Button kButtons[Count] = {
    {0, {4, 4}, {4, 4}, "Auto", "Fetch", 29, 12, 24,
     {4, 4, 25, 25}, {4, 4, 25, 25}, {4, 4, 25, 25}, 4, 12, 24, 29, 0},
    {1, {4, 32}, {4, 32}, "Fetch", "History", 29, 40, 52,
     {4, 32, 25, 53}, {4, 32, 25, 53}, {4, 32, 25, 53}, 28, 40, 52, 29, 0},
    {2, {4, 60}, {4, 60}, "All", "Equities", 29, 68, 80,
     {4, 60, 25, 81}, {4, 60, 25, 81}, {4, 60, 25, 81}, 56, 68, 80, 29, 0},
    {3, {84, 4}, {30, 4}, "Canadian", "Equities", 110, 12, 24,
     {84, 4, 106, 25}, {30, 4, 51, 25}, {30, 4, 52, 25}, 4, 13, 25, 109, 1},
    {4, {84, 32}, {30, 32}, "American", "Equities", 110, 40, 52,
     {84, 32, 106, 53}, {30, 32, 51, 53}, {30, 32, 52, 53}, 28, 41, 53, 109, 2},
    {5, {84, 60}, {30, 60}, "Australian", "Equities", 110, 68, 80,
     {84, 60, 106, 81}, {30, 60, 51, 81}, {30, 60, 52, 81}, 56, 69, 81, 110, 3},
    {18, {174, 4}, {56, 4}, "British", "Equities", 200, 12, 24,
     {174, 4, 196, 25}, {56, 4, 78, 25}, {56, 4, 78, 25}, 4, 13, 25, 200, 4},
};

int find(int x, int y, bool hover)
{
    const bool captions = captionLayout();
    for (int id = 0; id < Count; ++id) {
        // Hidden market buttons are passed over, so a point in their place gives -1.
        if (isMarket(id) && !globalStuff::FlagsOn)
            continue;
        const Button &b = kButtons[id];
        // The hover flag matters only without captions. There the point (51, 10) misses the
        // Canadian button for a click, whose right border is 51, but hits it for the hover, whose
        // border is 52.
        const Open &area = captions ? b.hitCaptions : hover ? b.hoverIcons : b.hitIcons;
        if (area.contains(x, y))
            return id;
    }
    return -1;
}

} // namespace

const Button &at(int id)
{
    // The table is indexed by Id, so its rows must keep the order of the enum. The id must be one
    // of the buttons: the -1 of hitAt or hoverAt has to be sorted out before.
    return kButtons[id];
}

bool isMarket(int id)
{
    // Rests on the enum naming the left column first; a new button of that column must go before
    // Canadian.
    return id >= Canadian;
}

bool captionLayout()
{
    return globalStuff::captionSet == QStringLiteral("1");
}

int pressWidth(int id, bool small)
{
    if (!isMarket(id))
        return 45;
    if (!small)
        return 58;
    // The Australian caption is the one that gets more than 45 on a small screen.
    return id == Australian ? 50 : 45;
}

int hitAt(int x, int y)
{
    return find(x, y, false);
}

int hoverAt(int x, int y)
{
    return find(x, y, true);
}

QString helpTag(int id)
{
    // %1 takes the market's name and %2 the quote before CMD, which differs for one button and
    // layout only.
    const auto market = [](const char *name, const char *quote) {
        return QStringLiteral("Selects all %1 Equities, if %2CMD' pressed then previous selected record remain checked.")
            .arg(QString::fromLatin1(name), QString::fromLatin1(quote));
    };
    switch (id) {
    case AutoFetch: return QStringLiteral("Toggles autofetch On/Off");
    case FetchHistory: return QStringLiteral("Fetches up to 30 day history");
    case AllEquities: return QStringLiteral("Toggles All Equities checked/unchecked");
    case Canadian: return market("Canadian", "'");
    // The caption layout's tag has always carried a doubled quote.
    case American: return market("American", captionLayout() ? "''" : "'");
    case Australian: return market("Australian", "'");
    case British: return market("British", "'");
    // An id that names no button, such as -1, gets an empty tag.
    default: return {};
    }
}

} // namespace fetchbuttons
