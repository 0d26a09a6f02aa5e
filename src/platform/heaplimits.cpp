#include "platform/heaplimits.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapLimits {

void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the limit at all keeps the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace HeapLimits
