// Stand-ins for the archive window's operations that are still to come; each
// records its call in App::menuCommandLog.

#include "windows/ArchiveWindow.h"

#include "app/App.h"

namespace {
void record(const QString &call) { App::menuCommandLog << call; }
} // namespace

// Stand-in: the archive's removal replaces it.
void ArchiveWindow::RemoveCheck() { record(QStringLiteral("RemoveCheck")); }
// Stand-in: the archive's restore replaces it.
void ArchiveWindow::RestoreCheck() { record(QStringLiteral("RestoreCheck")); }
// Stand-in: the archive's restore and removal replace it.
void ArchiveWindow::RemoveRestoreCheck() { record(QStringLiteral("RemoveRestoreCheck")); }
