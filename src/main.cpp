#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "store/globalStuff.h"

int main(int argc, char *argv[])
{
    App app(argc, argv);
    if (!App::Event_Open())
        return App::exitStatus();
    mainWindow::instance()->show();
    const int status = app.run();
    globalStuff::ReleaseState();
    return status;
}
