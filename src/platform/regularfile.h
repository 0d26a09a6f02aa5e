#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// Opening a file the app reads without ever blocking. A look at the path before a plain open()
// leaves a gap: a FIFO renamed into place between the two would block the open for good. Here
// the open itself never blocks (O_NONBLOCK), the type is checked on the open descriptor, and
// only a regular file (or one a link leads to) is kept and read, never past a bound.
namespace RegularFile {

struct Opened {
    int fd = -1;   // the open regular file, or -1
    int error = 0; // errno of a failed open; 0 where something else than a regular file opened
    struct stat status {}; // the open file's, where it is one
};

// Opens `path` with `flags` (O_NONBLOCK, O_CLOEXEC and O_NOCTTY added; `mode` for O_CREAT) and
// keeps the descriptor only for a regular file. On a regular file O_NONBLOCK changes nothing,
// so the descriptor reads and writes as a plain one. The caller closes it.
Opened open(const QString& path, int flags, mode_t mode = 0);

enum class Outcome {
    read,       // the whole file is in `bytes`
    absent,     // nothing at the path, nor where a link there leads
    notRegular, // a FIFO, socket, device or folder (or a link to one): nothing read
    tooLarge,   // more than the bound: nothing read, or the first `bound` bytes when asked for
    failed,     // it cannot be opened (permissions, a loop of links) or read
};

// Whether a file over the bound gives its first bytes (to keep a copy of them) or nothing.
enum class Oversized { unread, head };

// What tells one state of a file from another, whoever changed it: a file put in the path's
// place (a rename, a restore, another program's save) is another inode, and every write in place
// (a truncation too) moves the change time, which no writer can set back. The same file unchanged
// keeps it; nothing at a path is the identity of none.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const struct stat& status);

// The identity of the regular file at `path` (a link followed), without reading it: that of none
// where nothing is there, none where anything else is or it cannot be opened.
std::optional<Identity> identity(const QString& path);

struct Contents {
    Outcome outcome = Outcome::failed;
    QByteArray bytes;
    // The identity of the file read, taken on the descriptor read (so it is that file's, even
    // when another one takes the path meanwhile); none where nothing is at the path.
    Identity identity;
};

// The regular file at `path` (a link to one followed), read whole when it holds at most `bound`
// bytes; a larger one is never read past the bound.
Contents read(const QString& path, qint64 bound, Oversized oversized = Oversized::unread);

} // namespace RegularFile
