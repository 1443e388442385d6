/*
 * Clears the shared table pointer when the window it names is destroyed, leaving another window's
 * registration alone.
 */
#include "controls/TableHost.h"

TableHost::~TableHost()
{
    if (s_table == this)
        s_table = nullptr;
}
