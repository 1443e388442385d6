#pragma once
// Main-window support routines of the module globalStuff that start-up,
// quit, sleep and the wait window call. Each does the part of its work those
// callers rely on; the main window's own code completes them.

#include "mainwindow/Icons.h"

#include <QString>

namespace globalStuff {

// Draws the fetch button panel's pictures into buttonpic (after the flags).
void initButtonPanel();
// Sizes the main window from the size step and the screen.
void SetPrefs();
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

} // namespace globalStuff
