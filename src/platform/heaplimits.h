#pragma once

// How the C library's allocator behaves for a process that stays open for hours.
namespace HeapLimits {

// All threads allocate from one heap. The allocator gives each thread that allocates an arena of
// its own (network, type loading, disk writes, D-Bus), and the pages those arenas keep free are
// never handed back; the app's few threads never contend for the lock. Call first in `main`,
// before any thread starts.
void shareOneHeap();

} // namespace HeapLimits
