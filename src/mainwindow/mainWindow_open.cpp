// The main window's open and close events: the end of start-up, and the
// shutdown after the close actions.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/Icons.h"
#include "platform/system/Date.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/markets.h"
#include "store/months.h"
#include "store/prefs.h"
#include "windows/SplashWindow.h"

#include <QApplication>
#include <QFile>

void mainWindow::Event_Open()
{
    globalStuff::LoadHolidays();
    globalStuff::LoadMosDays();
    globalStuff::LoadCurrency();
    globalStuff::initNote();
    globalStuff::initPage();
    globalStuff::initGraph();
    globalStuff::storetime[1] = plat::Clock::now();
    setContentWidth(onSmallScreen() ? kSmallContentWidth : kContentWidth);
    if (globalStuff::mDb) {
        globalStuff::GetBase();
        globalStuff::CreateJournal();
    }
    SplashWindow::closeIfOpen();
    // A good start leaves no launch log behind.
    App::boottext.Close();
    if (!App::btext.isEmpty())
        QFile::remove(App::btext);
    App::btext.clear();
}

void mainWindow::Event_Close()
{
    if (!globalStuff::realClose)
        App::CloseActions();

    // After a failed start or a database error nothing of the database may
    // be saved: above all, the backup must not be rewritten from it.
    if (!App::fatal() && globalStuff::mDb) {
        // What the preferences window stored since start-up comes back first.
        globalStuff::RereadPrefs();
        const QString held = globalStuff::windowsizeposition.mid(2);
        if (held != QStringLiteral("0 0"))
            globalStuff::windowsizeposition = globalStuff::windowsizeposition.left(1)
                + QStringLiteral(" ") + QString::number(geometry().top()) + QStringLiteral(" ")
                + QString::number(geometry().left());
        globalStuff::SavePrefs();
        globalStuff::mDb->Dump(plat::DataFile(QStringLiteral("charts backup.xml")));
    }

    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();

    if (!App::fatal() && globalStuff::mDb) {
        globalStuff::mDb->Flush();
        globalStuff::mDb->Close();
        globalStuff::mDb.reset();
    }
    App::ShutDownEngine();
    App::quit(App::exitStatus());
}
