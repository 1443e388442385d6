#include "FreedBlocks.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace testsupport {

void GiveFreedBlocksBack()
{
#ifdef M_MMAP_THRESHOLD
    // Every block from 128 KiB up in a mapping of its own, unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace testsupport
