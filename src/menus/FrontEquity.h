#pragma once
// What the window-targeted commands read of the window in front: the active
// tab of the table window's or the NotePad's strip (nullptr while the
// window is closed or its strip is empty), the equity the Info and Graphs
// commands take from a window other than the main one (which the menu
// refresh names on their items), and the selected row of the main window's
// list with the tests the commands share.

#include <QString>

class Tab;
class NoteTab;
class mainWindow;

namespace frontEquity {

// The table window's active tab: tabList at hdrActiveTab of its Header.
Tab *activeTableTab();
// The NotePad's active tab: tabList at hdrActiveTab of its NBHeader.
NoteTab *activeNoteTab();

// The equity the Info command takes while focuswindow names a window other
// than the main one: the active tab's (table window, NotePad) or the front
// chart's symbol and market with its id. An empty symbol: the window holds
// none, and the command takes the equity list's selected row. None: the
// window shows no equity (no tab, the journal's tab).
struct InfoEquity {
    QString symbol, market, id;
    bool none = false;
};
InfoEquity infoEquity();
// The id the Graphs command hands to the chart opener while focuswindow
// names a window other than the main one: the table's or the note's; empty
// for the other windows.
QString graphEquity();
// The name the equity list gives the equity of that id (its text before
// the first ".....", trimmed, without "*"); empty when the list lacks it.
QString listedName(const mainWindow *w, const QString &id);

// A sector heading row of the equity list: its text ends in "Sector...".
bool isSectorRow(const QString &text);
// The selected update-list row when it stands for a fetched equity (not
// still to be fetched, not a section or index row); -1 otherwise.
int fetchedEquityRow(const mainWindow *w);

} // namespace frontEquity
