// The application's open event: everything the main window relies on from
// its first moment, in a fixed order, each step reported as one line of the
// launch log. A failure ends the sequence and keeps the log.

#include "app/App.h"

#include "app/Reachability.h"
#include "app/SleepWatcher.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/ui/MessageBox.h"
#include "store/databases.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/migration.h"
#include "store/prefs.h"
#include "windows/SplashWindow.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <sqlite3.h>

namespace {

void fatalBox(const QString &information)
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Fatal Error"),
                                   {QStringLiteral("Brackwell will close."), QString(),
                                    QStringLiteral("Please contact Dunmorrow"),
                                    QStringLiteral("...by email at ") + App::MakerEmail(),
                                    QString(),
                                    QStringLiteral("...with the following information:"),
                                    information}));
}

void setToolbarCaptions()
{
    const bool off = globalStuff::captionSet == QStringLiteral("0");
    if (off)
        mainWindow::instance()->sCaption->setText(QStringLiteral("Show Icon Captions"));
    mainWindow::instance()->TBmain1->showCaptions(!off);
}

} // namespace

void App::Log(const QString &line)
{
    boottext.WriteLine(line);
}

bool App::StartEngine()
{
    return sqlite3_initialize() == SQLITE_OK;
}

void App::ShutDownEngine()
{
    // Connections go first: the engine must not be stopped under them.
    if (globalStuff::mDb)
        globalStuff::mDb->Close();
    globalStuff::mDb.reset();
    if (globalStuff::aDb)
        globalStuff::aDb->Close();
    globalStuff::aDb.reset();
    sqlite3_shutdown();
}

bool App::Event_Open()
{
    try {
        // 1-2. The data folder and a fresh launch log in it.
        plat::EnsureDataFolder();
        btext = plat::DataFile(QStringLiteral("launch messages.txt"));
        QFile::remove(btext);
        if (!boottext.create(btext))
            throw plat::Exception(QStringLiteral("The launch log cannot be written."));

        // 4. Splash.
        SplashWindow::instance();
        Log(QStringLiteral("Splashwindow opened"));

        // 5. Database engine.
        const bool engine = StartEngine();
        Log(QStringLiteral("SQLite initialized"));
        if (!engine) {
            boottext.Close();
            setFatal(true);
            SplashWindow::closeIfOpen();
            fatalBox(QStringLiteral("SQLite was not initialized."));
            return false;
        }
        Log(QStringLiteral("SQLite cache created"));

        // 6-7. An older data folder moved in on a first start; the files
        // brought to the current schema.
        if (!QFile::exists(plat::DataFile(globalStuff::kMainDbName)))
            globalStuff::MoveAppData();
        globalStuff::UpdateApp();

        // 8. Reachability watch.
        delete n;
        n = new Reachability(instance());
        if (n->Start())
            Log(QStringLiteral("Network reachability monitor initiated"));

        // 9. Main database.
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        if (!globalStuff::mDb)
            throw plat::Exception(QStringLiteral("The main database is not open."));

        // 10-13. Icons, preferences, derived settings, fetch panel.
        globalStuff::initAllFlags();
        globalStuff::ReadPrefs();
        globalStuff::settimeperiod = globalStuff::autotime;
        globalStuff::retrvdays = globalStuff::dayhist * 5 + 5;
        globalStuff::initButtonPanel();

        // 14-15. Toolbar captions; the fetch panel shows its new pictures.
        setToolbarCaptions();
        mainWindow::instance()->fetchBkgrnd->update();

        // 16. Sleep watcher.
        delete sleepness;
        sleepness = new SleepWatcher(instance());
        sleepness->Start();
        return true;
    } catch (...) {
        boottext.Close();
    }
    // The steps above stopped: the log keeps the lines written so far.
    setFatal(true);
    SplashWindow::closeIfOpen();
    fatalBox(QStringLiteral("The start-up did not complete; its steps are listed in ")
             + btext + QStringLiteral("."));
    return false;
}
