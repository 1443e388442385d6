#pragma once
// Routines of the window openers that the tab strip calls before they are
// built.

#include <QString>

namespace globalStuff {
// The stored note of the equity with this id, trimmed.
QString GetDynNote(const QString &equityID);
} // namespace globalStuff
