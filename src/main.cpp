#include "app/App.h"
#include "app/Pictures.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/ReadAhead.h"
#include "platform/system/Settings.h"
#include "platform/system/SingleCopy.h"
#include "platform/ui/FirstPaint.h"
#include "store/globalStuff.h"

int main(int argc, char *argv[])
{
    // The font configuration and two kinds of plug-in are read on a thread
    // of their own while the application object, the menus and the splash
    // window are made: the network-information plug-ins (the reachability
    // watch's) and the image-format ones (Qt asks each of them about the
    // standard icons of the main window's menu bar and toolbar). Loading
    // the plug-ins ahead saves about 3.5 ms of an ordinary start under an X
    // server, and about 8 ms of a first start.
    plat::StartReadAhead({QStringLiteral("networkinformation"), QStringLiteral("imageformats")});
    // So are the pictures the splash window and the main window show, from
    // now on: the splash asks for them as soon as the application object is
    // made, and making it can take long (the connection to the display).
    // Both threads started here rather than once the application object
    // exists save 4-7 ms of an ordinary start under an X server, and about
    // 16 ms of a first start.
    Pictures::PreloadStartPictures();
    App app(argc, argv);
    // One copy per data folder: a start beside a running copy brings that
    // copy's window to the front and ends here, having touched no file.
    plat::SingleCopy copy(plat::DataFolder());
    if (!App::ClaimDataFolder(copy))
        return App::exitStatus();
    if (!App::Event_Open())
        return App::exitStatus();
    // BRACKWELL_QUIT_AFTER_FIRST_PAINT, when set, ends the program as soon
    // as the main window has painted once, without the quit's actions (no
    // preferences saved, no backup). The start-up benchmark times whole
    // starts with it; it changes nothing about the start itself.
    if (qEnvironmentVariableIsSet("BRACKWELL_QUIT_AFTER_FIRST_PAINT"))
        new plat::QuitAfterFirstPaint(mainWindow::instance());
    mainWindow::instance()->show();
    // The main window's opening is the start's last part: a failed step
    // there ends the program as a failed start does.
    if (App::fatal())
        return App::exitStatus();
    const int status = app.run();
    globalStuff::ReleaseState();
    return status;
}
