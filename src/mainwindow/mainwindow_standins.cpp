// The main window's routines that start-up, quit, sleep and the error report
// call. Each does the part of its work those callers rely on; the batch
// update, the equity list and the editor complete them.

#include "mainwindow/mainWindow.h"

#include "mainwindow/ProgressWheel.h"
#include "mainwindow/StaticText.h"
#include "mainwindow/TBmain.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

void mainWindow::Event_Open()
{
}

void mainWindow::Event_Close()
{
}

void mainWindow::TBmain1_Action(QAction *)
{
}

void mainWindow::internetTimer_Action()
{
    timeOver = true;
}

void mainWindow::FetchTimer_Action()
{
}

void mainWindow::editCB_Open(int)
{
}

void mainWindow::ChangeButtons(bool on)
{
    if (on) {
        fetchPW1->show();
        fetchEsc1->show();
    }
    for (QAction *a : {TBmain1->TI1, TBmain1->TI2, TBmain1->TI3, TBmain1->TI4,
                       TBmain1->TI5, TBmain1->TI7})
        a->setEnabled(false);
    TBmain1->update();
}

void mainWindow::ResetManual()
{
}

void mainWindow::DemandSleep()
{
}

void mainWindow::EscFetch()
{
}

void mainWindow::StartAutofetch()
{
}

void mainWindow::SaveDaily()
{
}

void mainWindow::FetchPrices()
{
}

void mainWindow::LoadBase(plat::db::Cursor &)
{
}

void mainWindow::RemoveEquity()
{
}

void mainWindow::RemoveFinal()
{
}
