#pragma once

#include <QString>

// A lock file between running copies of the app, taken and never waited for on a thread that
// must not stop. Qt's QLockFile opens an existing lock file with a blocking open() to read its
// owner (a FIFO renamed into its place would hold the thread for good) and leaves one a crash
// left for 30 s; here every open is non-blocking, only a regular file is locked, and whether
// it is held is the system's own lock on it (flock), which ends with its holder however it
// ends. Held, the lock is the file its path names: one removed before it was locked is let go.
// Nothing is written into a file not made here: a crash's leftover is replaced, and a file
// with a second name is refused. An older build's QLockFile on the same path excludes it and
// is excluded by it: it locks the file it made a moment after making it (a file found empty
// and under a second old is taken for one in that moment) and holds it until it removes it,
// and it never takes a file that exists. The file names its holder as QLockFile does, so that
// an older build finds one a crash left to be stale at once.
class FileLock {
public:
    enum class Outcome {
        held,     // this object holds the lock
        busy,     // another running process holds it
        denied,   // a lock file this user may not write is there (another user's)
        unusable, // something that is no regular file (a FIFO, a folder, a link) is there, or a
                  // file with another name too (a hard link: another file of the owner's)
        failed,   // the file cannot be made, or a crash's cannot be removed (a read-only or
                  // full folder)
    };

    explicit FileLock(QString path);
    ~FileLock(); // lets go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, or tells why not; a busy lock is tried again for up to `waitMs`.
    Outcome tryLock(int waitMs = 0);
    // Whether a file no running process held (a crash's leftover) was there and was replaced by
    // this lock's own. Never for a file another copy made a moment ago.
    bool tookOver() const { return m_tookOver; }
    // Removes the lock file, then lets go of it: a process that opened it meanwhile finds, once
    // it holds the removed file, that it is no longer the one at the path.
    void unlock();

    // Whether a running process holds the lock file at `path`. False when none does, and when
    // the file cannot be opened to ask (only a regular file is opened).
    static bool held(const QString& path);

    // Tests only (null in the app): called with the lock file open and not yet locked, whether
    // made here or found, to do in that gap what another process could.
    static inline void (*beforeLockForTests)(const QString& path, bool made) = nullptr;

private:
    Outcome tryOnce();

    QString m_path;
    int m_fd = -1;
    bool m_tookOver = false;
};
