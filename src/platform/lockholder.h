#pragma once

#include <QString>

// Who holds a lock file that Qt's QLockFile made: its holder keeps a native lock on the file
// while it runs, which ends with the process however it ends.
namespace LockHolder {

// Whether a running process holds the lock file at `path`. False when none does, and when the
// file cannot be opened to ask (only a regular file is opened).
bool running(const QString& path);

} // namespace LockHolder
