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
    // A holder letting go removes the file between another's open and its lock: that one
    // starts again, a few times at most while others take and leave the lock.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The file a crash left is taken as it is; none is made anew, as QLockFile does (it
        // never takes a file that exists, so it waits while one is there). Never through a
        // link.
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
        if (!made && !stillAt(m_path, opened.status)) {
            ::close(opened.fd);
            continue;
        }
        m_fd = opened.fd;
        m_tookOver = !made;
        // Only for an older build's eyes: a lock without its holder's lines still holds, so a
        // failed write changes nothing.
        if (made || ::ftruncate(m_fd, 0) == 0) {
            const QByteArray& lines = holderLines();
            [[maybe_unused]] const ssize_t written =
                ::pwrite(m_fd, lines.constData(), size_t(lines.size()), 0);
        }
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
