#pragma once

#include <QLocalServer>
#include <QString>

// What the preferences' and the cache's tests put in a file's place, and how they tell what
// lies there afterwards.
namespace SpecialFiles {

// What lies at `path` itself, a link not followed: "fifo", "socket", "device", "link",
// "folder", "file" or "none".
QString entryKind(const QString& path);

// Puts something that is no regular file at `path`: "fifo", "socket" (kept listening by
// `server`), "folder". Made in the test's own folder: nothing real is ever at stake.
bool makeSpecial(const QString& kind, const QString& path, QLocalServer& server);

} // namespace SpecialFiles
