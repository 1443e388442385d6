// The application's small commands: Preferences, About and Quit.

#include "app/App.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"
#include "windows/PrefWindow.h"
#include "windows/SplashWindow.h"

bool App::_Pref_Action()
{
    mainWindow *w = mainWindow::instance();
    if (!w->fetchPW0->isHidden() || !w->fetchPW1->isHidden())
        return true;
    // The timed fetch must not fire behind the modal window; it resumes for
    // the time left, unless the new settings switched it off.
    if (globalStuff::autofetch)
        w->DemandSleep();
    PrefWindow::instance()->ShowModal();
    if (globalStuff::autofetch) {
        globalStuff::resetSleep();
        globalStuff::ResetTimer();
    }
    return true;
}

bool App::_devInfo_Action()
{
    // Only the portfolio tab's wheel keeps the about box away.
    if (mainWindow::instance()->fetchPW0->isHidden())
        SplashWindow::instance()->show();
    return false;
}

bool App::_FileQuit_Action()
{
    mainWindow *w = mainWindow::instance();
    if (!w->fetchPW0->isHidden() || !w->fetchPW1->isHidden() || globalStuff::bulkRemove) {
        plat::Beep();
        return false;
    }
    globalStuff::realClose = true;
    CloseActions();
    // The program ends through the main window's close, which saves the
    // preferences and the backup.
    w->close();
    return true;
}
