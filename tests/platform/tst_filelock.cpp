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

#include <fcntl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileLock::Outcome)

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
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
        QTest::newRow("a file of a process that is gone") << "gone" << O::held << true;
        QTest::newRow("held by an older build (QLockFile)") << "qt" << O::busy << false;
        QTest::newRow("held by another lock of ours") << "ours" << O::busy << false;
        QTest::newRow("a FIFO") << "fifo" << O::unusable << false;
        QTest::newRow("a socket") << "socket" << O::unusable << false;
        QTest::newRow("a folder") << "folder" << O::unusable << false;
        QTest::newRow("a link to a regular file") << "link" << O::unusable << false;
        QTest::newRow("a link that leads nowhere") << "nowhere" << O::unusable << false;
        QTest::newRow("a file this user may not write") << "read-only" << O::denied << false;
        QTest::newRow("a folder this user may not write")
            << "read-only folder" << O::failed << false;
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
            // What is there is left as it is.
            QCOMPARE(SpecialFiles::entryKind(path), before);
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
