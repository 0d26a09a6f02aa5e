#include "client/preferencesfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The preferences of the application "app" by "Org" live in `dir` for the rest of the test
// function; its folder is made. Returns the file's path.
QString useFolder(const QTemporaryDir& dir) {
    QCoreApplication::setOrganizationName(QStringLiteral("Org"));
    QCoreApplication::setApplicationName(QStringLiteral("app"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(PreferencesFile::format(), QSettings::UserScope, dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Org"));
    return dir.filePath(QStringLiteral("Org/app.json"));
}

// What the file on disk holds, read whole.
std::optional<QSettings::SettingsMap> onDisk(const QString& path) {
    QFile f(path);
    QSettings::SettingsMap map;
    if (!f.open(QIODevice::ReadOnly) || !PreferencesFile::read(f, map))
        return std::nullopt;
    return map;
}

// Whether the app starts locked with these preferences, as it decides it.
bool startsLocked(QSettings& preferences) {
    return !PreferencesFile::readable(preferences) ||
           preferences.value(PreferencesFile::appLockKey, false).toBool();
}

// Joins a worker however the test function ends.
struct Worker {
    std::thread thread;
    ~Worker() {
        if (thread.joinable())
            thread.join();
    }
};

// The preferences every start needs, as the tour's first save leaves them.
void fill(QSettings& s) {
    s.setValue(QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example/"));
    s.setValue(QStringLiteral("quilmar.pollSeconds"), 5);
    s.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
    s.setValue(PreferencesFile::appLockKey, true);
    s.setValue(QStringLiteral("readMarks"), QByteArray("\x00\x01\xff", 3));
}

} // namespace

class TestPreferencesFile : public QObject {
    Q_OBJECT

private slots:
    // Every stored type reads back as the type it was written as.
    void valuesKeepTheirTypes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            QSettings s(path, PreferencesFile::format());
            fill(s);
            s.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a"), QString()});
            s.setValue(QStringLiteral("ratio"), 1.5);
            QVERIFY(PreferencesFile::save(s));
        }
        // A fresh QSettings shares the process's read copy; the codec reads the file itself.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QSettings::SettingsMap map;
        QVERIFY(PreferencesFile::read(f, map));
        QCOMPARE(map.value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
        QCOMPARE(map.value(QStringLiteral("quilmar.pollSeconds")), QVariant(5));
        QCOMPARE(map.value(PreferencesFile::appLockKey), QVariant(true));
        QCOMPARE(map.value(QStringLiteral("readMarks")), QVariant(QByteArray("\x00\x01\xff", 3)));
        QCOMPARE(map.value(QStringLiteral("list")),
                 QVariant(QStringList{QStringLiteral("a"), QString()}));
        QCOMPARE(map.value(QStringLiteral("ratio")), QVariant(1.5));
    }

    // Texts that start with a byte-order mark keep it, in keys, values and lists.
    void textsStartingWithAMarkReadBackWhole() {
        const QString mark(QChar(0xFEFF));
        QSettings::SettingsMap map;
        map.insert(mark + QStringLiteral("key"), mark + mark + QStringLiteral("value"));
        map.insert(QStringLiteral("list"), QStringList{mark, QStringLiteral("a") + mark});
        QByteArray bytes;
        QBuffer out(&bytes);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(PreferencesFile::write(out, map));
        out.close();
        QBuffer in(&bytes);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QSettings::SettingsMap reread;
        QVERIFY(PreferencesFile::read(in, reread));
        QCOMPARE(reread, map);
    }

    void unreadableFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty: a cut write") << QByteArray();
        QTest::newRow("cut in the middle") << QByteArray("{\"quilmar.appLock\": tr");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("the INI of an older build")
            << QByteArray("[General]\nquilmar.appLock=true\n");
        QTest::newRow("a value of no stored type") << QByteArray(R"({"quilmar.appLock": null})");
        QTest::newRow("bytes that are not Base64")
            << QByteArray(R"({"readMarks": {"base64": "**"}})");
        QTest::newRow("zeros") << QByteArray(4096, '\0');
    }
    void unreadableFiles() {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QSettings::SettingsMap map;
        QVERIFY(!PreferencesFile::read(buffer, map));

        // Such a file never reads as the app lock switched off.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        writeFile(path, bytes);
        QSettings s(path, PreferencesFile::format());
        QVERIFY(!PreferencesFile::readable(s));
    }

    void failedWriteKeepsTheFile_data() {
        QTest::addColumn<int>("valueBytes");
        QTest::addColumn<int>("room");
        // A small file is written only by the final flush; a large one partly by write() too.
        // A room of -1 takes half of the file held.
        QTest::newRow("disk full") << 10 << 0;
        QTest::newRow("small change, half fits") << 10 << -1;
        QTest::newRow("large value, part fits") << 64 * 1024 << 20 * 1024;
    }

    // A disk that takes only `room` bytes more: the file size limit makes every write beyond it
    // fail as a full disk does (the lock file and the temporary file both count).
    void failedWriteKeepsTheFile() {
#ifdef Q_OS_LINUX
        QFETCH(int, valueBytes);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        QSettings s(path, PreferencesFile::format());
        fill(s);
        QVERIFY(PreferencesFile::save(s));
        const QByteArray before = readFile(path);
        const qint64 limit = room < 0 ? before.size() / 2 : room;

        s.setValue(QStringLiteral("quilmar.theme"), QString(valueBytes, QLatin1Char('x')));
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(limit);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
        const bool written = PreferencesFile::save(s);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(readFile(path), before);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QSettings::SettingsMap map;
        QVERIFY(PreferencesFile::read(f, map));
        QCOMPARE(map.value(PreferencesFile::appLockKey), QVariant(true));
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.json")});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void install_data() {
        QTest::addColumn<QByteArray>("older");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QVariant>("baseURL");
        QTest::addColumn<bool>("lockOn");
        const QVariant none;
        const QVariant url(QStringLiteral("https://bot.example/"));
        QTest::newRow("first start") << QByteArray() << QByteArray() << none << false;
        QTest::newRow("older build's preferences carried over")
            << QByteArray("[General]\nquilmar.baseURL=https://bot.example/\n") << QByteArray()
            << url << false;
        QTest::newRow("older build's lock carried over")
            << QByteArray("[General]\nquilmar.appLock=true\n") << QByteArray() << none << true;
        QTest::newRow("older build's file emptied by a full disk")
            << QByteArray("") << QByteArray() << none << true;
        QTest::newRow("file held wins over the older one")
            << QByteArray("[General]\nquilmar.appLock=true\n")
            << QByteArray("{\"quilmar.baseURL\": \"https://bot.example/\"}") << url << false;
        QTest::newRow("file held damaged")
            << QByteArray() << QByteArray("{\"quilmar.baseURL\": \"https://bot.ex") << none << true;
    }
    void install() {
        QFETCH(QByteArray, older);
        QFETCH(QByteArray, held);
        QFETCH(QVariant, baseURL);
        QFETCH(bool, lockOn);
        QTemporaryDir dir;
        QCoreApplication::setOrganizationName(QStringLiteral("Org"));
        QCoreApplication::setApplicationName(QStringLiteral("app"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(PreferencesFile::format(), QSettings::UserScope, dir.path());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Org")));
        // A null text is no file; an empty one an empty file.
        if (!older.isNull())
            writeFile(dir.filePath(QStringLiteral("Org/app.conf")), older);
        if (!held.isNull())
            writeFile(dir.filePath(QStringLiteral("Org/app.json")), held);

        PreferencesFile::install();
        QSettings preferences;
        QCOMPARE(preferences.format(), PreferencesFile::format());
        QCOMPARE(preferences.value(QStringLiteral("quilmar.baseURL")), baseURL);
        QCOMPARE(preferences.value(PreferencesFile::appLockKey, false).toBool(), lockOn);
        // What install found is on disk, for the next start.
        if (lockOn) {
            QFile f(preferences.fileName());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QSettings::SettingsMap map;
            QVERIFY(PreferencesFile::read(f, map));
            QCOMPARE(map.value(PreferencesFile::appLockKey), QVariant(true));
        }
        QSettings::setDefaultFormat(QSettings::NativeFormat);
    }

    // A damaged file keeps every value that still reads and a copy of itself beside it; the
    // rest falls back to defaults and the app lock is on, whatever the file said.
    void damagedKeepsWhatReads_data() {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QVariantMap>("kept");
        const QString url = QStringLiteral("https://bot.example/");
        const QVariantMap connection{
            {QStringLiteral("quilmar.baseURL"), url},
            {QStringLiteral("quilmar.tokenHeader"), QStringLiteral("X-API-Token")},
            {QStringLiteral("quilmar.theme"), QStringLiteral("night")},
            {QStringLiteral("tutorial.progress.v1"), QByteArray("\x00\x01", 2)}};
        QTest::newRow("one value of no stored type")
            << QByteArray(
                   "{\"quilmar.baseURL\": \"https://bot.example/\", \"quilmar.tokenHeader\": "
                   "\"X-API-Token\", \"quilmar.pollSeconds\": null, \"quilmar.theme\": \"night\", "
                   "\"tutorial.progress.v1\": {\"base64\": \"AAE=\"}, \"quilmar.appLock\": false}")
            << connection;
        QTest::newRow("bytes that are not Base64 among good values")
            << QByteArray("{\"quilmar.pollSeconds\": 10, \"readMarks\": {\"base64\": \"**\"}, "
                          "\"quilmar.theme\": \"night\"}")
            << QVariantMap{{QStringLiteral("quilmar.pollSeconds"), 10},
                           {QStringLiteral("quilmar.theme"), QStringLiteral("night")}};
        QTest::newRow("cut after two values")
            << QByteArray("{\n    \"quilmar.baseURL\": \"https://bot.example/\",\n"
                          "    \"quilmar.pollSeconds\": 10,\n    \"quilmar.theme\": \"ni")
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), url},
                           {QStringLiteral("quilmar.pollSeconds"), 10}};
        QTest::newRow("cut inside the last number, which may have lost digits")
            << QByteArray(
                   "{\"quilmar.baseURL\": \"https://bot.example/\", \"quilmar.pollSeconds\": 1")
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), url}};
        QTest::newRow("garbled value between good ones")
            << QByteArray("{\"quilmar.baseURL\": \"https://bot.example/\", \"quilmar.theme\": tru, "
                          "\"quilmar.pollSeconds\": 5}")
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), url},
                           {QStringLiteral("quilmar.pollSeconds"), 5}};
        QTest::newRow("texts holding commas, brackets and quotes, then a cut")
            << QByteArray("{\"quilmar.baseURL\": \"https://a/,}{[\\\",\", "
                          "\"list\": [\"a,b\", \"}\"], \"x\": ")
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), QStringLiteral("https://a/,}{[\",")},
                           {QStringLiteral("list"),
                            QStringList{QStringLiteral("a,b"), QStringLiteral("}")}}};
        QTest::newRow("zeros after a whole value")
            << QByteArray("{\"quilmar.baseURL\": \"https://bot.example/\",") + QByteArray(512, '\0')
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), url}};
        QTest::newRow("the INI of an older build")
            << QByteArray("[General]\nquilmar.baseURL=https://bot.example/\n") << QVariantMap{};
        QTest::newRow("not an object") << QByteArray("[1, 2]") << QVariantMap{};
        QTest::newRow("empty: nothing to keep a copy of") << QByteArray("") << QVariantMap{};
    }
    void damagedKeepsWhatReads() {
        QFETCH(QByteArray, held);
        QFETCH(QVariantMap, kept);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, held);

        PreferencesFile::install();
        QSettings preferences;
        QVERIFY(startsLocked(preferences));
        QVariantMap expected = kept;
        expected.insert(PreferencesFile::appLockKey, true);
        QVariantMap read;
        for (const QString& key : preferences.allKeys())
            read.insert(key, preferences.value(key));
        QCOMPARE(read, expected);
        // The mended preferences are on disk for the next start, which then reads them whole.
        QCOMPARE(onDisk(path), std::optional<QSettings::SettingsMap>(expected));
        // One copy of what was there, the owner's only.
        const QString copy = path + QStringLiteral(".damaged");
        QCOMPARE(QFileInfo::exists(copy), !held.isEmpty());
        if (!held.isEmpty()) {
            QCOMPARE(readFile(copy), held);
            QCOMPARE(QFileInfo(copy).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner);
        }
        QSettings::setDefaultFormat(QSettings::NativeFormat);
    }

    // Preferences that exist but cannot be read never start with the lock off, and what is in
    // their place is left as it is.
    void unreadableTurnsTheLockOn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in its place") << QStringLiteral("folder");
        QTest::newRow("a link that leads to itself") << QStringLiteral("loop");
        QTest::newRow("no read permission") << QStringLiteral("permission");
    }
    void unreadableTurnsTheLockOn() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QByteArray held = "{\"quilmar.appLock\": false}";
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, path));
        } else {
            writeFile(path, held);
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
            if (QFile probe(path); probe.open(QIODevice::ReadOnly))
                QSKIP("permissions do not stop this user's reads (root)");
        }

        PreferencesFile::install();
        {
            QSettings preferences;
            QVERIFY(startsLocked(preferences));
        }
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(path).isDir());
        if (kind == QLatin1String("permission")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(readFile(path), held);
        }
        QSettings::setDefaultFormat(QSettings::NativeFormat);
    }

    // A lock file left by a crash is taken over at the first write, at once: the write
    // completes (Qt alone would sleep until the file is 30 s old).
    void staleLockTakenOver_data() {
        QTest::addColumn<QByteArray>("lock");
        QTest::newRow("empty: the crash came before the lock was written") << QByteArray();
        QTest::newRow("of a process that is gone")
            << QByteArray("2147483000\nquillowmarsten\nelsewhere\n");
    }
    void staleLockTakenOver() {
        QFETCH(QByteArray, lock);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        writeFile(path + QStringLiteral(".lock"), lock);
        std::atomic<bool> done = false;
        bool saved = false;
        {
            // On a thread of its own, so a write that waits cannot stall the test's wait.
            Worker worker{std::thread([&] {
                QSettings s(path, PreferencesFile::format());
                fill(s);
                saved = PreferencesFile::save(s);
                done = true;
            })};
            QTRY_VERIFY_WITH_TIMEOUT(done, QM_TEST_WAIT_MS);
        }
        QVERIFY(saved);
        const auto held = onDisk(path);
        QVERIFY(held);
        QCOMPARE(held->value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
    }

    // A start removes the temporary copies and lock files a crash left beside the file, and
    // nothing else; a lock a running process holds, and the copy it may be writing, stay.
    void leftoversRemovedAtStart_data() {
        QTest::addColumn<bool>("lockHeld");
        QTest::newRow("left by a crash") << false;
        QTest::newRow("while another process writes") << true;
    }
    void leftoversRemovedAtStart() {
        QFETCH(bool, lockHeld);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString path = useFolder(dir);
        QSettings::SettingsMap values;
        values.insert(QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example/"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(PreferencesFile::write(f, values));
        }
        const QDir folder(QFileInfo(path).absolutePath());
        const QStringList copies{QStringLiteral("app.json.AbC123"),
                                 QStringLiteral("app.json.zzzzzz")};
        const QStringList others{
            QStringLiteral("app.json"),          QStringLiteral("app.json.damaged"),
            QStringLiteral("app.json.AbC12"),    QStringLiteral("app.json.AbC1234"),
            QStringLiteral("app.json.AbC-12"),   QStringLiteral("app.conf.AbC123"),
            QStringLiteral("other.json.AbC123"), QStringLiteral("app.json.lock2")};
        for (const QString& name : copies + others) {
            if (name != QLatin1String("app.json"))
                writeFile(folder.filePath(name), "{}");
        }
        writeFile(folder.filePath(QStringLiteral("app.json.lock.rmlock")), "");
        // A folder and a link named like copies are nothing we made; the link's target stays.
        QVERIFY(folder.mkdir(QStringLiteral("app.json.Dir123")));
        const QString target = outside.filePath(QStringLiteral("target"));
        writeFile(target, "{}");
        QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("app.json.Lnk123"))));
        QLockFile running(path + QStringLiteral(".lock"));
        if (lockHeld)
            QVERIFY(running.tryLock(0));
        else
            writeFile(path + QStringLiteral(".lock"), "");

        PreferencesFile::install();

        QStringList expected = others;
        expected << QStringLiteral("app.json.Dir123") << QStringLiteral("app.json.Lnk123");
        if (lockHeld)
            expected << copies << QStringLiteral("app.json.lock");
        expected.sort();
        QCOMPARE(
            folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
            expected);
        QCOMPARE(readFile(target), QByteArray("{}"));
        QSettings preferences;
        QVERIFY(!startsLocked(preferences));
        QCOMPARE(preferences.value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
        QSettings::setDefaultFormat(QSettings::NativeFormat);
    }
};

QTEST_GUILESS_MAIN(TestPreferencesFile)
#include "tst_preferencesfile.moc"
