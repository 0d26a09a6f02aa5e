/*
 * Opens, identifies and reads regular files through one step: open() settles the type on the
 * descriptor, and identity() and read() build on its result, telling an absent path from other
 * failures by the error it keeps. The status taken there gives both the size and the identity, so
 * they describe the opened file and not whatever holds the path later. read() uses that size to
 * choose a way, but lets the bytes it really gets decide the outcome.
 */
#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// Reads from `fd` until its end or `limit` bytes, whichever comes first; -1 on a read error.
// `expected` (the size the file had when opened) sizes the buffer: one byte more shows the end.
qint64 readUpTo(int fd, qint64 limit, qint64 expected, QByteArray& bytes) {
    // For a file of 100 bytes and a limit of 1001 the buffer gets 101: the first read gives 100,
    // the next finds the end in the spare byte, and nothing has to grow.
    bytes.resize(qsizetype(std::min(limit, expected + 1)));
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total >= limit)
                break;
            // A full buffer below the limit means the file may be longer than expected; doubling
            // from at least 4096 keeps the regrowths few.
            bytes.resize(qsizetype(std::min(limit, std::max<qint64>(total * 2, 4096))));
        }
        const ssize_t n = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    bytes.truncate(qsizetype(total));
    return total;
}

} // namespace

Identity identityOf(const struct stat& status) {
#ifdef Q_OS_DARWIN
    const timespec& changed = status.st_ctimespec;
#else
    const timespec& changed = status.st_ctim;
#endif
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(changed.tv_sec), qint64(changed.tv_nsec)};
}

Opened open(const QString& path, int flags, mode_t mode) {
    Opened opened;
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // What only a FIFO, socket, device or folder gives: no regular file lies there.
        opened.error = errno == ENXIO || errno == ENODEV || errno == EISDIR ? 0 : errno;
        return opened;
    }
    if (::fstat(fd, &opened.status) != 0) {
        opened.error = errno;
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(opened.status.st_mode)) {
        ::close(fd);
        // The error stays 0 here, which read() reports as notRegular.
        return opened;
    }
    opened.fd = fd;
    return opened;
}

std::optional<Identity> identity(const QString& path) {
    const Opened opened = open(path, O_RDONLY);
    if (opened.fd < 0)
        return opened.error == ENOENT ? std::optional(Identity()) : std::nullopt;
    ::close(opened.fd);
    return identityOf(opened.status);
}

Contents read(const QString& path, qint64 bound, Oversized oversized) {
    Contents contents;
    const Opened opened = open(path, O_RDONLY);
    if (opened.fd < 0) {
        contents.outcome = opened.error == ENOENT ? Outcome::absent
                           : opened.error == 0    ? Outcome::notRegular
                                                  : Outcome::failed;
        return contents;
    }
    contents.identity = identityOf(opened.status);
    const qint64 size = opened.status.st_size;
    const bool head = oversized == Oversized::head;
    qint64 got = 0;
    if (size > bound) {
        contents.outcome = Outcome::tooLarge;
        if (head)
            got = readUpTo(opened.fd, bound, bound, contents.bytes);
    } else {
        // A file that grew since it was opened is found too large by its bytes.
        got = readUpTo(opened.fd, bound + 1, size, contents.bytes);
        // The one byte past the bound proves the growth: with a bound of 100, 101 bytes mean too
        // large, and 100 mean read.
        contents.outcome = got > bound ? Outcome::tooLarge : Outcome::read;
        if (got > bound && head)
            contents.bytes.truncate(qsizetype(bound));
        else if (got > bound)
            contents.bytes.clear();
    }
    ::close(opened.fd);
    // A failed read gives -1, which is not over the bound and so passed for a success above. The
    // buffer also keeps its allocated length then, so it is emptied.
    if (got < 0) {
        contents.outcome = Outcome::failed;
        contents.bytes.clear();
    }
    return contents;
}

} // namespace RegularFile
