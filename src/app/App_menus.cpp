// The binding of the menu items' names to the application's commands, and
// the commands the Graphs menu and the captions switch need now.

#include "app/App.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/ui/ProgressWheel.h"

#include <QAction>

QStringList App::menuCommandLog;

// Event_Open calls this after creating the menu bar and before the first window opens. The
// handlers share one signature: a command without an index has its argument dropped in the lambda,
// and the command's own bool is handed back.
void App::_ApplicationAddMenuHandlers()
{
    using menus::AddMenuHandler;
    // In this order, each under exactly this name; the item names differ in
    // case from some of them ("sCaption", "fetchauto", "mirrorBase").
    AddMenuHandler(QStringLiteral("scaption"), [](int) { return _scaption_Action(); });
    AddMenuHandler(QStringLiteral("Pref"), [](int) { return _Pref_Action(); });
    AddMenuHandler(QStringLiteral("devInfo"), [](int) { return _devInfo_Action(); });
    AddMenuHandler(QStringLiteral("AddThis"), [](int i) { return _AddThis_Action(i); });
    AddMenuHandler(QStringLiteral("grClose"), [](int) { return _grClose_Action(); });
    AddMenuHandler(QStringLiteral("hght"), [](int i) { return _hght_Action(i); });
    AddMenuHandler(QStringLiteral("FileQuit"), [](int) { return _FileQuit_Action(); });
    AddMenuHandler(QStringLiteral("store"), [](int i) { return _store_Action(i); });
    AddMenuHandler(QStringLiteral("erec"), [](int i) { return _erec_Action(i); });
    AddMenuHandler(QStringLiteral("mkgrph"), [](int) { return _mkgrph_Action(); });
    AddMenuHandler(QStringLiteral("fetchAuto"), [](int i) { return _fetchAuto_Action(i); });
    AddMenuHandler(QStringLiteral("noteM"), [](int i) { return _noteM_Action(i); });
    AddMenuHandler(QStringLiteral("tableM"), [](int i) { return _tableM_Action(i); });
    AddMenuHandler(QStringLiteral("infoM"), [](int) { return _infoM_Action(); });
    AddMenuHandler(QStringLiteral("indM"), [](int i) { return _indM_Action(i); });
    AddMenuHandler(QStringLiteral("archM"), [](int i) { return _archM_Action(i); });
    AddMenuHandler(QStringLiteral("curM"), [](int i) { return _curM_Action(i); });
    AddMenuHandler(QStringLiteral("mirrorbase"), [](int i) { return _mirrorbase_Action(i); });
    AddMenuHandler(QStringLiteral("xmlSet"), [](int) { return _xmlSet_Action(); });
    AddMenuHandler(QStringLiteral("setM"), [](int i) { return _setM_Action(i); });
    AddMenuHandler(QStringLiteral("mrsM"), [](int i) { return _mrsM_Action(i); });
    AddMenuHandler(QStringLiteral("sscrn"), [](int) { return _sscrn_Action(); });
    // Comes last, when the names above are all bound.
    menus::InstallMenuEvents();
}

bool App::_scaption_Action()
{
    globalStuff::ShowCaptions();
    return true;
}

// Returns true even when menus::AddThis gives no item for the index; the focus step is then
// skipped.
bool App::_AddThis_Action(int index)
{
    QAction *item = menus::AddThis(index);
    // The order of the tests matters: item is checked before its text is read, and exists() before
    // instance(), so this line does not ask for a main window that is not there. While fetchPW0 is
    // not hidden, the focus is left alone; without a main window it is requested.
    if (item && (!mainWindow::exists() || mainWindow::instance()->fetchPW0->isHidden()))
        globalStuff::WindowFocus(item->text());
    return true;
}

bool App::_grClose_Action()
{
    globalStuff::CloseAllGraphs();
    return true;
}
