// The least page switch of a table tab: only the selection mark. The table
// window's page switching (saving and refilling its day list and summary)
// replaces both.

#include "controls/Tab.h"

void Tab::deactivate() { labelActive = false; } // table tab page switching replaces this
void Tab::activate() { labelActive = true; }    // table tab page switching replaces this
