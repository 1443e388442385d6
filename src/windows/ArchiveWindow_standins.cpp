// Stand-ins for the archive window's operations that are still to come; each
// records its call in App::menuCommandLog.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "menus/MenuItems.h"
#include "store/globalStuff.h"

#include <QAction>

namespace {
void record(const QString &call) { App::menuCommandLog << call; }
void note(const char *name, bool totalbase)
{
    record(QString::fromLatin1(name) + (totalbase ? QStringLiteral(" totalbase") : QString()));
}
} // namespace

// Stand-in: the archive dump and rebuild replace it.
void ArchiveWindow::StoreArchive() { record(QStringLiteral("StoreArchive ") + QString::number(StoreIN)); }
// Stand-in: the archive's XML export replaces it.
void ArchiveWindow::MakeXMLFile() { note("MakeXMLFile", totalbase); }
// Stand-in: the archive's XML import replaces it.
void ArchiveWindow::LoadXMLFile() { note("LoadXMLFile", totalbase); }
// Stand-in: the mirror of the main database replaces it.
void ArchiveWindow::CreateMirror() { record(QStringLiteral("CreateMirror")); }
// Stand-in: the XML exchange's choice of file replaces it.
void ArchiveWindow::ArchAsFrm()
{
    QAction *item = menus::xmlSet();
    const bool on = !(item && item->isChecked());
    if (item)
        menus::setChecked(item, on);
    globalStuff::saveload = on ? QStringLiteral("1") : QStringLiteral("0");
}
