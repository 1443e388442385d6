// The main window's icon canvases as they open.

#include "mainwindow/mainWindow.h"

#include "mainwindow/Icons.h"
#include "mainwindow/cvInfo.h"

// The information icons are drawn afresh each time the company-search
// canvas opens; the canvas shows element 0.
void mainWindow::cvInfoMain_Open()
{
    globalStuff::initInfo();
    cvInfoMain->update();
}
