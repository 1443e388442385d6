#pragma once
// An equity of the equity list put on the update list ahead of the next
// fetch of the checked rows: a checked row "(yet to be fetched)" at the top,
// its equity-list number in the checked set.

#include <QString>

namespace FetchPlaceholder {

// The equity's title as the update list shows it: the display text before
// its first ".....", without "*" marks, trimmed.
QString Title(const QString &equityText);

// Adds the equity of equity-list row `row` unless the update list already
// holds a row for its id. True when a row was added.
bool Add(int row);

} // namespace FetchPlaceholder
