#include "app/applock.h"
#include "app/lockerrortext.h"
#include "app/lockscreen.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "platform/scenephase.h"
#include "store/splashmodel.h"

#include "filesizelimit.h"
#include "specialfiles.h"

#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LockOutcome)
Q_DECLARE_METATYPE(ScenePhase)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString passcode = QStringLiteral("код-пароль");
const QString failedPasscode = QStringLiteral("Код-пароль не принят. Попробуйте ещё раз.");

// One lock with its fakes; the preference lives in a throw-away ini file.
struct Rig {
    explicit Rig(bool lockOn, const QString& biometry = passcode) {
        auth.name = biometry;
        prefs = std::make_unique<Preferences>(dir.filePath("prefs.ini"));
        if (lockOn)
            prefs->setValue(AppLock::preferenceKey, true);
        lock = std::make_unique<AppLock>(auth, *prefs, &splash);
    }

    // Lets the queued completion arrive.
    void finish(LockOutcome outcome) {
        auth.finish(outcome);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    FakeOwnerAuthenticator auth;
    std::unique_ptr<Preferences> prefs;
    SplashModel splash{[] { return 0.0; }};
    std::unique_ptr<AppLock> lock;
};

// The lines of the preferences' log that hold a text, counted while it lives.
class LogLines {
public:
    explicit LogLines(QString text) : m_text(std::move(text)) {
        current() = this;
        m_before = qInstallMessageHandler(&LogLines::handle);
    }
    ~LogLines() {
        qInstallMessageHandler(m_before);
        current() = nullptr;
    }
    int count() const { return m_count; }

private:
    static LogLines*& current() {
        static LogLines* one = nullptr;
        return one;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        LogLines* self = current();
        if (self && qstrcmp(context.category, "quillowmarsten.preferences") == 0 &&
            text.contains(self->m_text))
            ++self->m_count;
        if (self && self->m_before)
            self->m_before(type, context, text);
    }
    QString m_text;
    QtMessageHandler m_before = nullptr;
    int m_count = 0;
};

const QString lockLost = QStringLiteral("quilmar.appLock; this copy's change did not land");

// A preferences file with the lock switched `on` at `at`.
void writeLock(const QString& path, bool on, qint64 at) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"quilmar.appLock\": " + QByteArray(on ? "true" : "false") +
               ", \"quilmar.changedAt\": {\"quilmar.appLock\": " + QByteArray::number(at) + "}}");
}

// Another copy whose clock reads `at` switches the lock both ways, ending on `last`: the last
// change is the other copy's whatever the file held.
void switchBothWays(const QString& path, qint64 at, bool last) {
    Preferences other(path, [at] { return at; });
    other.setValue(AppLock::preferenceKey, !last);
    QVERIFY(other.save());
    other.setValue(AppLock::preferenceKey, last);
    QVERIFY(other.save());
}

// A preferences file in one line (as another program may write it) of exactly `size` bytes:
// the lock off, the members `first` (with their commas) and `members` other values sharing the
// rest.
QByteArray oneLineFile(qsizetype size, int members, const QByteArray& first = {}) {
    QByteArray bytes = "{" + first;
    const QByteArray tail = "\"quilmar.appLock\":false}";
    for (int i = 0; i < members; ++i) {
        const QByteArray key = "\"k" + QByteArray::number(i).rightJustified(6, '0') + "\":\"";
        // The last value takes what is left.
        const qsizetype room = i + 1 < members ? (size - 1 - qsizetype(tail.size())) / members
                                               : size - bytes.size() - tail.size();
        bytes += key + QByteArray(room - key.size() - 2, 'x') + "\",";
    }
    return bytes + tail;
}

// Runs a script of steps over the preferences at `path` with one lock and its fakes: the file's
// state ("busy": another process holds its lock, "full": no room on the disk, "lockdir": a folder
// in the lock's place, "free": none of them), another copy's switch written while the file is free
// ("other:on", "other:off"), the owner's switch ("on", "off"), a retry ("try"), a trip to the
// background and back ("trip"), the note expected ("N" shown, "-" not), the switch expected
// ("switch:on"), and what the next start reads ("next:on") after this copy ended in the file's
// state of that moment. A check that fails names its step.
void runScript(const QString& path, const QString& script) {
#ifdef Q_OS_LINUX
    const QString lockPath = path + QStringLiteral(".lock");
    std::optional<QLockFile> busy;
    std::optional<FileSizeLimit> full;
    const auto free = [&] {
        busy.reset();
        full.reset();
        QDir().rmdir(lockPath);
    };
    FakeOwnerAuthenticator auth;
    std::optional<Preferences> prefs;
    std::optional<AppLock> lock;
    const auto answer = [&] {
        QCoreApplication::processEvents();
        if (lock->authBusy())
            auth.finish(LockOutcome::success);
        QCoreApplication::processEvents();
    };
    int step = 0;
    for (const QString& token : script.split(QLatin1Char(' '))) {
        const QByteArray where = QStringLiteral("step %1: %2").arg(++step).arg(token).toUtf8();
        if (token == QLatin1String("busy")) {
            busy.emplace(lockPath);
            QVERIFY2(busy->tryLock(0), where.constData());
        } else if (token == QLatin1String("full")) {
            full.emplace(0);
            QVERIFY2(full->set(), where.constData());
        } else if (token == QLatin1String("lockdir")) {
            QVERIFY2(QDir().mkdir(lockPath), where.constData());
        } else if (token == QLatin1String("free")) {
            free();
        } else if (token.startsWith(QLatin1String("other:"))) {
            Preferences other(path);
            other.setValue(AppLock::preferenceKey, token.endsWith(QLatin1String(":on")));
            QVERIFY2(other.save(), where.constData());
        } else if (token == QLatin1String("start")) {
            prefs.emplace(path, [] { return qint64(1797200000000); });
            lock.emplace(auth, *prefs);
            lock->setScenePhase(ScenePhase::active);
            answer();
        } else if (token == QLatin1String("on") || token == QLatin1String("off")) {
            lock->setLockOn(token == QLatin1String("on"));
        } else if (token == QLatin1String("try")) {
            prefs->save();
        } else if (token == QLatin1String("retrying")) {
            QVERIFY2(prefs->retryInMs() > 0, where.constData());
        } else if (token == QLatin1String("trip")) {
            lock->setScenePhase(ScenePhase::background);
            lock->setScenePhase(ScenePhase::active);
            answer();
        } else if (token == QLatin1String("N") || token == QLatin1String("-")) {
            QVERIFY2(lock->notSaved() == (token == QLatin1String("N")), where.constData());
        } else if (token.startsWith(QLatin1String("switch:"))) {
            QVERIFY2(lock->lockOn() == token.endsWith(QLatin1String(":on")), where.constData());
        } else if (token.startsWith(QLatin1String("next:"))) {
            lock.reset();
            prefs.reset(); // its last try meets the file's state of this moment
            free();
            const Preferences next(path);
            QVERIFY2(next.value(AppLock::preferenceKey, !next.readable()).toBool() ==
                         token.endsWith(QLatin1String(":on")),
                     where.constData());
        } else {
            QFAIL(where.constData());
        }
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(script);
#endif
}

// Waits until the file system's clock has moved past the last change of `path`: a write from
// then on gives the file another change time, even where that clock is coarse.
void waitForTheClock(const QString& path) {
    const auto changedAt = [](const QString& file) {
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
    };
    const auto last = changedAt(path);
    const QString probe = path + QStringLiteral(".clock");
    do {
        QFile f(probe);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("x");
    } while (changedAt(probe) <= last);
    QFile::remove(probe);
}

} // namespace

