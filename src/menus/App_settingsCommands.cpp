// The Settings menu's running values (holidays, time-out, timed-fetch
// period, history days, market of choice), the XML file setting and the
// archive's mirror with cost and note. None of them is stored: the stored
// preferences come back at the next start.

#include "app/App.h"

#include "mainwindow/mainWindow.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"
#include "store/prefs.h"
#include "windows/ArchiveWindow.h"

#include <QComboBox>

bool App::_setM_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    if (!w->fetchPW1->isHidden() || !w->fetchPW0->isHidden())
        return true;
    if (index >= 0 && index <= 1) {
        globalStuff::holidays = globalStuff::ReplacePrefToken(globalStuff::holidays, 1, index);
    } else if (index >= 2 && index <= 4) {
        globalStuff::svInt = QString::number(index - 2);
    } else if (index >= 5 && index <= 8) {
        globalStuff::settimeperiod = index - 4;
    } else if (index >= 9 && index <= 14) {
        globalStuff::retrvdays = (index - 8) * 5;
    } else if (index >= 15 && index <= 22) {
        globalStuff::holidays = globalStuff::ReplacePrefToken(globalStuff::holidays, 3, index - 15);
        w->editCB[0]->setCurrentIndex(index - 15);
    }
    return true;
}

bool App::_xmlSet_Action()
{
    ArchiveWindow::instance()->ArchAsFrm();
    return true;
}

bool App::_mirrorbase_Action(int index)
{
    ArchiveWindow *archive = ArchiveWindow::instance();
    archive->totalbase = true;
    if (index == 0)
        archive->MakeXMLFile();
    else
        archive->LoadXMLFile();
    archive->totalbase = false;
    return true;
}
