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

// Stand-in: the graph command replaces it.
bool App::_mkgrph_Action() { return note("mkgrph"); }
// Stand-in: the fetch-selection commands replace it.
bool App::_fetchAuto_Action(int index) { return note("fetchAuto", index); }
// Stand-in: the Notes menu commands replace it.
bool App::_noteM_Action(int index) { return note("noteM", index); }
// Stand-in: the Tables menu commands replace it.
bool App::_tableM_Action(int index) { return note("tableM", index); }
// Stand-in: the Info menu command replaces it.
bool App::_infoM_Action() { return note("infoM"); }
// Stand-in: the indices commands replace it.
bool App::_indM_Action(int index) { return note("indM", index); }
// Stand-in: the Archives menu commands replace it.
bool App::_archM_Action(int index) { return note("archM", index); }
// Stand-in: the currency commands replace it.
bool App::_curM_Action(int index) { return note("curM", index); }
// Stand-in: the multiple-selection commands replace it.
bool App::_mrsM_Action(int index) { return note("mrsM", index); }
// Stand-in: the table-height synchronisation command replaces it.
bool App::_sscrn_Action() { return note("sscrn"); }
