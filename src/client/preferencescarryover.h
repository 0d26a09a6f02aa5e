#pragma once

#include "client/preferencesformat.h"

#include <optional>

namespace PreferencesFile {

// The INI preferences of an older build beside the preferences file `path` ("<name>.conf"),
// carried over once; none where there is no such file. A damaged one keeps the lines that are
// whole, with the app lock on, and a copy of itself as "<name>.conf.damaged"; the older file
// itself stays where it is.
std::optional<Map> carryOver(const QString& path);

} // namespace PreferencesFile
