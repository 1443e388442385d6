// Stand-ins for the menu commands that later work brings; each records its
// call in App::menuCommandLog and reports the command as carried out.

#include "app/App.h"

namespace {
bool note(const char *name, int index = -1)
{
    App::menuCommandLog << (index < 0 ? QString::fromLatin1(name)
                                      : QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(index));
    return true;
}
} // namespace

// Stand-in: the preferences window's command replaces it.
bool App::_Pref_Action() { return note("Pref"); }
// Stand-in: the window height commands replace it.
bool App::_hght_Action(int index) { return note("hght", index); }
// Stand-in: the Database menu commands replace it.
bool App::_store_Action(int index) { return note("store", index); }
// Stand-in: the Records menu commands replace it.
bool App::_erec_Action(int index) { return note("erec", index); }
// Stand-in: the mirror commands of the archive window replace it.
bool App::_mirrorbase_Action(int index) { return note("mirrorbase", index); }
// Stand-in: the archive window's XML setting replaces it.
bool App::_xmlSet_Action() { return note("xmlSet"); }
// Stand-in: the Settings menu commands replace it.
bool App::_setM_Action(int index) { return note("setM", index); }
