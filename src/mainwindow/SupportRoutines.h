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
// Ends any running fetch and returns the main window to idle.
void EscapeFetch();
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
