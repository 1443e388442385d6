#pragma once
// Freed large blocks given back to the system at once, as in a program just
// started, so that a read of a freed block faults instead of finding its old
// bytes. glibc gives each large block a mapping of its own only up to a
// threshold that it raises as such blocks are freed: after a few, a test's
// later blocks come from the heap and stay readable once freed. This fixes
// the threshold for the rest of the process (each test runs in a process of
// its own). Where the C library has no such threshold it does nothing.

namespace testsupport {

void GiveFreedBlocksBack();

} // namespace testsupport
