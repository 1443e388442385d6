#pragma once
// What the window-targeted commands read of the window in front: the active
// tab of the table window's or the NotePad's strip (nullptr while the
// window is closed or its strip is empty), and the selected row of the main
// window's list with the tests the commands share.

#include <QString>

class Tab;
class NoteTab;
class mainWindow;

namespace frontEquity {

// The table window's active tab: tabList at hdrActiveTab of its Header.
Tab *activeTableTab();
// The NotePad's active tab: tabList at hdrActiveTab of its NBHeader.
NoteTab *activeNoteTab();

// A sector heading row of the equity list: its text ends in "Sector...".
bool isSectorRow(const QString &text);
// The selected update-list row when it stands for a fetched equity (not
// still to be fetched, not a section or index row); -1 otherwise.
int fetchedEquityRow(const mainWindow *w);

} // namespace frontEquity
