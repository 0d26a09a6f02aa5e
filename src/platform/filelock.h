#pragma once

#include <QString>

// A lock file between running copies of the app, taken and never waited for on a thread that
// must not stop. Qt's QLockFile opens an existing lock file with a blocking open() to read its
// owner (a FIFO renamed into its place would hold the thread for good) and leaves one a crash
// left for 30 s; here every open is non-blocking, only a regular file is locked, and whether
// it is held is the system's own lock on it (flock), which ends with its holder however it
// ends. An older build's QLockFile on the same path excludes it and is excluded by it: it
// holds the same system lock from the moment it made the file until it removes it, and it
// never takes a file that exists. The file names its holder as QLockFile does, so that an
// older build finds one a crash left to be stale at once.
class FileLock {
public:
    enum class Outcome {
        held,     // this object holds the lock
        busy,     // another running process holds it
        denied,   // a lock file this user may not write is there (another user's)
        unusable, // something that is no regular file (a FIFO, a folder, a link) is there
        failed,   // the file cannot be made (a read-only or full folder)
    };

    explicit FileLock(QString path);
    ~FileLock(); // lets go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, or tells why not; a busy lock is tried again for up to `waitMs`.
    Outcome tryLock(int waitMs = 0);
    // Whether the lock taken was a file no running process held (a crash's leftover).
    bool tookOver() const { return m_tookOver; }
    // Removes the lock file, then lets go of it: a process that opened it meanwhile finds, once
    // it holds the removed file, that it is no longer the one at the path.
    void unlock();

    // Whether a running process holds the lock file at `path`. False when none does, and when
    // the file cannot be opened to ask (only a regular file is opened).
    static bool held(const QString& path);

private:
    Outcome tryOnce();

    QString m_path;
    int m_fd = -1;
    bool m_tookOver = false;
};
