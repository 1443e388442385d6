// The main window's open and close events: the end of start-up, and the
// shutdown after the close actions.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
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
    globalStuff::storetime[1] = plat::Clock::now();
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

void mainWindow::readPrefsAtClose()
{
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from choices"));
    if (!rs->FirstRecord())
        return;
    const QString size = rs->field(QStringLiteral("SizeDB"));
    using globalStuff::PrefToken;
    globalStuff::windowsizeposition = size.left(1) + QStringLiteral(" ")
        + rs->field(QStringLiteral("PositionDB"));
    globalStuff::holidays = rs->field(QStringLiteral("HolidayDB"));
    globalStuff::svInt = size.mid(2, 1);
    globalStuff::captionSet = size.mid(4, 1);
    globalStuff::dayhist = PrefToken(size, 7, globalStuff::dayhist);
    globalStuff::autotime = PrefToken(size, 9, globalStuff::autotime);
    globalStuff::FlagsOn = PrefToken(size, 11, 0) == 1;
    globalStuff::saveload = size.right(1);
}

void mainWindow::Event_Close()
{
    if (!globalStuff::realClose)
        App::CloseActions();

    // After a failed start or a database error nothing of the database may
    // be saved: above all, the backup must not be rewritten from it.
    if (!App::fatal() && globalStuff::mDb) {
        readPrefsAtClose();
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