class TestAppLock : public QObject {
    Q_OBJECT

private slots:
    void lockOffNeverCoversNorAsks() {
        Rig rig(false);
        QVERIFY(!rig.lock->covered());
        rig.lock->setScenePhase(ScenePhase::active);
        rig.lock->authenticate();
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 0);
    }

    // A preferences file that cannot be read (a cut write) may have held the lock switched on.
    void unreadablePreferencesKeepTheLockOn() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"quilmar.appLock\": fa");
        file.close();
        Preferences prefs(path);
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, prefs);
        QVERIFY(lock.lockOn());
        QVERIFY(lock.covered());
    }

    // Another running copy of the app switches the lock: this copy learns it with its own
    // next write (the preferences adopt the other copy's values) and follows it as the next
    // start would, the first lock coming with the next trip to the background.
    void followsAnotherCopysSwitch() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        Preferences mine(path);
        Preferences other(path);
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, mine);
        lock.setScenePhase(ScenePhase::active);
        QSignalSpy changed(&lock, &AppLock::changed);

        other.setValue(AppLock::preferenceKey, true);
        QVERIFY(other.save());
        QVERIFY(!lock.lockOn()); // no write of its own yet
        mine.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(mine.save());
        QVERIFY(lock.lockOn());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!lock.covered());
        lock.setScenePhase(ScenePhase::background);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(lock.covered());
        QCOMPARE(auth.reasons.size(), 1);
        // What this copy wrote kept the other's switch.
        QVERIFY(Preferences(path).value(AppLock::preferenceKey).toBool());
    }

    // A copy that writes nothing learns the lock's switch at its next return from the
    // background (and at its start): the file as it is then decides, unless this copy's own
    // change not yet written was made over the lock's entry the file holds. A file damaged or
    // gone from sight covers.
    void returnReadsTheLockInTheFile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<qint64>("mineAt"); // this copy switches the lock off then, held back
        QTest::addColumn<bool>("covered");
        const QString on = QStringLiteral("on");
        QTest::newRow("switched on by another copy") << on << false << qint64(0) << true;
        QTest::newRow("switched on by another copy before the start")
            << on << true << qint64(0) << true;
        QTest::newRow("switched off by another copy")
            << QStringLiteral("off") << false << qint64(0) << false;
        QTest::newRow("switched on by another copy after this one's unwritten off")
            << on << false << qint64(1000) << true;
        // The other copy wrote the lock since this one's off was made: on, whatever the clocks.
        QTest::newRow("switched on by another copy before this one's unwritten, later off")
            << on << false << qint64(3000) << true;
        QTest::newRow("the file damaged")
            << QStringLiteral("damaged") << false << qint64(0) << true;
        QTest::newRow("a folder in the file's place")
            << QStringLiteral("folder") << false << qint64(0) << true;
    }
    void returnReadsTheLockInTheFile() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, beforeStart);
        QFETCH(qint64, mineAt);
        QFETCH(bool, covered);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        const bool startOn = meanwhile == QLatin1String("off");
        {
            Preferences first(path, [] { return qint64(500); });
            first.setValue(AppLock::preferenceKey, startOn);
            QVERIFY(first.save());
        }
        qint64 mineClock = mineAt > 0 ? mineAt : qint64(1000);
        Preferences mine(path, [&mineClock] { return mineClock; });
        Preferences other(path, [] { return qint64(2000); });
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, mine);
        if (!beforeStart) {
            lock.setScenePhase(ScenePhase::active);
            if (startOn) {
                auth.finish(LockOutcome::success);
                QCoreApplication::processEvents();
            }
            QVERIFY(!lock.covered());
            if (mineAt > 0) {
                QLockFile busy(path + QStringLiteral(".lock"));
                QVERIFY(busy.tryLock(0));
                lock.setLockOn(true);
                lock.setLockOn(false);
            }
            lock.setScenePhase(ScenePhase::background);
        }
        const qsizetype asked = auth.reasons.size();

        if (meanwhile == QLatin1String("damaged")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{\"quilmar.appLock\": fa");
        } else if (meanwhile == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            other.setValue(AppLock::preferenceKey, meanwhile == QLatin1String("on"));
            QVERIFY(other.save());
        }
        // This copy returns after the other's change.
        mineClock = std::max(mineClock, qint64(2000));
        lock.setScenePhase(ScenePhase::active);

        QCOMPARE(lock.covered(), covered);
        QCOMPARE(lock.lockOn(), covered);
        QCOMPARE(mine.value(AppLock::preferenceKey, false).toBool(), covered);
        QCOMPARE(auth.reasons.size(), asked + (covered ? 1 : 0));
        if (meanwhile == QLatin1String("damaged")) {
            QVERIFY(QFileInfo::exists(path + QStringLiteral(".damaged")));
        } else if (meanwhile != QLatin1String("folder")) {
            // The file ends as the check decided once this copy's change is written.
            QVERIFY(mine.save());
            QCOMPARE(Preferences(path).value(AppLock::preferenceKey).toBool(), covered);
        }
    }

    // The file's lock switched off at a time ahead of this copy's clock (a clock set back,
    // another machine's, damage; at the top of the range too) never beats switching it on now:
    // the switch, the preference and the file say on, and the next trip covers the data.
    void switchingOnOverATimeAheadLands_data() {
        QTest::addColumn<qint64>("fileAt");
        QTest::addColumn<bool>("afterStart"); // written by another copy once this one runs
        const qint64 hourAhead = 1000 + 3600000;
        QTest::newRow("at the top of the range") << std::numeric_limits<qint64>::max() << false;
        QTest::newRow("an hour ahead") << hourAhead << false;
        QTest::newRow("an hour ahead, by another copy after this one's start") << hourAhead << true;
        QTest::newRow("at this copy's clock") << qint64(1000) << false;
        QTest::newRow("at this copy's clock, by another copy after this one's start")
            << qint64(1000) << true;
    }
    void switchingOnOverATimeAheadLands() {
        QFETCH(qint64, fileAt);
        QFETCH(bool, afterStart);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeLock(path, false, afterStart ? 500 : fileAt);
        Preferences mine(path, [] { return qint64(1000); });
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, mine);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(!lock.lockOn());
        if (afterStart) {
            Preferences other(path, [fileAt] { return fileAt; });
            other.setValue(AppLock::preferenceKey, true);
            QVERIFY(other.save());
            other.setValue(AppLock::preferenceKey, false);
            QVERIFY(other.save());
        }
        const LogLines lost(lockLost);

        lock.setLockOn(true);
        QVERIFY(lock.lockOn());
        QVERIFY(mine.value(AppLock::preferenceKey).toBool());
        QVERIFY(Preferences(path).value(AppLock::preferenceKey).toBool());
        QCOMPARE(lost.count(), 0);
        lock.setScenePhase(ScenePhase::background);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(lock.lockOn());
        QVERIFY(lock.covered());
        QCOMPARE(auth.reasons.size(), 1);
    }

    // Where another copy switched the lock on since this copy's off was made, this copy's switch
    // does not land: the switch and the cover show what the preference and the file hold, and
    // the log says once that this copy's change did not land. An off the owner makes after it
    // while the file is free is made against that on, and lands.
    void anotherCopysLaterSwitchStands_data() {
        QTest::addColumn<bool>("heldBack"); // this copy's on held back by a busy file, then tried
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("stands");
        QTest::newRow("this copy's off held back, another's on later: on") << true << false << true;
        // Made while the file is free, this copy's off is made against the on the file holds.
        QTest::newRow("another copy's on in the same millisecond, this copy's off after it: off")
            << false << false << false;
    }
    void anotherCopysLaterSwitchStands() {
        QFETCH(bool, heldBack);
        QFETCH(bool, mine);
        QFETCH(bool, stands);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeLock(path, !mine, 500);
        qint64 clock = heldBack ? 1000 : 2000; // the same millisecond as the other's change
        Preferences prefs(path, [&clock] { return clock; });
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, prefs);
        lock.setScenePhase(ScenePhase::active);
        if (lock.covered())
            auth.finish(LockOutcome::success);
        QCoreApplication::processEvents();
        QVERIFY(!lock.covered());
        const LogLines lost(lockLost);

        if (heldBack) {
            {
                QLockFile busy(path + QStringLiteral(".lock"));
                QVERIFY(busy.tryLock(0));
                lock.setLockOn(mine);
            }
            QCOMPARE(lock.lockOn(), mine); // not written yet: this copy's change stands so far
        }
        switchBothWays(path, 2000, stands);
        if (heldBack)
            clock = 3000;
        lock.setLockOn(mine); // with the held change, the owner's switch is written

        QCOMPARE(lock.lockOn(), stands);
        QCOMPARE(prefs.value(AppLock::preferenceKey).toBool(), stands);
        QCOMPARE(Preferences(path).value(AppLock::preferenceKey).toBool(), stands);
        QCOMPARE(lost.count(), stands == mine ? 0 : 1);
        lock.setScenePhase(ScenePhase::background);
        lock.setScenePhase(ScenePhase::active);
        QCOMPARE(lock.covered(), stands);
    }

    // However a write of the owner's on ends, the switch, the preference and the file agree
    // once it ends, and the next trip covers the data exactly when they say on; a write held
    // back (a busy lock, a full disk) keeps covering until it lands. Where the file has no room,
    // what it holds leaves to make room for the lock, another program's value before the app's
    // own read marks, and the log names it; a cover up while the owner is asked stays until the
    // answer.
    void switchingOnEndsWhereAllAgree_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QByteArray>("file"); // none: the lock off in a small file
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("gone"); // what leaves the file to make room
        QTest::addColumn<QString>("stays");
        const qsizetype bound = PreferencesFile::maxFileBytes;
        const QString other = QStringLiteral("k000000");
        const QString marks = QStringLiteral("quilmar.alarmReads.v1");
        const QByteArray quarter =
            "\"" + marks.toLatin1() + "\":\"" + QByteArray(bound / 4, 'r') + "\",";
        QTest::newRow("written") << QStringLiteral("written") << QByteArray() << true << QString()
                                 << QString();
        QTest::newRow("the file's lock busy, then free")
            << QStringLiteral("busy") << QByteArray() << true << QString() << QString();
        QTest::newRow("a full disk, then room")
            << QStringLiteral("failed") << QByteArray() << true << QString() << QString();
        // The other copy wrote the lock since the owner's on was made: on wins.
        QTest::newRow("held back, then another copy's later off: on stands")
            << QStringLiteral("later") << QByteArray() << true << QString() << QString();
        QTest::newRow("a file 40 bytes under the bound because of another program's value")
            << QStringLiteral("written") << oneLineFile(bound - 40, 1) << true << other
            << QString();
        QTest::newRow("at the bound, the app's read marks taking a quarter")
            << QStringLiteral("written") << oneLineFile(bound, 1, quarter) << true << other
            << marks;
        QTest::newRow("the app's own read marks filling the file")
            << QStringLiteral("written")
            << QByteArray("{\"" + marks.toLatin1() + "\":\"" +
                          QByteArray(bound - 40 - marks.size() - 30, 'r') +
                          "\",\"quilmar.appLock\":false}")
            << true << marks << QString();
        QTest::newRow("busy first, then no room, the owner asked meanwhile")
            << QStringLiteral("busy") << oneLineFile(bound - 30, 1, quarter) << true << other
            << marks;
        // Indented, as the app writes for a person's eyes, it would be over the bound.
        QTest::newRow("a file of 20,000 values in one line, 8 KB under the bound")
            << QStringLiteral("written") << oneLineFile(bound - 8192, 20000) << true << QString()
            << other;
    }
    void switchingOnEndsWhereAllAgree() {
        QFETCH(QString, ending);
        QFETCH(QByteArray, file);
        QFETCH(bool, on);
        QFETCH(QString, gone);
        QFETCH(QString, stays);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        if (file.isEmpty()) {
            writeLock(path, false, 500);
        } else {
            QVERIFY(file.size() <= PreferencesFile::maxFileBytes);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        qint64 clock = 1000;
        Preferences prefs(path, [&clock] { return clock; });
        QVERIFY(prefs.readable());
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, prefs);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(!lock.covered());
        const LogLines left(QStringLiteral("left out to make room: %1").arg(gone));
        const auto fileSays = [&path] { return PreferencesFile::lockNow(path).value == true; };
        const auto agree = [&](bool covered) {
            QCOMPARE(lock.lockOn(), prefs.value(AppLock::preferenceKey).toBool());
            lock.setScenePhase(ScenePhase::background);
            lock.setScenePhase(ScenePhase::active);
            QCOMPARE(lock.covered(), covered);
            QCOMPARE(lock.lockOn(), covered);
        };

        if (ending == QLatin1String("written")) {
            lock.setLockOn(true);
        } else if (ending == QLatin1String("failed")) {
#ifdef Q_OS_LINUX
            FileSizeLimit full(0);
            QVERIFY(full.set());
            lock.setLockOn(true);
#else
            QSKIP("no file size limit here");
#endif
        } else {
            QLockFile busy(path + QStringLiteral(".lock"));
            QVERIFY(busy.tryLock(0));
            lock.setLockOn(true);
        }
        if (ending != QLatin1String("written")) {
            // Not written yet: the switch and the cover say on until it lands; one missed try
            // is a moment, not yet told (see noteWhileTheLockIsHeldBack).
            QVERIFY(prefs.retryInMs() > 0);
            QVERIFY(!fileSays());
            QVERIFY(!lock.notSaved());
            agree(true);
            QVERIFY(lock.authBusy());
            if (ending == QLatin1String("later")) {
                switchBothWays(path, 2000, false);
                clock = 3000;
            }
            QVERIFY(prefs.save());
            // The owner is still asked: the cover stays until the answer, whatever landed.
            QVERIFY(lock.covered());
            auth.finish(LockOutcome::cancelled);
            QCoreApplication::processEvents();
        }
        QVERIFY(!lock.notSaved());
        QCOMPARE(lock.lockOn(), on);
        QCOMPARE(prefs.value(AppLock::preferenceKey).toBool(), on);
        QCOMPARE(fileSays(), on);
        QCOMPARE(prefs.retryInMs(), 0);
        QCOMPARE(left.count(), gone.isEmpty() ? 0 : 1);
        if (!gone.isEmpty())
            QVERIFY(!prefs.contains(gone));
        if (!stays.isEmpty())
            QVERIFY(prefs.contains(stays));
        agree(on);
        // The next start reads the file whole, and says the same.
        const Preferences next(path);
        QVERIFY(next.readable());
        QCOMPARE(next.value(AppLock::preferenceKey).toBool(), on);
        if (!gone.isEmpty())
            QVERIFY(!next.contains(gone));
    }

    // Whatever holds a change of the lock back (a lock another process holds for a moment or
    // for the whole run, a full disk, a folder in the lock's place, damage), the note under the
    // switch says so once the change has missed two tries in a row (the first and the retry a
    // second later), and goes exactly when the file holds the switch's value. The script's
    // steps: the file's state ("busy", "full", "lockdir", "free"), the owner's switch ("on",
    // "off"), a retry ("try"), a trip to the background and back ("trip"), the note expected
    // ("N" shown, "-" not), the switch expected ("switch:on"), and at the end what the next
    // start reads ("next:on") after this copy ended in the file's state of that moment.
    void noteWhileTheLockIsHeldBack_data() {
        QTest::addColumn<QByteArray>("file"); // none: the lock off in a small file
        QTest::addColumn<QString>("script");
        QTest::newRow("busy for a moment") << QByteArray() << "start busy on - free try - next:on";
        QTest::newRow("busy for the whole run")
            << QByteArray() << "start busy on - try N try N trip N switch:on next:off";
        QTest::newRow("a full disk, then room")
            << QByteArray() << "start full on - try N try N free try - switch:on next:on";
        QTest::newRow("a busy retry inside a failure")
            << QByteArray()
            << "start full on - try N free busy try N free full try N free try - "
               "next:on";
        QTest::newRow("a folder in the lock's place, tried again until removed")
            << QByteArray() << "start lockdir on - retrying try N retrying free try - next:on";
        QTest::newRow("switching back to the file's value")
            << QByteArray() << "start full on - try N off - try - switch:off next:off";
        QTest::newRow("back to the file's value while busy, then on again")
            << QByteArray() << "start busy on - try N off - on - try N free try - next:on";
        QTest::newRow("a damaged file the disk has no room to mend: the owner's off")
            << QByteArray("{\"quilmar.appLock\":fal")
            << "full start - switch:on off - try N trip N switch:off free try - next:off";
    }
    void noteWhileTheLockIsHeldBack() {
#ifdef Q_OS_LINUX
        QFETCH(QByteArray, file);
        QFETCH(QString, script);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        if (file.isEmpty()) {
            writeLock(path, false, 500);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        runScript(path, script);
#else
        QSKIP("no file size limit here");
#endif
    }

    // What cannot be read is on: whatever lies at the path that is no file the app can read
    // (a link leading nowhere, a FIFO, a folder, a file it may not read, a loop of links) covers
    // at a start and at every return, and a change of the lock that no readable file holds is
    // noted after its moment, an on as an off; an off made there never lands. Only a path with
    // nothing at it is a first start. Damage is mended at the start, its lock on, and an off
    // made against the mended file lands on it. Script steps as in noteWhileTheLockIsHeldBack.
    void whatLiesAtThePath_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("script");
        const QString readable =
            QStringLiteral("start switch:off trip switch:off on - try - off - try - next:off");
        const QString unreadable = QStringLiteral(
            "start switch:on trip switch:on off - try N trip switch:on - off on - try N "
            "switch:on next:on");
        QTest::newRow("nothing") << QStringLiteral("nothing") << readable;
        QTest::newRow("a regular file") << QStringLiteral("file") << readable;
        QTest::newRow("a link to a regular file") << QStringLiteral("link") << readable;
        QTest::newRow("a link leading nowhere") << QStringLiteral("dangling") << unreadable;
        QTest::newRow("a loop of links") << QStringLiteral("loop") << unreadable;
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << unreadable;
        QTest::newRow("a folder") << QStringLiteral("folder") << unreadable;
        QTest::newRow("a file this user may not read")
            << QStringLiteral("unreadable") << unreadable;
        QTest::newRow("damage")
            << QStringLiteral("damaged")
            << QStringLiteral("start switch:on trip switch:on off - try - on - try - next:on");
    }
    void whatLiesAtThePath() {
#ifdef Q_OS_LINUX
        QFETCH(QString, place);
        QFETCH(QString, script);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        const QString target = dir.filePath(QStringLiteral("elsewhere.json"));
        QLocalServer server;
        if (place == QLatin1String("file")) {
            writeLock(path, false, 500);
        } else if (place == QLatin1String("link")) {
            writeLock(target, false, 500);
            QVERIFY(QFile::link(target, path));
        } else if (place == QLatin1String("dangling")) {
            QVERIFY(QFile::link(target, path));
        } else if (place == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, path));
        } else if (place == QLatin1String("fifo") || place == QLatin1String("folder")) {
            QVERIFY(SpecialFiles::makeSpecial(place, path, server));
        } else if (place == QLatin1String("unreadable")) {
            if (::geteuid() == 0)
                QSKIP("root reads any file");
            writeLock(path, false, 500);
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else if (place == QLatin1String("damaged")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"quilmar.appLock\": fa");
        }
        runScript(path, script);
        if (place == QLatin1String("link")) {
            QCOMPARE(SpecialFiles::entryKind(path), QStringLiteral("link"));
            QCOMPARE(Preferences(target).value(AppLock::preferenceKey).toBool(), false);
        }
