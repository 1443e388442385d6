#pragma once
// What the update list's clicks open that other parts of the program own.

#include <QString>

namespace globalStuff {
// Opens a chart window of the equity and lists it in the graphs menu.
void SetGraph(const QString &equityID);
} // namespace globalStuff
