#pragma once
// Waits that let the program run while they last ("yield until a flag is
// set"): a nested event loop that tests the flag whenever it has handled its
// events (so the handler that sets it ends the wait) and at least every 20 ms,
// never a busy loop.

#include <QtGlobal>
#include <functional>

namespace plat {

// Runs the event loop until done() is true or timeoutMs has passed
// (timeoutMs < 0: no limit). Returns done()'s last value.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs = -1);

// Lets events run for the given time (0: handles what is pending, returns).
void ProcessEventsFor(int milliseconds);

} // namespace plat

namespace plat {

// A pause of a number of seconds (0.02, 0.5, 2 ...): events run meanwhile,
// and the test scale of the timers applies.
void Pause(double seconds);

} // namespace plat
