#include "platform/durablefile.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

bool sync(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // EINVAL: a file system without syncing, where there is nothing more to wait for.
    return result == 0 || errno == EINVAL;
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    sync(fd);
    ::close(fd);
}

void keepOwner(int fd, const QString& model) {
    struct stat wanted {};
    struct stat held {};
    if (::stat(QFile::encodeName(model).constData(), &wanted) != 0 || ::fstat(fd, &held) != 0)
        return;
    if (wanted.st_uid == held.st_uid && wanted.st_gid == held.st_gid)
        return;
    if (::fchown(fd, wanted.st_uid, wanted.st_gid) == 0)
        return;
    // Only root gives a file away (EPERM otherwise); the group is this user's to give where
    // the user belongs to it.
    if (wanted.st_gid != held.st_gid && ::fchown(fd, uid_t(-1), wanted.st_gid) != 0)
        return;
}

void failWritesOverSizeLimit() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace DurableFile
