#include "platform/filelock.h"

#include "specialfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileLock::Outcome)

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Dates the file at `path` a few seconds back, as one left there before this run.
bool age(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                                                        QFileDevice::FileModificationTime);
}

// What another process does while a lock is paused between its open and its system lock.
struct Gap {
    QString kind;
    bool armed = false;
    FileLock* letGo = nullptr;
    FileLock::Outcome other = FileLock::Outcome::failed;
    bool otherTookOver = false;
    std::unique_ptr<FileLock> third;
    FileLock::Outcome thirdOutcome = FileLock::Outcome::failed;
};
Gap* gap = nullptr;

void inTheGap(const QString& path, bool) {
    if (!gap || !gap->armed)
        return;
    gap->armed = false; // the locks taken here pass through the gap too
    if (gap->kind == QLatin1String("found, its holder lets go")) {
        gap->letGo->unlock();
    } else {
        if (gap->kind == QLatin1String("made, held up past a second"))
            QVERIFY(age(path));
        FileLock other(path);
        gap->other = other.tryLock();
        gap->otherTookOver = other.tookOver();
    }
    gap->third = std::make_unique<FileLock>(path);
    gap->thirdOutcome = gap->third->tryLock();
}

// What a lock at `path` comes to in a process of a user without rights of its own (the one
// that owns nothing): permissions do not stop root.
FileLock::Outcome outcomeAsNobody(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        FileLock lock(QFile::decodeName(name));
        ::_exit(int(lock.tryLock()));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return FileLock::Outcome::held;
    return FileLock::Outcome(WEXITSTATUS(status));
}

} // namespace

