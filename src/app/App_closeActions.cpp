// The first step of every quit, the plain wait window, and the two menu
// commands of the application object that these windows use.

#include "app/App.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "windows/SplashWindow.h"
#include "windows/Waitwindow.h"

#include <QGuiApplication>
#include <QTabWidget>
#include <QToolBar>

void App::CloseActions()
{
    mainWindow *w = mainWindow::instance();
    w->ChangeButtons(false);
    w->repaint();
    plat::StaticText *esc = w->equityTP->currentIndex() == 0 ? w->fetchEsc0 : w->fetchEsc1;
    esc->setGeometry(esc->x() - 63, esc->y(), 152, esc->height());
    esc->show();
    esc->setText(QStringLiteral("Closing Brackwell...."));
    esc->repaint();
    // Not restored: the program is ending.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void App::DoWaitwindow()
{
    globalStuff::EscapeFetch();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Waitwindow *ww = Waitwindow::instance();
    ww->TBRemove1->hide();
    ww->setContentHeight(115);
    ww->setWindowTitle(QStringLiteral("Please Wait..."));
    ww->setSt1Top(26);
    ww->st1->show();
    ww->show();
}

bool App::_FileQuit_Action()
{
    mainWindow *w = mainWindow::instance();
    if (w->fetchRunning() || globalStuff::blkrunning) {
        plat::Beep();
        return true;
    }
    globalStuff::realClose = true;
    CloseActions();
    w->close();
    return true;
}

bool App::_devInfo_Action()
{
    if (mainWindow::instance()->fetchPW0->isHidden())
        SplashWindow::instance();
    return true;
}
