/*
 * Makes a folder, a listening socket or a FIFO on request and names what a path holds, both by
 * plain text kinds, so a test can compare before and after directly. Off Unix the naming part
 * reports "none" for everything.
 */
#include "specialfiles.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace SpecialFiles {

QString entryKind(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // lstat does not follow links, so a dangling link still reads as "link"; a failed call reads
    // as "none".
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("device");
#else
    Q_UNUSED(path);
#endif
    return QStringLiteral("none");
}

bool makeSpecial(const QString& kind, const QString& path, QLocalServer& server) {
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("socket")) {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        return server.listen(path);
    }
#ifdef Q_OS_UNIX
    // Any other kind becomes a FIFO here.
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    return false;
#endif
}

} // namespace SpecialFiles