// The lock between running copies of the app: taken at once or not at all, never through
// anything but a regular file, and one with an older build's QLockFile on the same path.
class TestFileLock : public QObject {
    Q_OBJECT

private slots:
    void whatLiesThere_data() {
        QTest::addColumn<QString>("there");
        QTest::addColumn<FileLock::Outcome>("outcome");
        QTest::addColumn<bool>("tookOver");
        using O = FileLock::Outcome;
        QTest::newRow("nothing") << "none" << O::held << false;
        QTest::newRow("an empty file a crash left") << "empty" << O::held << true;
        // Another copy (or an older build) between making the file and locking it.
        QTest::newRow("an empty file made a moment ago") << "fresh" << O::busy << false;
        QTest::newRow("a file of a process that is gone") << "gone" << O::held << true;
        QTest::newRow("held by an older build (QLockFile)") << "qt" << O::busy << false;
        QTest::newRow("held by another lock of ours") << "ours" << O::busy << false;
        QTest::newRow("a FIFO") << "fifo" << O::unusable << false;
        QTest::newRow("a socket") << "socket" << O::unusable << false;
        QTest::newRow("a folder") << "folder" << O::unusable << false;
        QTest::newRow("a link to a regular file") << "link" << O::unusable << false;
        QTest::newRow("a link that leads nowhere") << "nowhere" << O::unusable << false;
        QTest::newRow("a second name of another file") << "hard link" << O::unusable << false;
        QTest::newRow("a file this user may not write") << "read-only" << O::denied << false;
        QTest::newRow("a folder this user may not write")
            << "read-only folder" << O::failed << false;
        // Dated past where its age in nanoseconds fits 64 bits: not one made a moment ago.
        QTest::newRow("an empty file dated 300 years ahead") << "far ahead" << O::held << true;
        // Taking it would mean writing into a file not made here: it is never taken.
        QTest::newRow("a crash's file in a folder this user may not change")
            << "stuck" << O::failed << false;
    }
    void whatLiesThere() {
        QFETCH(QString, there);
        QFETCH(FileLock::Outcome, outcome);
        QFETCH(bool, tookOver);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Org"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/app.json.lock");
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QLocalServer server;
        QLockFile qtLock(path);
        FileLock other(path);
        const bool root = ::geteuid() == 0;
        if (there == QLatin1String("empty")) {
            writeFile(path, "");
            QVERIFY(age(path));
        } else if (there == QLatin1String("fresh")) {
            writeFile(path, "");
        } else if (there == QLatin1String("hard link")) {
            writeFile(elsewhere, "a note");
            QCOMPARE(::link(QFile::encodeName(elsewhere).constData(),
                            QFile::encodeName(path).constData()),
                     0);
        } else if (there == QLatin1String("gone")) {
            writeFile(path, "2147483000\nquillowmarsten\nelsewhere\n");
        } else if (there == QLatin1String("qt")) {
            QVERIFY(qtLock.tryLock(0));
        } else if (there == QLatin1String("ours")) {
            QCOMPARE(other.tryLock(), FileLock::Outcome::held);
        } else if (there == QLatin1String("link")) {
            writeFile(elsewhere, "");
            QVERIFY(QFile::link(elsewhere, path));
        } else if (there == QLatin1String("nowhere")) {
            QVERIFY(QFile::link(elsewhere, path));
        } else if (there == QLatin1String("read-only")) {
            if (root)
                QSKIP("permissions do not stop this user's writes (root)");
            writeFile(path, "");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        } else if (there == QLatin1String("far ahead")) {
            writeFile(path, "");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addYears(300),
                                  QFileDevice::FileModificationTime));
        } else if (there == QLatin1String("stuck")) {
            writeFile(path, "2147483000\nquillowmarsten\nelsewhere\n");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadOther | QFile::WriteOther));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
            if (root) {
                // Permissions do not stop root: the lock is tried as another user.
                QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                              QFile::ExeOwner | QFile::ExeOther));
                QCOMPARE(outcomeAsNobody(path), outcome);
                QVERIFY(QFileInfo::exists(path));
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                return;
            }
        } else if (there == QLatin1String("read-only folder")) {
            if (root)
                QSKIP("permissions do not stop this user's writes (root)");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else if (there != QLatin1String("none")) {
            QVERIFY(SpecialFiles::makeSpecial(there, path, server));
        }
        const QString before = SpecialFiles::entryKind(path);

        FileLock lock(path);
        QCOMPARE(lock.tryLock(), outcome);
        QCOMPARE(lock.tookOver(), tookOver);
        if (outcome != FileLock::Outcome::held) {
            // What is there is left as it is, and so is a file it names too.
            QCOMPARE(SpecialFiles::entryKind(path), before);
            if (there == QLatin1String("hard link")) {
                QFile note(elsewhere);
                QVERIFY(note.open(QIODevice::ReadOnly));
                QCOMPARE(note.readAll(), QByteArray("a note"));
            }
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return;
        }
        // Held, it keeps an older build out; let go, it leaves nothing behind.
        QVERIFY(FileLock::held(path));
        QLockFile older(path);
        QVERIFY(!older.tryLock(0));
        lock.unlock();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(older.tryLock(0));
    }

    // Another process acts while a lock is between opening its file and locking it: it may
    // take the file, let go and remove it, and a third may make a new one. The paused lock
    // then holds a removed file, which locks nothing: it is let go, and only one holds.
    void neverTwoHolders_data() {
        QTest::addColumn<FileLock::Outcome>("paused");
        QTest::addColumn<FileLock::Outcome>("other");
        QTest::addColumn<bool>("otherTookOver");
        QTest::addColumn<FileLock::Outcome>("third");
        using O = FileLock::Outcome;
        // The file it just made is no crash's: the others leave it alone.
        QTest::newRow("made, held up a moment") << O::held << O::busy << false << O::busy;
        // Older than a second and empty, it cannot be told from a crash's.
        QTest::newRow("made, held up past a second") << O::busy << O::held << true << O::held;
        QTest::newRow("found, its holder lets go") << O::busy << O::held << false << O::held;
    }
    void neverTwoHolders() {
        QFETCH(FileLock::Outcome, paused);
        QFETCH(FileLock::Outcome, other);
        QFETCH(bool, otherTookOver);
        QFETCH(FileLock::Outcome, third);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app.json.lock"));
        Gap state;
        state.kind = QString::fromLatin1(QTest::currentDataTag());
        FileLock holder(path);
        if (state.kind == QLatin1String("found, its holder lets go")) {
            QCOMPARE(holder.tryLock(), FileLock::Outcome::held);
            state.letGo = &holder;
            state.other = FileLock::Outcome::held;
        }
        state.armed = true;
        gap = &state;
        FileLock::beforeLockForTests = inTheGap;
        const auto done = qScopeGuard([] {
            FileLock::beforeLockForTests = nullptr;
            gap = nullptr;
        });

        FileLock lock(path);
        const FileLock::Outcome outcome = lock.tryLock();
        QVERIFY(!state.armed);
        QCOMPARE(state.other, other);
        QCOMPARE(state.otherTookOver, otherTookOver);
        QCOMPARE(state.thirdOutcome, third);
        QCOMPARE(outcome, paused);
        QCOMPARE(int(outcome == FileLock::Outcome::held) +
                     int(state.thirdOutcome == FileLock::Outcome::held),
                 1);
        QVERIFY(!lock.tookOver());
        // The one that holds is the file at the path: a fourth is kept out.
        QVERIFY(FileLock::held(path));
        QCOMPARE(FileLock(path).tryLock(), FileLock::Outcome::busy);
    }

    // Copies taking and leaving the lock as fast as they can: never two at once.
    void neverTwoHoldersUnderLoad() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app.json.lock"));
        std::atomic<int> holders = 0;
        std::atomic<int> most = 0;
        std::atomic<int> takes = 0;
        QList<QThread*> threads;
        for (int i = 0; i < 3; ++i) {
            threads << QThread::create([&] {
                for (int n = 0; n < 4000; ++n) {
                    FileLock lock(path);
                    if (lock.tryLock() != FileLock::Outcome::held)
                        continue;
                    const int now = ++holders;
                    int seen = most;
                    while (now > seen && !most.compare_exchange_weak(seen, now)) {
                    }
                    ++takes;
                    --holders;
                    lock.unlock();
                }
            });
            threads.last()->start();
        }
        for (QThread* thread : std::as_const(threads)) {
            thread->wait();
            delete thread;
        }
        QVERIFY(takes > 0);
        QCOMPARE(most.load(), 1);
    }

    // An older build reads who holds the lock as QLockFile writes it: this process, on this
    // machine. Finding the holder gone after a crash, it takes the lock at once instead of
    // waiting for the file to be 30 s old.
    void olderBuildReadsTheHolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app.json.lock"));
        FileLock lock(path);
        QCOMPARE(lock.tryLock(), FileLock::Outcome::held);
        qint64 pid = 0;
        QString host;
        QString program;
        QVERIFY(QLockFile(path).getLockInfo(&pid, &host, &program));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QCOMPARE(host, QSysInfo::machineHostName());
        QCOMPARE(program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "tst_filelock.moc"
