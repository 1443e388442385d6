// Stand-ins for the archive window's methods that the menu commands call;
// the archive's own work replaces them.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "menus/MenuItems.h"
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
