// The application's open event: everything the main window relies on from
// its first moment, in a fixed order, each step reported as one line of the
// launch log. A failure ends the sequence and keeps the log.

#include "app/App.h"

#include "app/Pictures.h"
#include "app/Reachability.h"
#include "app/SleepWatcher.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuBar1.h"
#include "menus/MenuItems.h"
#include "platform/db/Engine.h"
#include "platform/system/Exceptions.h"
#include "platform/system/ReadAhead.h"
#include "platform/system/Settings.h"
#include "platform/system/SingleCopy.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShowInFront.h"
#include "platform/ui/WindowList.h"
#include "store/DatabaseMaintenance.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/migration.h"
#include "store/months.h"
#include "store/prefs.h"
#include "windows/ArchiveWindow.h"
#include "windows/SplashWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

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
        menus::sCaption()->setText(QStringLiteral("Show Icon Captions"));
    mainWindow *w = mainWindow::instance();
    w->TBmain1->showCaptions(!off);
    w->searchField->setCaption(off ? QString() : QStringLiteral("Search"));
}

// The text an error carries, on one line, for the box of a failed start:
// an error of the engine in its own words, without the statement they came
// from, which tells a user nothing.
QString reasonOf(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const plat::DatabaseException *>(&error))
        return db->reason();
    if (const auto *own = dynamic_cast<const plat::Exception *>(&error); own && !own->message().isEmpty())
        return own->message();
    const QString kind = App::InformationText(error);
    return kind.isEmpty() ? QString::fromUtf8(error.what()) : kind;
}

// The same for the launch log: an error of the engine whole, the statement
// with it. A refused file is worded whole already.
QString detailOf(const std::exception &error)
{
    if (dynamic_cast<const RefusedFile::Refusal *>(&error))
        return reasonOf(error);
    if (const auto *db = dynamic_cast<const plat::DatabaseException *>(&error))
        return QStringLiteral("database error ") + QString::number(db->number())
            + QStringLiteral(": ") + db->message();
    return reasonOf(error);
}

// The steps stopped: the launch log keeps the lines written so far and ends
// with the step that failed and the whole error; the box says which step
// and why, and where the log is, or that it could not be written (a
// read-only folder, a full disk).
void startFailed(const QString &step, const QString &reason, const QString &detail)
{
    const QString stopped = QStringLiteral("The start-up stopped at ") + step + QStringLiteral(": ");
    if (!App::boottext.isOpen() && !App::btext.isEmpty())
        App::boottext.append(App::btext);
    App::boottext.WriteLine(stopped + detail);
    App::boottext.Close();
    const bool kept = !App::btext.isEmpty() && App::boottext.path() == App::btext
        && !App::boottext.lost();
    App::setFatal(true);
    SplashWindow::closeIfOpen();
    const QString log = kept
        ? QStringLiteral(" The steps are listed in ") + App::btext + QStringLiteral(".")
        : QStringLiteral(" The steps could not be written to the launch log")
            + (App::btext.isEmpty() ? QString() : QStringLiteral(" ") + App::btext)
            + QStringLiteral(".");
    // The reason as a sentence, before the one about the log.
    const bool ended = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!'))
        || reason.endsWith(QLatin1Char('?'));
    fatalBox(stopped + reason + (ended ? QString() : QStringLiteral(".")) + log);
}

// Why the launch log cannot be made: in a data folder whose modes take no
// new file, that the folder is read-only (the system's "Permission denied"
// would not say which file or why); otherwise the system's reason.
QString launchLogRefused()
{
    const QString folder = plat::DataFolder();
    if (QFileInfo(folder).isDir() && !QFile::permissions(folder).testFlag(QFileDevice::WriteOwner))
        return QStringLiteral("The launch log cannot be written: the data folder (%1) is read-only.").arg(folder);
    return QStringLiteral("The launch log cannot be written (%1).").arg(App::boottext.error());
}

} // namespace

void App::Log(const QString &line)
{
    boottext.WriteLine(line);
}

bool App::StartEngine()
{
    return plat::db::StartEngine();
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
    plat::db::StopEngine();
}

bool App::RunStartSteps(const std::function<bool(QString &step)> &steps)
{
    // The step under way, named in the report when one fails.
    QString step;
    try {
        return steps(step);
    } catch (const std::exception &error) {
        startFailed(step, reasonOf(error), detailOf(error));
    } catch (...) {
        startFailed(step, QStringLiteral("an error of unknown kind"), QStringLiteral("an error of unknown kind"));
    }
    return false;
}

