#pragma once
// The standard arrow: every wait cursor set on the way is taken back. The
// end of a fetch and the update list's painting after a run both use it.
void arrowCursor();
