#pragma once
// The application object. The program has one; its state is static, since
// the store and stream routines write the launch log before and after it
// exists, and tests drive start-up, the error report and the close actions
// without one.

#include "store/LaunchLog.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class Reachability;
class SleepWatcher;
namespace plat {
class SingleCopy;
}

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // The most threads Qt's drawing shares its large fills and image
    // conversions out to (see the constructor).
    static constexpr int kDrawingThreads = 2;

    // The application object, or nullptr when the running application is a
    // plain QApplication (tests).
    static App *instance();

    // The program's line separator: a carriage return.
    static const QString cr;
    // The open launch-log stream ("launch messages.txt"), later reused for
    // "aWarning.txt". The store's stream, named here as well.
    static LaunchLog &boottext;
    // The launch log's file; empty once a good start has deleted it.
    static QString btext;
    // Set by the removal of an equity and by bringing a window to the front;
    // read by the closing of a chart window. Nothing sets it back.
    static bool dotrue;
    // The reachability watch and the sleep watcher made by start-up, kept
    // for the life of the program.
    static Reachability *n;
    static SleepWatcher *sleepness;

    // Start-up -----------------------------------------------------------
    // The start's first look at the data folder, before anything touches
    // it: this copy holds the folder and brings its window to the front
    // when a later start asks, or another copy holds it and this start ends
    // without touching a file. False then: the other copy came to the front
    // (exit status 0), or it could not be reached and a box has said that
    // Brackwell already runs with this data folder (status 1), or the lock
    // file was written on another computer and a box names it, that
    // computer and what to do (status 1).
    static bool ClaimDataFolder(plat::SingleCopy &copy);
    // What a later start on the folder brings to the front: the box the
    // user has to answer, if one is open, else the main window once the
    // start has shown it.
    static void ComeToFront();
    // The application's open event: data folder, launch log, splash,
    // database engine, migration and upgrade, reachability watch, main
    // database, icons, preferences, fetch panel, captions, sleep watcher.
    // Returns false when start-up failed; the "Fatal Error" box has then
    // been shown and the launch log kept.
    static bool Event_Open();
    // The start's error handling, around the application's open event and
    // the main window's: steps name the step under way in their argument
    // and answer whether the start goes on. An error in them ends the start
    // as every failure of it ends: the launch log keeps its lines and ends
    // with the step and the reason, the "Fatal Error" box says the same, and
    // the quit touches no database. False then.
    static bool RunStartSteps(const std::function<bool(QString &step)> &steps);
    // Writes one launch-log line (its text and App::cr).
    static void Log(const QString &line);
    // The start failed or the database engine reported an error: the quit
    // touches no database and the exit status is not zero.
    static bool fatal();
    static void setFatal(bool on);
    static int exitStatus() { return fatal() ? 1 : 0; }
    // Runs the event loop until the quit; returns the exit status.
    int run();
    // Ends the event loop when it runs (a quit without one has nothing to
    // end, and must not stop the nested loops of later waits).
    static void quit(int status);

    // The maker's web address and contact e-mail address (settings).
    static QString MakerWeb();
    static QString MakerEmail();

    // Unhandled errors -------------------------------------------------------
    // The sentence that names an error's kind (empty for an unknown kind).
    static QString InformationText(const std::exception &error);
    // Reports an error that escaped an event handler. Returns true when the
    // program goes on, false when it has been told to end (a database error).
    static bool Event_UnhandledException(const std::exception &error);
    // Event delivery with the report around it.
    bool notify(QObject *receiver, QEvent *event) override;

    // Shell ---------------------------------------------------------------
    // The decimal text of a reachability flag word.
    static QString Flags(int flags);
    // Shows the plain wait window for a long database command.
    static void DoWaitwindow();
    // The first step of every quit: toolbar off, "Closing Brackwell...."
    // in the visible tab's Esc hint, wait cursor.
    static void CloseActions();
    // Takes back what CloseActions showed, when a quit is refused after it.
    static void UndoCloseActions();

    // Menu commands these windows use.
    static bool _FileQuit_Action();
    static bool _devInfo_Action();

    // Menus ---------------------------------------------------------------
    // Binds the 22 command names to the commands below (start-up, after
    // the menus are built and before the main window opens).
    static void _ApplicationAddMenuHandlers();
    // The application's menu refresh (run through the global
    // EnableMenuItems, which enables every item first).
    static void Event_EnableMenuItems();
    static bool _scaption_Action();
    static bool _Pref_Action();
    static bool _AddThis_Action(int index);
    static bool _grClose_Action();
    static bool _hght_Action(int index);
    static bool _store_Action(int index);
    static bool _erec_Action(int index);
    static bool _mkgrph_Action();
    static bool _fetchAuto_Action(int index);
    static bool _noteM_Action(int index);
    static bool _tableM_Action(int index);
    static bool _infoM_Action();
    static bool _indM_Action(int index);
    static bool _archM_Action(int index);
    static bool _curM_Action(int index);
    static bool _mirrorbase_Action(int index);
    static bool _xmlSet_Action();
    static bool _setM_Action(int index);
    static bool _mrsM_Action(int index);
    static bool _sscrn_Action();
    // The Database menu's export of the checked fetched quotes as a CSV
    // file (multiple-selection commands and daily export block).
    static void DailySave();
    // The commands still to come record their calls here ("store 3",
    // "mkgrph"); tests read and clear it.
    static QStringList menuCommandLog;

    // The database engine: started at launch, stopped at the end.
    static bool StartEngine();
    static void ShutDownEngine();

private:
    static bool s_fatal;
    static bool s_running;
};
