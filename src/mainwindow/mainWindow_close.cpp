// The main window's close guard and closing, the whole of the program's
// shutdown, and its activation. Closing is fail-soft: a step that fails is
// reported and the next one runs, so the database is always closed and the
// program always ends.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/system/Date.h"
#include "platform/system/Settings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/DatabaseMaintenance.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/archivefollow.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/prefs.h"
#include "windows/NotePadWin.h"

#include <QCloseEvent>
#include <functional>
#include <stdexcept>

namespace {

// The window that closed last, kept until the tests' clean-up: a caller may
// still hold it while the accessor has made a new one.
QPointer<mainWindow> s_closedWindow;

// Runs one step of the closing; a failure goes to the program's error
// report and the closing goes on. True when the step completed.
bool closeStep(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        App::Event_UnhandledException(error);
    } catch (...) {
        App::Event_UnhandledException(std::runtime_error("unknown"));
    }
    return false;
}

void closeDatabase()
{
    if (!globalStuff::mDb)
        return;
    globalStuff::rsLB.reset();
    globalStuff::mDb->Flush();
    globalStuff::mDb->Close();
    globalStuff::mDb.reset();
}

} // namespace

mainWindow *mainWindow::instance()
{
    if (exists())
        return SingleWindow::instance();
    // After a close the accessor opens the window it makes; the first one
    // is opened by the start of the program, once its set-up is done.
    const bool reopen = !s_closedWindow.isNull();
    mainWindow *w = SingleWindow::instance();
    if (reopen)
        w->show();
    return w;
}

void mainWindow::destroyInstance()
{
    delete s_closedWindow.data();
    s_closedWindow = nullptr;
    SingleWindow::destroyInstance();
}

bool mainWindow::Event_CancelClose(bool)
{
    if (globalStuff::bulkRemove || fetchRunning()) {
        plat::Beep();
        return true;
    }
    // With the close-quits preference off, only a quit command closes.
    if (!globalStuff::closeforreal && !globalStuff::realClose)
        return true;
    // Edited notes: one question before anything closes or is written.
    if (NotePadWin::QuitRefused()) {
        App::UndoCloseActions();
        return true;
    }
    return false;
}

void mainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    m_closing = true;
    Event_Close();
    event->accept();
    // The program has ended; a later use of the accessor gets a new window.
    forgetInstance();
    s_closedWindow = this;
}

void mainWindow::keepPreferences()
{
    // What was changed in memory and never saved goes back to the record's
    // values; then the window's place is kept unless the record holds "0 0".
    globalStuff::RereadPrefs();
    if (globalStuff::windowsizeposition.mid(2) != QStringLiteral("0 0"))
        globalStuff::windowsizeposition = globalStuff::windowsizeposition.left(1)
            + QStringLiteral(" ") + positionText();
    globalStuff::SavePrefs();
}

void mainWindow::Event_Close()
{
    if (!globalStuff::realClose)
        App::CloseActions();
    // The window is done with: no tick may start work after this.
    FetchTimer->setMode(plat::Timer::ModeOff);
    internetTimer->setMode(plat::Timer::ModeOff);

    // After a failed start or a database error nothing of the database is
    // saved: above all, the backup is not rewritten from it.
    bool backup = false;
    if (!App::fatal() && globalStuff::mDb) {
        // A file that another program holds stops here: the box says it is
        // in use, and nothing is dumped from a file that cannot be checked.
        // So does a file that takes no change (a full disk): the box gives
        // the reason without the statement. The program is closing, so what
        // helps is its next start and quit.
        closeStep([this] {
            const QString kept = QStringLiteral("The window's place is not stored, and the backup \"%1\" is kept "
                                                "as it was.")
                                     .arg(DatabaseMaintenance::kBackupName);
            RefusedFile::CheckedOrFailed(globalStuff::kMainDbName, kept, {}, [this] { keepPreferences(); },
                                         RefusedFile::Retry::AtNextQuit);
        });
        // The backup is written only from a file that passes its check, and
        // replaces the old one only once complete: a damaged file, a failed
        // or a killed dump leaves the previous backup as it was.
        backup = !App::fatal() && globalStuff::mDb
            && closeStep([] { DatabaseMaintenance::Backup(RefusedFile::Retry::AtNextQuit); });
    }
    // The archive's dump follows an archive this run changed, after the
    // backup, which its refusal (the end of the program) must not stop.
    if (!App::fatal())
        closeStep(ArchiveFollow::WriteDump);
    closeStep(globalStuff::QuitProgram);
    closeStep(closeDatabase);
    closeStep(App::ShutDownEngine);
    closeStatus = App::fatal() || !backup ? 1 : 0;
    App::quit(closeStatus);
}

void mainWindow::Event_Activate()
{
    globalStuff::mSetyear = plat::Clock::now().Year();
    // Esc cancels the update tab's run from anywhere while the window is in
    // front; the history run of the selected equities gets its watcher back
    // after a box shown mid-run took the front.
    if (!fetchPW1->isHidden() || globalStuff::blkrunning) {
        aevents.reset(new MyCarbonApplicationEventsMBS);
        aevents->Listen();
    }
}

void mainWindow::Event_Deactivate()
{
    aevents.reset();
}
