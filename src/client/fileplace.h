#pragma once

#include <QString>

#include <filesystem>

// What lies at a path, asked without opening it: the preferences and the disk cache open or
// replace only regular files, as a FIFO or a device in a file's place would block the open.
namespace FilePlace {

// What lies at `path`, links followed: not_found only where nothing is; a path that cannot be
// looked at (a folder that cannot be entered, a loop of links) gives none.
std::filesystem::file_type typeAt(const QString& path);

// What lies at `path` itself, a link not followed.
std::filesystem::file_type entryAt(const QString& path);

} // namespace FilePlace
