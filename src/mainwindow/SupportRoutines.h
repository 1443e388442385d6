#pragma once
// Main-window support routines of the module globalStuff that start-up,
// quit, sleep and the wait window call. Each does the part of its work those
// callers rely on; the main window's own code completes them.

#include "mainwindow/Icons.h"

#include <QString>
#include <utility>

namespace globalStuff {

// Draws the fetch button panel's pictures into buttonpic (after the flags).
void initButtonPanel();
// Ends a quick quote or single-page request and returns the main window,
// its editor and its quick-fetch box to idle.
void EscapeFetch();
// The quick-fetch box's look during a history download (on) or idle (off).
void setQuickFetch(bool on);
// The Clear command: the search field emptied; on the update tab the list
// rebuilt in manual mode with the schedule off, on the portfolio tab the
// idle reset.
void clearReset();
// The bounded wait for a single page request within the internet time-out.
void CallWait();
// The "Internet Information" box of a page time-out, with the time-out of
// the setting svInt.
void ShowTimeoutBox();
// Sets or clears the help tags (and those of the wait window while it is
// open).
void makeHelp();
// Switches the toolbar captions on or off.
void ShowCaptions();
// Re-arms the automatic-fetch schedule; the sleep is over.
void ResetTimer();
// After a wake or a network change: reads the network state into
// netconnected and enables the fetch controls by it.
void resetSleep();

// The main window on the screens, and the end of the program ---------------
// The top and left stored in windowsizeposition (from its third character:
// top, one or more blanks, left; a text without a number reads 0).
std::pair<int, int> StoredTopLeft();
// The first screen whose whole area holds the stored top-left corner, kept
// in whichscreen; none: screen 0, and outofbounds set.
int WhichWindow();
// The compact rule, one for every window and panel: the screen's available
// area is under 1200 pixels wide or under 900 high. A screen that does not
// exist (any more) counts as the main screen.
bool IsCompactScreen(int screen);
// Sizes the main window for screen whichscreen: height from the size step
// and the screen's available height, width 729 (compact) or 809, both fixed;
// whichsize and pixelheight renewed; equity-list columns 1 and 2 at 54, 70.
void SetPrefs();
// Closes every window of the program, the back-most first.
void QuitProgram();

} // namespace globalStuff
