// Stand-ins for the archive window's methods that the Archives menu calls;
// each records its call in App::menuCommandLog. The archive's own work
// replaces them.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "platform/ui/Listbox.h"

namespace {
void record(const QString &call) { App::menuCommandLog << call; }
} // namespace

// Stand-in: the archive list of the archive window replaces it.
plat::Listbox *ArchiveWindow::makeArchLB()
{
    auto *list = new plat::Listbox(this);
    list->setHasHeading(true);
    return list;
}
// Stand-in: the archive window's opening replaces it.
void ArchiveWindow::Show()
{
    record(QStringLiteral("Show"));
    show();
    raise();
    activateWindow();
}
// Stand-in: the archive window's closing replaces it.
void ArchiveWindow::Close()
{
    record(QStringLiteral("Close"));
    close();
}
// Stand-in: the archive toolbar's state replaces it.
void ArchiveWindow::buttonSet(bool enable) { record(QStringLiteral("buttonSet ") + (enable ? "true" : "false")); }
// Stand-in: the archive's XML export replaces it.
void ArchiveWindow::MakeXMLFile() { record(QStringLiteral("MakeXMLFile")); }
// Stand-in: the archive's XML import replaces it.
void ArchiveWindow::LoadXMLFile() { record(QStringLiteral("LoadXMLFile")); }
// Stand-in: the mirror of the archive replaces it.
void ArchiveWindow::CreateMirror() { record(QStringLiteral("CreateMirror")); }
// Stand-in: the archive dump and rebuild replace it.
void ArchiveWindow::StoreArchive() { record(QStringLiteral("StoreArchive ") + QString::number(StoreIN)); }
// Stand-in: the archive list's month rows replace it.
void ArchiveWindow::ExpandCollapse() { record(QStringLiteral("ExpandCollapse")); }
// Stand-in: the archive list's checks replace it.
void ArchiveWindow::SelectAll() { record(QStringLiteral("SelectAll")); }
// Stand-in: the archive list's checks replace it.
void ArchiveWindow::SelectIDV() { record(QStringLiteral("SelectIDV")); }
// Stand-in: the archive's removal replaces it.
void ArchiveWindow::RemoveCheck() { record(QStringLiteral("RemoveCheck")); }
// Stand-in: the archive's restore replaces it.
void ArchiveWindow::RestoreCheck() { record(QStringLiteral("RestoreCheck")); }
// Stand-in: the archive's restore and removal replace it.
void ArchiveWindow::RemoveRestoreCheck() { record(QStringLiteral("RemoveRestoreCheck")); }
