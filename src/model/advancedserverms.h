#pragma once

#include <cstdint>

// A server's clock in epoch milliseconds moved on by `elapsedMs`, held at the ends of the 64-bit
// range: server times far outside any real one must not overflow.
std::int64_t advancedServerMs(std::int64_t serverMs, std::int64_t elapsedMs);
