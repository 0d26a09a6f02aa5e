#pragma once

#include <vector>

// A row of short bars counting used slots.
namespace Pips {

// One flag per pip (at least one pip), true for the first `filled` ones.
std::vector<bool> filledFlags(int total, int filled);

} // namespace Pips
