#include "client/preferencesplace.h"

#include "client/fileplace.h"
#include "client/preferencesformat.h"
#include "client/preferenceslog.h"

#include "platform/durablefile.h"
#include "platform/filelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>

namespace PreferencesFile {

namespace {

using FilePlace::entryAt;
using FilePlace::typeAt;

// The mark of the app's temporary files, a name no user would choose: the start-up clean-up
// removes only files that carry it.
const QString tempMark = QStringLiteral(".quilmar-tmp-");

// A lock file whose holder died is removed; the system's lock on it tells, so one a running
// process holds stays. Used for the file an older build's QLockFile takes to remove a lock,
// which its crash may have left: that build would wait 30 s for it.
void takeOverStaleLock(const QString& lockPath) {
    if (entryAt(lockPath) != std::filesystem::file_type::regular)
        return;
    FileLock stale(lockPath);
    if (stale.tryLock() == FileLock::Outcome::held)
        reportTakeOver(stale);
}

} // namespace

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".json");
}

QString lockPathOf(const QString& path) {
    return path + QStringLiteral(".lock");
}

QString tempPattern(const QString& path) {
    return path + tempMark + QStringLiteral("XXXXXX");
}

RegularFile::Contents fileBytes(const QString& path) {
    RegularFile::Contents contents =
        RegularFile::read(path, maxFileBytes, RegularFile::Oversized::head);
    if (contents.outcome == RegularFile::Outcome::absent &&
        entryAt(path) != std::filesystem::file_type::not_found)
        contents.outcome = RegularFile::Outcome::failed;
    return contents;
}

std::optional<RegularFile::Identity> identityAt(const QString& path) {
    const std::optional<RegularFile::Identity> identity = RegularFile::identity(path);
    if (identity == RegularFile::Identity() &&
        entryAt(path) != std::filesystem::file_type::not_found)
        return std::nullopt;
    return identity;
}

void reportTakeOver(const FileLock& lock) {
    if (lock.tookOver())
        qCInfo(lcPreferences) << "replaced a lock file no process held that was over a second "
                                 "old (a crash's, or a start paused before it locked it)";
}

bool holds(const QString& path, const QByteArray& bytes) {
    const RegularFile::Contents held = RegularFile::read(path, bytes.size());
    return held.outcome == RegularFile::Outcome::read && held.bytes == bytes;
}

bool keepCopy(const QString& path, const QByteArray& bytes) {
    const QString copyPath = path + QStringLiteral(".damaged");
    if (holds(copyPath, bytes))
        return true;
    QFile::remove(copyPath);
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (copy.write(bytes) == bytes.size() && copy.flush()) {
        copy.close();
        if (copy.error() == QFileDevice::NoError && QFileInfo(copyPath).size() == bytes.size())
            return true;
    }
    // QFile::remove skips a file whose close failed: the name is removed on its own.
    copy.close();
    QFile::remove(copyPath);
    return false;
}

std::optional<QString> writeTarget(const QString& path) {
    switch (entryAt(path)) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
        return path;
    case std::filesystem::file_type::symlink:
        if (typeAt(path) == std::filesystem::file_type::regular)
            return QFileInfo(path).canonicalFilePath();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void removeLeftovers(const QString& path) {
    const QString lockPath = lockPathOf(path);
    takeOverStaleLock(lockPath + QStringLiteral(".rmlock")); // Qt's lock for removing a lock
    // Holding the lock, no other process is writing the file: every temporary file is a crash's.
    // A lock file a crash left is taken over and removed with the lock.
    FileLock lock(lockPath);
    if (lock.tryLock() != FileLock::Outcome::held)
        return;
    reportTakeOver(lock);
    QList<QFileInfo> written{QFileInfo(path)};
    // A write through a link makes its temporary file beside the file the link leads to.
    if (const std::optional<QString> target = writeTarget(path); target && *target != path)
        written << QFileInfo(*target);
    for (const QFileInfo& file : std::as_const(written)) {
        const QRegularExpression tempName(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(file.fileName() + tempMark) +
            QStringLiteral("[A-Za-z0-9]{6}")));
        const QFileInfoList entries =
            file.dir().entryInfoList({file.fileName() + tempMark + QStringLiteral("??????")},
                                     QDir::Files | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink() || !tempName.match(entry.fileName()).hasMatch())
                continue;
            if (QFile::remove(entry.filePath()))
                qCInfo(lcPreferences) << "removed a temporary file left behind by a crash";
        }
    }
}

bool lockDead(const QString& lockPath) {
    return entryAt(lockPath) == std::filesystem::file_type::regular &&
           !QFileInfo(lockPath).isWritable() && !FileLock::held(lockPath);
}

bool replace(const QString& target, const QByteArray& bytes) {
    // A file left by a failure is removed with the QTemporaryFile.
    QTemporaryFile file(tempPattern(target));
    if (!file.open())
        return false;
    if (QFileInfo::exists(target)) {
        DurableFile::keepOwner(file.handle(), target);
        file.setPermissions(QFile::permissions(target));
    }
    if (!writeBytes(file, bytes) || !DurableFile::sync(file.handle()))
        return false;
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error)
        return false;
    file.setAutoRemove(false); // it is the preferences file now
    // The rename itself is kept through a power cut once the folder is on the disk.
    DurableFile::syncFolder(QFileInfo(target).absolutePath());
    return true;
}

} // namespace PreferencesFile
