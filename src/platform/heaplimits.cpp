/*
 * Caps glibc's malloc at one arena; elsewhere the call does nothing.
 */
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

} // namespace HeapLimits
