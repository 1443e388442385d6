#pragma once
// While one exists, the dump reader moves its window to a new block at each
// refill and overwrites the old one, so that a value kept as a view of the
// window across a refill reads U+FFFD in place of its text: a load that
// kept one stores or refuses wrong text, on any allocator and under the
// sanitizers (XmlPullReader::setMoveWindowOnRefill). Process-wide while it
// lives; nothing else changes in what the reader reads.

#include "platform/db/XmlPullReader.h"

namespace testsupport {

class MovedDumpWindows {
public:
    MovedDumpWindows() { plat::db::detail::XmlPullReader::setMoveWindowOnRefill(true); }
    ~MovedDumpWindows() { plat::db::detail::XmlPullReader::setMoveWindowOnRefill(false); }
    MovedDumpWindows(const MovedDumpWindows &) = delete;
    MovedDumpWindows &operator=(const MovedDumpWindows &) = delete;
};

} // namespace testsupport