bool App::ClaimDataFolder(plat::SingleCopy &copy)
{
    switch (copy.claim()) {
    case plat::SingleCopy::Claim::Held:
        connect(&copy, &plat::SingleCopy::frontRequested, &copy, &App::ComeToFront);
        return true;
    case plat::SingleCopy::Claim::NoLock:
        return true;
    case plat::SingleCopy::Claim::OtherInFront:
        return false;
    case plat::SingleCopy::Claim::OtherHost:
        // Only the user can tell whether Brackwell runs on that computer.
        setFatal(true);
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Brackwell may be running with this data folder on another computer."),
            {QDir::toNativeSeparators(plat::DataFolder()), QString(),
             QStringLiteral("Its lock file \"%1\" was written on the computer \"%2\": quit "
                            "Brackwell there, or, if it does not run there, remove \"%1\" from "
                            "the data folder and start Brackwell again.")
                 .arg(plat::SingleCopy::kLockName, copy.lockHost())}));
        return false;
    case plat::SingleCopy::Claim::OtherSilent:
        break;
    }
    setFatal(true);
    plat::MsgBox(plat::MessageText(
        QStringLiteral("Brackwell already runs with this data folder."),
        {QDir::toNativeSeparators(plat::DataFolder()), QString(),
         QStringLiteral("Its window could not be brought to the front. Switch to it, or quit "
                        "it before you start Brackwell again.")}));
    return false;
}

void App::ComeToFront()
{
    if (QWidget *box = QApplication::activeModalWidget())
        plat::ShowInFront(box);
    else if (mainWindow::exists() && mainWindow::instance()->isVisible())
        plat::ShowInFront(mainWindow::instance());
}

bool App::Event_Open()
{
    return RunStartSteps([](QString &step) {
        // The pictures the splash and the main window show are read on a
        // worker thread meanwhile (the program has started reading them
        // already).
        Pictures::PreloadStartPictures();
        plat::InstallWindowList();
        // The document type, then the menus, then their commands: all
        // before the first window opens.
        FileTypes::Create();
        MenuBar1::instance();
        _ApplicationAddMenuHandlers();
        // An archive copy lists its equity in the archive window.
        ArchiveWindow::InstallListHook();
        step = QStringLiteral("the launch log");
        plat::EnsureDataFolder();
        btext = plat::DataFile(QStringLiteral("launch messages.txt"));
        QFile::remove(btext);
        if (!boottext.create(btext))
            throw plat::Exception(launchLogRefused());

        step = QStringLiteral("the splash window");
        // Its texts are the first the start measures: the font
        // configuration the start reads ahead is ready by then.
        plat::WaitForFontConfig();
        SplashWindow::instance();
        Log(QStringLiteral("Splashwindow opened"));

        step = QStringLiteral("the database engine");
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

        DatabaseMaintenance::RemoveRestoreLeftovers();
        // An older data folder moved in on a first start; the files brought
        // to the current schema.
        step = QStringLiteral("the move of the older data folder");
        if (!QFile::exists(plat::DataFile(globalStuff::kMainDbName)))
            globalStuff::MoveAppData();
        // A main file that cannot be used ends the start here, before
        // anything works on it; a lost one comes back from its backup. The
        // boxes give the backup's date in the program's words, which need
        // the month table.
        step = QStringLiteral("the main database file");
        globalStuff::LoadMosDays();
        if (const QStringList rebuilt = globalStuff::CheckMainFile(); !rebuilt.isEmpty())
            plat::MsgBox(plat::MessageText(QStringLiteral("The Database Was Rebuilt"), rebuilt));
        // Only a failed upgrade of the main file ends the start here.
        step = QStringLiteral("the upgrade of the main database");
        globalStuff::UpdateApp();

        step = QStringLiteral("the reachability watch");
        delete n;
        n = new Reachability(instance());
        if (n->Start())
            Log(QStringLiteral("Network reachability monitor initiated"));

        step = QStringLiteral("the main database");
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        if (!globalStuff::mDb)
            throw plat::Exception(QStringLiteral("\"") + globalStuff::kMainDbName
                                  + QStringLiteral("\" could not be opened or created."));

        step = QStringLiteral("the flag icons");
        globalStuff::initAllFlags();
        step = QStringLiteral("the preferences");
        globalStuff::ReadPrefs();
        globalStuff::settimeperiod = globalStuff::autotime;
        globalStuff::retrvdays = globalStuff::dayhist * 5 + 5;
        step = QStringLiteral("the fetch panel");
        globalStuff::initButtonPanel();

        // The fetch panel shows its new pictures.
        step = QStringLiteral("the toolbar captions");
        setToolbarCaptions();
        mainWindow::instance()->fetchBkgrnd->update();

        step = QStringLiteral("the sleep watcher");
        delete sleepness;
        sleepness = new SleepWatcher(instance());
        sleepness->Start();
        return true;
    });
}
