// The Database menu's item array "store": fetches, backup, restore,
// defragmentation, timed fetching, histories, the daily export and the
// switch between the main window's two tabs.

#include "app/App.h"

#include "app/Reachability.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/system/Wait.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/DatabaseMaintenance.h"
#include "store/RefusedFile.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QTabWidget>
#include <exception>
#include <functional>

namespace {

enum StoreItem {
    FetchAll = 0,
    BackUp = 1,
    RestoreDb = 2,
    TimedFetch = 3,
    History = 4,
    Defragment = 5,
    DailyExport = 6,
    SwitchTab = 7
};

// One maintenance step behind "Please Wait...": the window is painted
// before the work starts and closes after it, also when the work fails;
// a failure is reported with its reason as a sentence (the engine's
// words, never the statement they came from) and the program goes on.
void maintenance(const QString &firstLine, const QString &failure, const std::function<void()> &work)
{
    Waitwindow::instance()->st1->setText(firstLine + App::cr + QStringLiteral("This will take a moment."));
    App::DoWaitwindow();
    Waitwindow::instance()->repaint();
    QString reason;
    try {
        work();
    } catch (const std::exception &e) {
        reason = RefusedFile::Sentence(e);
    }
    plat::Pause(1.0);
    if (Waitwindow::exists())
        Waitwindow::instance()->close();
    plat::ArrowCursor();
    if (!reason.isNull())
        plat::MsgBox(plat::MessageText(QStringLiteral("Database Error"), {failure, reason}));
}

void restore()
{
    DatabaseMaintenance::Restore();
    globalStuff::GetBase();
}

// The restore puts the backup in the database's place, and with it goes
// everything changed since that backup was written: one question first,
// naming the backup and its date. Without a backup there is nothing to ask;
// the restore itself then says so.
bool restoreConfirmed()
{
    if (!QFileInfo::exists(plat::DataFile(DatabaseMaintenance::kBackupName)))
        return true;
    const QString text = plat::MessageText(
        QStringLiteral("Restore the Database"),
        {QStringLiteral("The database will be replaced by the backup \"%1\" of %2.")
             .arg(DatabaseMaintenance::kBackupName, DatabaseMaintenance::BackupDate()),
         QStringLiteral("Everything changed since that backup will be lost.")});
    return plat::MsgBox(text, 1 + 32) == 1;
}

void equitySide(mainWindow *w, int index)
{
    if (w->fetchPW0->isHidden()) {
        if (index == FetchAll)
            w->DoAllFetch();
        else if (index == BackUp)
            maintenance(QStringLiteral("The database is being backed up....."),
                        QStringLiteral("The database was not backed up."), [] { DatabaseMaintenance::Backup(); });
        else if (index == RestoreDb && restoreConfirmed())
            maintenance(QStringLiteral("The database is being restored....."),
                        QStringLiteral("The database was not restored; it is as it was."), restore);
        else if (index == Defragment)
            maintenance(QStringLiteral("The database file is being defragmented and compacted....."),
                        QStringLiteral("The database file was not defragmented."), DatabaseMaintenance::Defragment);
    }
    plat::ArrowCursor();
}

void updateSide(mainWindow *w, int index)
{
    if (w->fetchPW1->isHidden() && w->equityTP->currentIndex() == 1) {
        if (index == FetchAll) {
            w->DoSomeFetch();
        } else if (index == TimedFetch && Reachability::networkUp()) {
            w->StartAutofetch();
            menus::store(TimedFetch)->setText(globalStuff::autofetch ? QStringLiteral("Stop Timed AutoFetch")
                                                                     : QStringLiteral("Begin Timed AutoFetch"));
        } else if (index == History && Reachability::networkUp()) {
            w->GetHistories();
        } else if (index == DailyExport) {
            App::DailySave();
        }
    }
    w->fetchBkgrnd->repaint();
    EnableMenuItems();
}

void switchTab(mainWindow *w)
{
    if (!w->fetchPW0->isHidden() || !w->fetchPW1->isHidden())
        return;
    const bool toUpdates = w->equityTP->currentIndex() == 0;
    w->equityTP->setCurrentIndex(toUpdates ? 1 : 0);
    menus::store(SwitchTab)->setText(toUpdates ? QStringLiteral("Switch to Equity Portfolio Tab")
                                               : QStringLiteral("Switch to Fetching Equities Tab"));
}

} // namespace

bool App::_store_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() == 0)
        equitySide(w, index);
    else
        updateSide(w, index);
    if (index == SwitchTab)
        switchTab(w);
    return true;
}
