#pragma once
// The archive window: the archived equities, their restore and removal.

namespace ArchiveWindow {
// Closes the window when it is open.
void Close();
} // namespace ArchiveWindow
