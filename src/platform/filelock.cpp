#include "platform/filelock.h"

#include "platform/regularfile.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {

// The holder as QLockFile writes it: process id, program name, host name, machine and boot
// ids. An older build reading a lock this process left at a crash finds its holder gone.
// Asked of the system once: none of it changes while the process runs.
const QByteArray& holderLines() {
    static const QByteArray lines = [] {
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error).filename();
        return QByteArray::number(qint64(::getpid())) + '\n' + QByteArray(program.c_str()) + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n';
    }();
    return lines;
}

// Whether `path` names the file `status` describes: one removed or replaced since it was
// opened is no longer the lock.
bool stillAt(const QString& path, const struct stat& status) {
    struct stat now {};
    return ::lstat(QFile::encodeName(path).constData(), &now) == 0 && now.st_dev == status.st_dev &&
           now.st_ino == status.st_ino;
}

bool isRegularEntry(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether a file found at the lock's path is one another process made a moment ago and has
// not yet locked and written its holder into: empty and less than a second old.
bool justMadeByAnother(const struct stat& status) {
    if (status.st_size != 0)
        return false;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Seconds first: a file dated centuries away would overflow in nanoseconds.
    const qint64 ageSeconds = qint64(now.tv_sec) - qint64(status.st_mtim.tv_sec);
    if (ageSeconds > 1 || ageSeconds < -1)
        return false;
    const qint64 ageNs =
        ageSeconds * 1'000'000'000 + (qint64(now.tv_nsec) - qint64(status.st_mtim.tv_nsec));
    // A file "from the future" (a clock set back) within the same second counts as new too.
    return ageNs > -1'000'000'000 && ageNs < 1'000'000'000;
}

int flockNow(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock() {
    unlock();
}

FileLock::Outcome FileLock::tryLock(int waitMs) {
    Outcome outcome = tryOnce();
    const QDeadlineTimer deadline(waitMs);
    while (outcome == Outcome::busy && !deadline.hasExpired()) {
        QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
        outcome = tryOnce();
    }
    return outcome;
}

FileLock::Outcome FileLock::tryOnce() {
    if (m_fd >= 0)
        return Outcome::held;
    bool removedLeftover = false;
    // A holder letting go removes the file between another's open and its lock, and a crash's
    // leftover is removed before a lock file is made anew: either starts again, a few times at
    // most while others take and leave the lock.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A file that is there is opened rather than replaced: QLockFile never takes a file
        // that exists, so an older build waits while one is there. Never through a link.
        RegularFile::Opened opened = RegularFile::open(m_path, O_RDWR | O_NOFOLLOW);
        bool made = false;
        if (opened.error == ENOENT) {
            opened = RegularFile::open(m_path, O_RDWR | O_NOFOLLOW | O_CREAT | O_EXCL, 0666);
            made = true;
            if (opened.error == EEXIST)
                continue;
        }
        if (opened.fd < 0) {
            switch (opened.error) {
            case 0:
            case ELOOP:
                return Outcome::unusable;
            case EACCES:
            case EPERM:
                return !made && isRegularEntry(m_path) ? Outcome::denied : Outcome::failed;
            default:
                return Outcome::failed;
            }
        }
        // A second name makes it some other file of the owner's as well: locking it would
        // write into that file and remove one of its names.
        if (!made && opened.status.st_nlink > 1) {
            ::close(opened.fd);
            return Outcome::unusable;
        }
        // Another copy (or an older build's QLockFile) makes the file, then locks it: found
        // in between, it is not a crash's. QLockFile goes on without its system lock when it
        // finds one held, so taking it here would make two holders.
        if (!made && justMadeByAnother(opened.status)) {
            ::close(opened.fd);
            return Outcome::busy;
        }
        if (beforeLockForTests)
            beforeLockForTests(m_path, made);
        if (flockNow(opened.fd, LOCK_EX) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            // A file made here and locked first by another copy (which opened it as one that
            // exists) is that copy's lock now: removing it would let a third take a second one.
            if (made && !busy)
                ::unlink(QFile::encodeName(m_path).constData());
            ::close(opened.fd);
            if (busy)
                return Outcome::busy;
            return Outcome::failed;
        }
        // Made here or found, the file may have been taken, let go and removed by another copy
        // before the lock above: held, it locks nothing.
        if (!stillAt(m_path, opened.status)) {
            ::close(opened.fd);
            continue;
        }
        if (!made) {
            // A crash's leftover, held now: removed, and a file of this process's own made in
            // its place, so that nothing is ever written into a file not made here. Another
            // copy that opened it finds it gone once it holds it. One that cannot be removed (a
            // folder this user may not change) is never taken: nothing is written into it.
            const bool removed =
                ::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT;
            ::close(opened.fd);
            if (!removed)
                return Outcome::failed;
            removedLeftover = true;
            continue;
        }
        m_fd = opened.fd;
        m_tookOver = removedLeftover;
        // Only for an older build's eyes: a lock without its holder's lines still holds, so a
        // failed write changes nothing.
        const QByteArray& lines = holderLines();
        [[maybe_unused]] const ssize_t written =
            ::pwrite(m_fd, lines.constData(), size_t(lines.size()), 0);
        return Outcome::held;
    }
    return Outcome::busy;
}

void FileLock::unlock() {
    if (m_fd < 0)
        return;
    struct stat status {};
    if (::fstat(m_fd, &status) == 0 && stillAt(m_path, status))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_tookOver = false;
}

bool FileLock::held(const QString& path) {
    const RegularFile::Opened opened = RegularFile::open(path, O_RDONLY | O_NOFOLLOW);
    if (opened.fd < 0)
        return false;
    bool held = false;
    if (flockNow(opened.fd, LOCK_SH) == 0)
        ::flock(opened.fd, LOCK_UN);
    else
        held = errno == EWOULDBLOCK;
    ::close(opened.fd);
    return held;
}
