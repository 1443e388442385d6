#pragma once
// The kinds of rows the update list holds, read from a row's text (cell 0)
// alone: every reader classes a row afresh from its text, since the quote
// streams, the grouping and the selection commands rewrite rows in place.

#include <QString>

namespace fetchrows {

// A sector header ("... Sector...") or the "Exchange Indices" header.
bool isHeader(const QString &text);
// Rows that report a problem or head a group end "...".
bool isSection(const QString &text);
// Names one of the four exchange indices (searched byte for byte).
bool namesIndex(const QString &text);
// A fetched quote whose price did not move by 0.01 ends with its time zone.
bool endsWithZone(const QString &text);

} // namespace fetchrows
