#pragma once
// The application's mouse cursor as the program sets it: the wait cursor
// while it works, the standard arrow when done.

namespace plat {

void WaitCursor();
// The standard arrow: every wait cursor set on the way is taken back.
void ArrowCursor();

} // namespace plat
