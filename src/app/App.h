#pragma once
// The application object. The program has one; its state is static, since
// the store and stream routines write the launch log before and after it
// exists, and tests drive start-up, the error report and the close actions
// without one.

#include "store/LaunchLog.h"

#include <QApplication>
#include <QString>
#include <exception>

class Reachability;
class SleepWatcher;

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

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
    // The application's open event: data folder, launch log, splash,
    // database engine, migration and upgrade, reachability watch, main
    // database, icons, preferences, fetch panel, captions, sleep watcher.
    // Returns false when start-up failed; the "Fatal Error" box has then
    // been shown and the launch log kept.
    static bool Event_Open();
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

    // The database engine: started at launch, stopped at the end.
    static bool StartEngine();
    static void ShutDownEngine();

private:
    static bool s_fatal;
    static bool s_running;
};