#else
        QSKIP("FIFOs, links and a file size limit are made on Linux only");
#endif
    }

    // The note follows the file, whoever wrote it: this copy shows off while another copy's on
    // is in the file; the owner switches on while a third holds the file's lock, and the other
    // copy switches off meanwhile. The tries held back read the file each time: no note while
    // the file holds on, the note once the other's off has stood past the moment, and the on
    // lands when the file is free.
    void noteFollowsTheFile() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeLock(path, false, 500);
        runScript(path, QStringLiteral("start switch:off other:on switch:off busy on - try - "
                                       "free other:off busy try - try N free try - next:on"));
#else
        QSKIP("the file's lock is held by a script step made on Linux only");
#endif
    }

    // An off lands only on the very file it was made against, whatever wrote the file since and
    // whatever the clocks say: the owner's off is held back by a busy lock, then something
    // changes the file, then the lock is free. Any write since (another copy's, an older build's
    // that keeps every value, an edit in place that puts the same text back, a backup put back,
    // a file emptied again, a truncation) sends it back to on, the log saying once that this
    // copy's change did not land; only the file unchanged takes it. A change made while the file
    // is free is made against what the file holds then.
    void offLandsOnlyOnItsFile_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("mineClock");
        QTest::addColumn<QString>("between"); // what happens to the file while the off waits
        QTest::addColumn<bool>("heldBack");   // this copy's off meets a busy lock first
        QTest::addColumn<bool>("lands");
        const qint64 right = 1797200000000;
        const qint64 hour = 3600000;
        const QByteArray on = "{\"quilmar.appLock\": true, \"quilmar.changedAt\": "
                              "{\"quilmar.appLock\": " +
                              QByteArray::number(right - 60000) + "}}";
        const QByteArray untimed = "{\"quilmar.appLock\": true, \"quilmar.theme\": \"day\"}";
        const QString none;
        QTest::newRow("the file unchanged") << on << right << none << true << true;
        QTest::newRow("the file unchanged, this copy's clock an hour behind")
            << on << right - hour << none << true << true;
        QTest::newRow("the file unchanged, this copy's clock before 1970")
            << on << qint64(-86400000) << none << true << true;
        QTest::newRow("an older build's file without times, unchanged")
            << untimed << right << none << true << true;
        QTest::newRow("another copy switches it off and on")
            << on << right << QStringLiteral("lock") << true << false;
        QTest::newRow("another copy writes another key")
            << on << right << QStringLiteral("theme") << true << false;
        QTest::newRow("an older build's writer puts every value back as it was")
            << untimed << right << QStringLiteral("rewritten") << true << false;
        QTest::newRow("an edit in place sets off, then on again")
            << on << right << QStringLiteral("edited") << true << false;
        QTest::newRow("a backup of the file put back in its place")
            << on << right << QStringLiteral("restored") << true << false;
        QTest::newRow("emptied, then emptied again")
            << QByteArray() << right << QStringLiteral("emptied") << true << false;
        QTest::newRow("truncated in place")
            << on << right << QStringLiteral("truncated") << true << false;
        QTest::newRow("made while the file is free, after another copy's on")
            << on << right << QStringLiteral("lock") << false << true;
    }
    void offLandsOnlyOnItsFile() {
        QFETCH(QByteArray, start);
        QFETCH(qint64, mineClock);
        QFETCH(QString, between);
        QFETCH(bool, heldBack);
        QFETCH(bool, lands);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        const auto put = [&path](const QByteArray& bytes, QIODevice::OpenMode mode) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | mode));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        put(start, QIODevice::Truncate);
        const QString backup = dir.filePath(QStringLiteral("backup.json"));
        QVERIFY(QFile::copy(path, backup));
        std::optional<QLockFile> busy;
        if (start.isEmpty()) {
            // An empty file (a cut write) stays as it is while another process holds the lock.
            busy.emplace(path + QStringLiteral(".lock"));
            QVERIFY(busy->tryLock(0));
        }
        Preferences held(path, [mineClock] { return mineClock; });
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, held);
        lock.setScenePhase(ScenePhase::active);
        auth.finish(LockOutcome::success);
        QCoreApplication::processEvents();
        QVERIFY(lock.lockOn());
        const LogLines lost(lockLost);
        const auto another = [&] {
            // A write since the switch is one the file system's clock can tell.
            waitForTheClock(path);
            if (between == QLatin1String("lock")) {
                switchBothWays(path, mineClock + 5000, true);
            } else if (between == QLatin1String("theme")) {
                Preferences other(path);
                other.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
                QVERIFY(other.save());
            } else if (between == QLatin1String("rewritten")) {
                // Written beside and renamed over, every value as it was.
                const QString beside = dir.filePath(QStringLiteral("beside.json"));
                QVERIFY(QFile::copy(path, beside));
                QVERIFY(QFile::remove(path));
                QVERIFY(QFile::rename(beside, path));
            } else if (between == QLatin1String("edited")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray text = f.readAll();
                f.close();
                QByteArray off = text;
                off.replace("true", "false");
                put(off, QIODevice::Truncate);
                put(text, QIODevice::Truncate);
            } else if (between == QLatin1String("restored")) {
                QVERIFY(QFile::remove(path));
                QVERIFY(QFile::copy(backup, path));
            } else if (between == QLatin1String("emptied")) {
                put(QByteArray(), QIODevice::Truncate);
            } else if (between == QLatin1String("truncated")) {
                QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
            }
        };
        if (heldBack) {
            if (!busy) {
                busy.emplace(path + QStringLiteral(".lock"));
                QVERIFY(busy->tryLock(0));
            }
            lock.setLockOn(false);
            QVERIFY(!lock.lockOn());
            busy.reset();
            another();
            held.save();
        } else {
            busy.reset();
            another();
            lock.setLockOn(false);
        }

        QCOMPARE(lock.lockOn(), !lands);
        QCOMPARE(Preferences(path).value(AppLock::preferenceKey).toBool(), !lands);
        QCOMPARE(lost.count(), lands ? 0 : 1);
        QVERIFY(!lock.notSaved());
        lock.setScenePhase(ScenePhase::background);
        lock.setScenePhase(ScenePhase::active);
        QCOMPARE(lock.covered(), !lands);
    }

    // While the owner is asked, an off found in the file (another copy switched the lock off)
    // waits for the answer: the cover stays until then, and the answer takes the off.
    void offFoundWhileAskedWaitsForTheAnswer_data() {
        QTest::addColumn<LockOutcome>("answer");
        QTest::newRow("the right password") << LockOutcome::success;
        QTest::newRow("cancelled") << LockOutcome::cancelled;
        QTest::newRow("a wrong password") << LockOutcome::failed;
    }
    void offFoundWhileAskedWaitsForTheAnswer() {
        QFETCH(LockOutcome, answer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeLock(path, true, 500);
        Preferences prefs(path, [] { return qint64(1000); });
        FakeOwnerAuthenticator auth;
        AppLock lock(auth, prefs);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(lock.authBusy());
        switchBothWays(path, 2000, false);
        prefs.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(prefs.save());
        QVERIFY(!prefs.value(AppLock::preferenceKey).toBool());
        QVERIFY(lock.lockOn());
        QVERIFY(lock.covered());

        auth.finish(answer);
        QCoreApplication::processEvents();
        QVERIFY(!lock.lockOn());
        QVERIFY(!lock.covered());
        // An on found later is followed at once.
        switchBothWays(path, 3000, true);
        lock.setScenePhase(ScenePhase::background);
        lock.setScenePhase(ScenePhase::active);
        QVERIFY(lock.lockOn());
        QVERIFY(lock.covered());
    }

    void firstActivationAsksOnceAndSuccessUnlocks() {
        Rig rig(true);
        rig.splash.begin(true, true);
        QVERIFY(rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 0); // nothing is asked before the scene is active

        rig.lock->setScenePhase(ScenePhase::active);
        QCOMPARE(rig.auth.reasons, QStringList{QStringLiteral("Открыть данные бота")});
        QVERIFY(rig.lock->authBusy());
        rig.lock->authenticate(); // the busy flag keeps a second prompt away
        QCOMPARE(rig.auth.pendingCount(), 1);

        rig.finish(LockOutcome::success);
        QVERIFY(!rig.lock->authBusy());
        QVERIFY(rig.lock->unlocked());
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.splash.flow().phase, SplashPhase::done); // the splash heard of the unlock
        rig.lock->authenticate();
        QCOMPARE(rig.auth.reasons.size(), 1);
    }

    // Every outcome after a failed first attempt, which left a hint and the passcode first.
    void outcomeAfterFailure_data() {
        QTest::addColumn<QString>("biometry");
        QTest::addColumn<LockOutcome>("outcome");
        QTest::addColumn<std::optional<QString>>("hint");
        QTest::addColumn<bool>("passcodeFirst");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("covered");

        const QString faceFailed =
            QStringLiteral("Face ID не распознан. Можно ввести код-пароль этого iPhone.");
        QTest::newRow("success clears hint") << QStringLiteral("Face ID") << LockOutcome::success
                                             << std::optional<QString>() << false << true << false;
        QTest::newRow("cancel keeps the cover and its hint")
            << QStringLiteral("Face ID") << LockOutcome::cancelled
            << std::optional<QString>(faceFailed) << true << true << true;
        QTest::newRow("unavailable removes the cover")
            << passcode << LockOutcome::unavailable << std::optional<QString>(failedPasscode)
            << true << false << false;
        QTest::newRow("failed passcode")
            << passcode << LockOutcome::failed << std::optional<QString>(failedPasscode) << true
            << true << true;
        QTest::newRow("lockout")
            << QStringLiteral("Touch ID") << LockOutcome::lockout
            << std::optional<QString>(
                   QStringLiteral("Touch ID временно заблокирован. Введите код-пароль iPhone."))
            << true << true << true;
    }

    void outcomeAfterFailure() {
        QFETCH(QString, biometry);
        QFETCH(LockOutcome, outcome);
        Rig rig(true, biometry);
        rig.lock->setScenePhase(ScenePhase::active);
        rig.finish(LockOutcome::failed);
        QCOMPARE(rig.lock->lockHint(), lockErrorText(biometry, LockOutcome::failed));
        QVERIFY(rig.lock->passcodeFirst());

        rig.lock->authenticate(); // the cover's button
        QCOMPARE(rig.auth.reasons.size(), 2);
        rig.finish(outcome);

        QTEST(rig.lock->lockHint(), "hint");
        QTEST(rig.lock->passcodeFirst(), "passcodeFirst");
        QTEST(rig.lock->lockUsable(), "usable");
        QTEST(rig.lock->covered(), "covered");
        QVERIFY(!rig.lock->authBusy());
    }

    void inactiveCoversWithoutAskingAndBackgroundRelocks() {
        Rig rig(true);
        rig.lock->setScenePhase(ScenePhase::active);
        rig.finish(LockOutcome::success);

        rig.lock->setScenePhase(ScenePhase::inactive);
        QVERIFY(rig.lock->covered());
        QVERIFY(rig.lock->unlocked());
        rig.lock->setScenePhase(ScenePhase::active);
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 1);

        rig.lock->setScenePhase(ScenePhase::background);
        QVERIFY(!rig.lock->unlocked());
        QVERIFY(rig.lock->fromBackground());
        QVERIFY(rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 1);
        rig.lock->setScenePhase(ScenePhase::active);
        QCOMPARE(rig.auth.reasons.size(), 2);
        QVERIFY(rig.lock->covered());
    }

    // A password accepted after the app went to the background must not open the data: the
    // trip locked it again, whether the answer lands before the return or after it.
    void successAfterATripDoesNotUnlock_data() {
        QTest::addColumn<bool>("answerAfterReturn");
        QTest::newRow("answer in the background") << false;
        QTest::newRow("answer after the return") << true;
    }

    void successAfterATripDoesNotUnlock() {
        QFETCH(bool, answerAfterReturn);
        Rig rig(true);
        rig.lock->setScenePhase(ScenePhase::active);
        QCOMPARE(rig.auth.reasons.size(), 1);
        rig.lock->setScenePhase(ScenePhase::background);
        if (answerAfterReturn)
            rig.lock->setScenePhase(ScenePhase::active);
        rig.finish(LockOutcome::success);
        QVERIFY(!rig.lock->unlocked());
        QCOMPARE(rig.splash.flow().phase, SplashPhase::loading);
        if (!answerAfterReturn)
            rig.lock->setScenePhase(ScenePhase::active);
        QVERIFY(rig.lock->covered());
        // The owner is asked again on the return, and that answer opens the data.
        QCOMPARE(rig.auth.reasons.size(), 2);
        QVERIFY(rig.lock->authBusy());
        rig.finish(LockOutcome::success);
        QVERIFY(rig.lock->unlocked());
        QVERIFY(!rig.lock->covered());
    }

    void switchingOnDoesNotLockTheRunningApp() {
        Rig rig(false);
        rig.lock->setScenePhase(ScenePhase::active);
        QSignalSpy spy(rig.lock.get(), &AppLock::changed);
        rig.lock->setLockOn(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(rig.lock->unlocked());
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.prefs->value(AppLock::preferenceKey).toBool(), true);
        QCOMPARE(rig.auth.reasons.size(), 0);

        rig.lock->setScenePhase(ScenePhase::background);
        rig.lock->setScenePhase(ScenePhase::active);
        QCOMPARE(rig.auth.reasons.size(), 1);

        rig.lock->setLockOn(false);
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.prefs->value(AppLock::preferenceKey).toBool(), false);
    }

    void lockCheckReadsUsabilityAtEachActivation() {
        Rig rig(true);
        rig.auth.evaluable = false;
        rig.lock->setScenePhase(ScenePhase::active);
        QVERIFY(!rig.lock->lockUsable());
        QVERIFY(!rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 0);

        rig.auth.evaluable = true;
        rig.lock->setScenePhase(ScenePhase::background);
        QVERIFY(!rig.lock->covered()); // still unusable until the next check
        rig.lock->setScenePhase(ScenePhase::active);
        QVERIFY(rig.lock->lockUsable());
        QVERIFY(rig.lock->covered());
        QCOMPARE(rig.auth.reasons.size(), 1);
    }

    void completionAfterTheLockIsGoneIsHarmless() {
        Rig rig(true);
        rig.lock->setScenePhase(ScenePhase::active);
        rig.lock.reset();
        rig.finish(LockOutcome::success);
        QCOMPARE(rig.splash.flow().phase, SplashPhase::loading);
    }

    void errorText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<LockOutcome>("outcome");
        QTest::addColumn<std::optional<QString>>("text");
        const auto none = std::optional<QString>();
        QTest::newRow("success") << QStringLiteral("Face ID") << LockOutcome::success << none;
        QTest::newRow("cancelled") << passcode << LockOutcome::cancelled << none;
        QTest::newRow("face failed")
            << QStringLiteral("Face ID") << LockOutcome::failed
            << std::optional<QString>(
                   QStringLiteral("Face ID не распознан. Можно ввести код-пароль этого iPhone."));
        QTest::newRow("passcode failed")
            << passcode << LockOutcome::failed << std::optional<QString>(failedPasscode);
        QTest::newRow("passcode lockout")
            << passcode << LockOutcome::lockout
            << std::optional<QString>(
                   QStringLiteral("код-пароль временно заблокирован. Введите код-пароль iPhone."));
        QTest::newRow("unavailable")
            << QStringLiteral("Touch ID") << LockOutcome::unavailable
            << std::optional<QString>(
                   QStringLiteral("На iPhone не настроен код-пароль — проверка недоступна."));
    }

    void errorText() {
        QFETCH(QString, name);
        QFETCH(LockOutcome, outcome);
        QTEST(lockErrorText(name, outcome), "text");
    }

    void buttons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("passcodeFirst");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<std::optional<QString>>("secondary");
        const QString enter = QStringLiteral("Ввести код-пароль");
        QTest::newRow("passcode only") << passcode << false << enter << std::optional<QString>();
        QTest::newRow("passcode only after failure")
            << passcode << true << enter << std::optional<QString>();
        QTest::newRow("face id") << QStringLiteral("Face ID") << false
                                 << QStringLiteral("Открыть · Face ID")
                                 << std::optional<QString>(enter);
        QTest::newRow("face id after failure")
            << QStringLiteral("Face ID") << true << enter
            << std::optional<QString>(QStringLiteral("Повторить Face ID"));
        QTest::newRow("touch id") << QStringLiteral("Touch ID") << false
                                  << QStringLiteral("Открыть · Touch ID")
                                  << std::optional<QString>(enter);
    }

    void buttons() {
        QFETCH(QString, name);
        QFETCH(bool, passcodeFirst);
        QFETCH(QString, primary);
        QFETCH(std::optional<QString>, secondary);
        QCOMPARE(LockScreen::buttons(name, passcodeFirst),
                 (LockScreen::Buttons{primary, secondary}));
    }

    void desktopPhase_data() {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<QWindow::Visibility>("visibility");
        QTest::addColumn<ScenePhase>("phase");
        QTest::newRow("focused") << Qt::ApplicationActive << QWindow::Windowed
                                 << ScenePhase::active;
        QTest::newRow("focus elsewhere")
            << Qt::ApplicationInactive << QWindow::Maximized << ScenePhase::active;
        QTest::newRow("minimised")
            << Qt::ApplicationInactive << QWindow::Minimized << ScenePhase::background;
        QTest::newRow("hidden window")
            << Qt::ApplicationActive << QWindow::Hidden << ScenePhase::background;
        QTest::newRow("suspended")
            << Qt::ApplicationSuspended << QWindow::FullScreen << ScenePhase::background;
    }

    void desktopPhase() {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(QWindow::Visibility, visibility);
        QTEST(desktopScenePhase(state, visibility), "phase");
    }
};

QTEST_GUILESS_MAIN(TestAppLock)
#include "tst_applock.moc"
