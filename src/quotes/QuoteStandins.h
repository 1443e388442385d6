#pragma once
// Routines of the main-window support part that the quote streams call and
// that are not built yet; their stand-ins are in standins.cpp.

namespace globalStuff {
// Returns the main window to idle after a fetch ends or is cancelled.
void EscapeFetch();
} // namespace globalStuff
