// Stand-ins for the archive window's methods that the menu commands call;
// each records its call in App::menuCommandLog. The archive's own work
// replaces them.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "menus/MenuItems.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"

#include <QAction>
#include <algorithm>

namespace {
// The archive list's default row height, until the list itself exists.
constexpr int kArchiveRow = 20;
// The shortest the archive window becomes.
constexpr int kArchiveMinHeight = 354;

void note(const char *name, bool totalbase)
{
    App::menuCommandLog << QString::fromLatin1(name)
            + (totalbase ? QStringLiteral(" totalbase") : QString());
}
void record(const QString &call) { App::menuCommandLog << call; }
} // namespace

// Stand-in: the archive list's sizing replaces it.
void ArchiveWindow::ChangeHeight(bool longer)
{
    const int step = 6 * kArchiveRow;
    const int h = height();
    if (longer) {
        const int limit = plat::ScreenAvailableRect(globalStuff::whichscreen).height() - 55;
        if (h + step <= limit + 16)
            resize(width(), h + step);
    } else {
        resize(width(), std::max(h - step, kArchiveMinHeight));
    }
}

// Stand-in: the archive's XML exchange replaces it.
void ArchiveWindow::ArchAsFrm()
{
    QAction *item = menus::xmlSet();
    const bool on = !(item && item->isChecked());
    if (item)
        menus::setChecked(item, on);
    globalStuff::saveload = on ? QStringLiteral("1") : QStringLiteral("0");
}

// Stand-in: the archive's XML export replaces it.
void ArchiveWindow::MakeXMLFile() { note("MakeXMLFile", totalbase); }
// Stand-in: the archive's XML import replaces it.
void ArchiveWindow::LoadXMLFile() { note("LoadXMLFile", totalbase); }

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
