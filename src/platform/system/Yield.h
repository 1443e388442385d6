#pragma once
// The yield point of a long loop on the event thread: the loop calls it after
// each row, and pending events (paints, timers, keys such as Esc) run at most
// every few milliseconds, so a loop of many cheap steps stays cheap while the
// program keeps answering.

namespace plat {

// Runs the pending events when the last run was kYieldIntervalMs or more
// ago; otherwise returns at once.
void YieldToEvents();

// The shortest time between two runs of the pending events.
constexpr int kYieldIntervalMs = 5;

} // namespace plat
