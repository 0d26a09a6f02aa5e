#include "client/preferences.h"
#include "client/preferencesfile.h"
#include "platform/filelock.h"

#include "filesizelimit.h"
#include "specialfiles.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A file's permissions without the user bits Qt reports beside the owner's.
QFileDevice::Permissions permissionsOf(const QString& path) {
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser);
}

using SpecialFiles::entryKind;
using SpecialFiles::makeSpecial;

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// An empty lock file a crash left: dated before this run, as a copy that made one a moment ago
// and is about to lock it has an empty file too.
void writeCrashLock(const QString& path) {
    writeFile(path, "");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
}

// A text literal whole, zero bytes inside it included.
template <std::size_t N> QByteArray withZeros(const char (&text)[N]) {
    return QByteArray(text, qsizetype(N - 1));
}

// The preferences file "Org/app.json" in `dir`, its folder made.
QString useFolder(const QTemporaryDir& dir) {
    QDir(dir.path()).mkdir(QStringLiteral("Org"));
    return dir.filePath(QStringLiteral("Org/app.json"));
}

// What the file on disk holds, read whole: its values.
std::optional<PreferencesFile::Map> onDisk(const QString& path) {
    QFile f(path);
    PreferencesFile::Map map;
    if (!f.open(QIODevice::ReadOnly) || !PreferencesFile::read(f, map))
        return std::nullopt;
    return map;
}

// Whether the app starts locked with these preferences, as it decides it.
bool startsLocked(const Preferences& preferences) {
    return !preferences.readable() ||
           preferences.value(PreferencesFile::appLockKey, false).toBool();
}

// The preferences every start needs, as the tour's first save leaves them.
void fill(Preferences& s) {
    s.setValue(QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example/"));
    s.setValue(QStringLiteral("quilmar.pollSeconds"), 5);
    s.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
    s.setValue(PreferencesFile::appLockKey, true);
    s.setValue(QStringLiteral("readMarks"), withZeros("\x00\x01\xff"));
}

// The preferences' log lines while it lives, the rest passed on. `onLine` runs for each line,
// on the thread that logs it.
class LogLines {
public:
    explicit LogLines(std::function<void(const QString&)> onLine = {}) {
        current() = this;
        m_onLine = std::move(onLine);
        m_before = qInstallMessageHandler(&LogLines::handle);
    }
    ~LogLines() {
        qInstallMessageHandler(m_before);
        current() = nullptr;
    }
    // The lines that hold `text`.
    int count(const QString& text) const {
        const QMutexLocker locker(&m_mutex);
        int n = 0;
        for (const QString& line : m_lines)
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    QStringList lines() const {
        const QMutexLocker locker(&m_mutex);
        return m_lines;
    }

private:
    static LogLines*& current() {
        static LogLines* one = nullptr;
        return one;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        LogLines* self = current();
        if (self && qstrcmp(context.category, "quillowmarsten.preferences") == 0) {
            {
                const QMutexLocker locker(&self->m_mutex);
                self->m_lines << text;
            }
            if (self->m_onLine)
                self->m_onLine(text);
        }
        if (self && self->m_before)
            self->m_before(type, context, text);
    }
    std::function<void(const QString&)> m_onLine;
    QtMessageHandler m_before = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// The changes of one copy: an invalid value removes the key.
void change(Preferences& preferences, const QVariantMap& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isValid())
            preferences.setValue(it.key(), it.value());
        else
            preferences.remove(it.key());
    }
}

QVariantMap held(const Preferences& preferences) {
    QVariantMap map;
    for (const QString& key : preferences.allKeys())
        map.insert(key, preferences.value(key));
    return map;
}

// The same changes as the arguments of the second process.
QStringList copyArguments(const QVariantMap& changes) {
    QStringList args;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!it.value().isValid()) {
            args << QStringLiteral("remove") << it.key();
            continue;
        }
        QByteArray json;
        QBuffer buffer(&json);
        buffer.open(QIODevice::WriteOnly);
        PreferencesFile::write(buffer, PreferencesFile::Map{{it.key(), it.value()}});
        args << QStringLiteral("set") << QString::fromUtf8(json);
    }
    return args;
}

// The values the second process printed.
std::optional<QVariantMap> printed(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PreferencesFile::Map map;
    if (!PreferencesFile::read(buffer, map))
        return std::nullopt;
    return map;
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
            Preferences s(path);
            fill(s);
            s.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a"), QString()});
            s.setValue(QStringLiteral("ratio"), 1.5);
            QVERIFY(s.save());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        PreferencesFile::Map map;
        QVERIFY(PreferencesFile::read(f, map));
        QCOMPARE(map.value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
        QCOMPARE(map.value(QStringLiteral("quilmar.pollSeconds")), QVariant(5));
        QCOMPARE(map.value(PreferencesFile::appLockKey), QVariant(true));
        QCOMPARE(map.value(QStringLiteral("readMarks")), QVariant(withZeros("\x00\x01\xff")));
        QCOMPARE(map.value(QStringLiteral("list")),
                 QVariant(QStringList{QStringLiteral("a"), QString()}));
        QCOMPARE(map.value(QStringLiteral("ratio")), QVariant(1.5));
    }

    // Texts that start with a byte-order mark keep it, in keys, values and lists.
    void textsStartingWithAMarkReadBackWhole() {
        const QString mark(QChar(0xFEFF));
        PreferencesFile::Map map;
        map.insert(mark + QStringLiteral("key"), mark + mark + QStringLiteral("value"));
        map.insert(QStringLiteral("list"), QStringList{mark, QStringLiteral("a") + mark});
        QByteArray bytes;
        QBuffer out(&bytes);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(PreferencesFile::write(out, map));
        out.close();
        QBuffer in(&bytes);
        QVERIFY(in.open(QIODevice::ReadOnly));
        PreferencesFile::Map reread;
        QVERIFY(PreferencesFile::read(in, reread));
        QCOMPARE(reread, map);
    }

    // Each key's time of change is one member of the file's object, never a value: it reads
    // back as written, a member of another form is damage, and a damaged file keeps the times
    // where their member is whole.
    void timesOfChange_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<PreferencesFile::Times>("times");
        const QString lock = PreferencesFile::appLockKey;
        const QString theme = QStringLiteral("quilmar.theme");
        const QVariantMap night{{theme, QStringLiteral("night")}};
        QTest::newRow("whole, a removed key's time kept")
            << QByteArray(
                   "{\"quilmar.appLock\": true, \"quilmar.changedAt\": "
                   "{\"quilmar.appLock\": 1797200000000, \"quilmar.chartPanel\": 1797100000000}}")
            << true << QVariantMap{{lock, true}}
            << PreferencesFile::Times{{lock, 1797200000000},
                                      {QStringLiteral("quilmar.chartPanel"), 1797100000000}};
        QTest::newRow("a time at the top of the range")
            << QByteArray("{\"quilmar.changedAt\": {\"quilmar.theme\": 9223372036854775807}, "
                          "\"quilmar.theme\": \"night\"}")
            << true << night << PreferencesFile::Times{{theme, std::numeric_limits<qint64>::max()}};
        QTest::newRow("a time past the top of the range")
            << QByteArray("{\"quilmar.changedAt\": {\"quilmar.theme\": 9223372036854775808}, "
                          "\"quilmar.theme\": \"night\"}")
            << false << night << PreferencesFile::Times{};
        QTest::newRow("one time named like stored bytes")
            << QByteArray("{\"quilmar.changedAt\": {\"base64\": 5}}") << true << QVariantMap{}
            << PreferencesFile::Times{{QStringLiteral("base64"), 5}};
        QTest::newRow("a time that is no whole number")
            << QByteArray("{\"quilmar.theme\": \"night\", \"quilmar.changedAt\": "
                          "{\"quilmar.theme\": 1.5}}")
            << false << night << PreferencesFile::Times{};
        QTest::newRow("a time that is a text")
            << QByteArray("{\"quilmar.changedAt\": {\"quilmar.theme\": \"soon\"}, "
                          "\"quilmar.theme\": \"night\"}")
            << false << night << PreferencesFile::Times{};
        QTest::newRow("times that are no object")
            << QByteArray("{\"quilmar.changedAt\": [1], \"quilmar.theme\": \"night\"}") << false
            << night << PreferencesFile::Times{};
        QTest::newRow("cut after the times")
            << QByteArray(
                   "{\"quilmar.changedAt\": {\"quilmar.theme\": 2000}, \"quilmar.theme\": \"ni")
            << false << QVariantMap{} << PreferencesFile::Times{{theme, 2000}};
        QTest::newRow("cut inside the times")
            << QByteArray(
                   "{\"quilmar.theme\": \"night\", \"quilmar.changedAt\": {\"quilmar.theme\": 20")
            << false << night << PreferencesFile::Times{};
    }
    void timesOfChange() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QFETCH(QVariantMap, values);
        QFETCH(PreferencesFile::Times, times);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PreferencesFile::Map map;
        PreferencesFile::Times read;
        QCOMPARE(PreferencesFile::read(buffer, map, &read), whole);
        if (!whole)
            map = PreferencesFile::salvage(bytes, &read);
        QCOMPARE(map, values);
        QCOMPARE(read, times);

        // What is kept is written and reads back the same.
        QByteArray written;
        QBuffer out(&written);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(PreferencesFile::write(out, map, read));
        out.close();
        QBuffer in(&written);
        QVERIFY(in.open(QIODevice::ReadOnly));
        PreferencesFile::Map reread;
        PreferencesFile::Times rereadTimes;
        QVERIFY(PreferencesFile::read(in, reread, &rereadTimes));
        QCOMPARE(reread, map);
        QCOMPARE(rereadTimes, read);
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
        // Qt's parser takes raw control bytes inside texts; the writer escapes every one.
        QTest::newRow("zeros over the lock key") << withZeros("{\"quilmar.\0\0\0\0\0\0\0\": true}");
        QTest::newRow("zeros inside the address")
            << withZeros("{\"quilmar.baseURL\": \"https://bot\0\0.example/\"}");
        QTest::newRow("a raw line break inside a text")
            << QByteArray("{\"quilmar.theme\": \"ni\nght\"}");
    }
    void unreadableFiles() {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PreferencesFile::Map map;
        QVERIFY(!PreferencesFile::read(buffer, map));

        // Such a file never reads as the app lock switched off.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        writeFile(path, bytes);
        const Preferences s(path);
        QVERIFY(!s.readable());
        QVERIFY(startsLocked(s));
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
        Preferences s(path);
        fill(s);
        QVERIFY(s.save());
        const QByteArray before = readFile(path);
        const qint64 limit = room < 0 ? before.size() / 2 : room;

        s.setValue(QStringLiteral("quilmar.theme"), QString(valueBytes, QLatin1Char('x')));
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(limit);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
        const bool written = s.save();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(readFile(path), before);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        PreferencesFile::Map map;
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
        const QString path = useFolder(dir);
        // A null text is no file; an empty one an empty file.
        if (!older.isNull())
            writeFile(dir.filePath(QStringLiteral("Org/app.conf")), older);
        if (!held.isNull())
            writeFile(path, held);

        const Preferences preferences(path);
        QCOMPARE(preferences.value(QStringLiteral("quilmar.baseURL")), baseURL);
        QCOMPARE(startsLocked(preferences), lockOn);
        // What the start found is on disk, for the next start.
        if (lockOn) {
            const auto stored = onDisk(path);
            QVERIFY(stored);
            QCOMPARE(stored->value(PreferencesFile::appLockKey), QVariant(true));
        }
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
            {QStringLiteral("tutorial.progress.v1"), withZeros("\x00\x01")}};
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
        QTest::newRow("zeros over the lock key")
            << withZeros(
                   "{\"quilmar.baseURL\": \"https://bot.example/\", \"quilmar.\0\0\0\0\0\0\0\": "
                   "false, \"quilmar.pollSeconds\": 5}")
            << QVariantMap{{QStringLiteral("quilmar.baseURL"), url},
                           {QStringLiteral("quilmar.pollSeconds"), 5}};
        QTest::newRow("zeros inside the address: it falls back, the rest is kept")
            << withZeros("{\"quilmar.baseURL\": \"https://bot\0\0.example/\", "
                         "\"quilmar.pollSeconds\": 5}")
            << QVariantMap{{QStringLiteral("quilmar.pollSeconds"), 5}};
    }
    void damagedKeepsWhatReads() {
        QFETCH(QByteArray, held);
        QFETCH(QVariantMap, kept);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, held);

        const Preferences preferences(path);
        QVERIFY(startsLocked(preferences));
        QVariantMap expected = kept;
        expected.insert(PreferencesFile::appLockKey, true);
        QVariantMap read;
        for (const QString& key : preferences.allKeys())
            read.insert(key, preferences.value(key));
        QCOMPARE(read, expected);
        // The mended preferences are on disk for the next start, which then reads them whole.
        QCOMPARE(onDisk(path), std::optional<PreferencesFile::Map>(expected));
        // One copy of what was there, the owner's only.
        const QString copy = path + QStringLiteral(".damaged");
        QCOMPARE(QFileInfo::exists(copy), !held.isEmpty());
        if (!held.isEmpty()) {
            QCOMPARE(readFile(copy), held);
            QCOMPARE(permissionsOf(copy), QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // Preferences that exist but cannot be read never start with the lock off; what is in
    // their place is never opened (a FIFO would block the start) nor written through, and the
    // values work in memory.
    void unreadableTurnsTheLockOn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("behindLink");
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << false;
        QTest::newRow("a link that leads to itself") << QStringLiteral("loop") << false;
        QTest::newRow("no read permission") << QStringLiteral("permission") << false;
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << false;
        QTest::newRow("a link to a FIFO") << QStringLiteral("fifo") << true;
        QTest::newRow("a socket") << QStringLiteral("socket") << false;
        QTest::newRow("a link to a socket") << QStringLiteral("socket") << true;
    }
    void unreadableTurnsTheLockOn() {
        QFETCH(QString, kind);
        QFETCH(bool, behindLink);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString special = behindLink ? dir.filePath(QStringLiteral("elsewhere")) : path;
        const QByteArray held = "{\"quilmar.appLock\": false}";
        QLocalServer server;
        if (kind == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, path));
        } else if (kind == QLatin1String("permission")) {
            writeFile(path, held);
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
            if (QFile probe(path); probe.open(QIODevice::ReadOnly))
                QSKIP("permissions do not stop this user's reads (root)");
        } else {
            QVERIFY(makeSpecial(kind, special, server));
            if (behindLink)
                QVERIFY(QFile::link(special, path));
        }
        const QString before = entryKind(special);

        {
            Preferences preferences(path);
            QVERIFY(startsLocked(preferences));
            preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
            QVERIFY(!preferences.save());
            QCOMPARE(preferences.value(QStringLiteral("quilmar.theme")),
                     QVariant(QStringLiteral("night")));
        }
        QCOMPARE(entryKind(special), before);
        if (behindLink)
            QCOMPARE(QFileInfo(path).symLinkTarget(), special);
        if (kind == QLatin1String("permission")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(readFile(path), held);
        }
        // No temporary file was left either.
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList({QStringLiteral("*quilmar-tmp*")}, QDir::AllEntries | QDir::System),
                 QStringList());
    }

    // A preferences file over the bound is damaged: the app lock is on, the values its first
    // bytes hold are kept and those bytes are its copy; nothing past the bound is ever read
    // (a 2 GiB file was read whole). Found at the start, or by a write under the lock after
    // another program put it there. A sparse file: the test writes nothing big.
    void oversizedFileIsDamaged_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("size"); // the start, then zeros up to this size
        QTest::addColumn<QVariantMap>("kept");
        QTest::addColumn<bool>("atAWrite");
        const QString url = QStringLiteral("https://bot.example/");
        const QByteArray values =
            "{\"quilmar.baseURL\": \"" + url.toUtf8() + "\", \"quilmar.appLock\": false, ";
        // Read up to the bound, a whole object followed by blanks reads as whole.
        const QByteArray blanks = "{\"quilmar.theme\": \"night\", \"quilmar.appLock\": false}" +
                                  QByteArray(PreferencesFile::maxFileBytes, '\n');
        for (const bool atAWrite : {false, true}) {
            const char* when = atAWrite ? "at a write" : "at the start";
            QTest::addRow("64 MiB of zeros after two values, %s", when)
                << values << qint64(64) * 1024 * 1024
                << QVariantMap{{QStringLiteral("quilmar.baseURL"), url}} << atAWrite;
            QTest::addRow("a whole object, then blank lines past the bound, %s", when)
                << blanks << qint64(blanks.size())
                << QVariantMap{{QStringLiteral("quilmar.theme"), QStringLiteral("night")}}
                << atAWrite;
        }
    }
    void oversizedFileIsDamaged() {
        QFETCH(QByteArray, start);
        QFETCH(qint64, size);
        QFETCH(QVariantMap, kept);
        QFETCH(bool, atAWrite);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const auto putInPlace = [&] {
            writeFile(path, start);
            QVERIFY(QFile::resize(path, size));
        };
        QByteArray head = start.left(PreferencesFile::maxFileBytes);
        head.append(QByteArray(PreferencesFile::maxFileBytes - head.size(), '\0'));
        QVariantMap expected = kept;
        expected.insert(PreferencesFile::appLockKey, true);

        const LogLines log;
        std::optional<Preferences> preferences;
        if (atAWrite) {
            writeFile(path, "{\"quilmar.appLock\": false}");
            preferences.emplace(path);
            QVERIFY(!startsLocked(*preferences));
            putInPlace();
            preferences->setValue(QStringLiteral("quilmar.pollSeconds"), 10);
            QVERIFY(preferences->save());
            expected.insert(QStringLiteral("quilmar.pollSeconds"), 10);
        } else {
            putInPlace();
            preferences.emplace(path);
        }
        QVERIFY(startsLocked(*preferences));
        QCOMPARE(held(*preferences), expected);
        QCOMPARE(onDisk(path), std::optional(expected));
        QCOMPARE(log.count(QStringLiteral("damaged")), 1);
        const QString copy = path + QStringLiteral(".damaged");
        QCOMPARE(QFileInfo(copy).size(), PreferencesFile::maxFileBytes);
        QCOMPARE(readFile(copy), head);
        QCOMPARE(permissionsOf(copy), QFile::ReadOwner | QFile::WriteOwner);
    }

    // No regular file in the older build's place: nothing is read of it (a FIFO never blocks
    // the start), it is left as it is, and the app lock is on.
    void olderFileOfAnotherKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("behindLink");
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << false;
        QTest::newRow("a link to a FIFO") << QStringLiteral("fifo") << true;
        QTest::newRow("a socket") << QStringLiteral("socket") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
    }
    void olderFileOfAnotherKind() {
#ifdef Q_OS_LINUX
        QFETCH(QString, kind);
        QFETCH(bool, behindLink);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString olderPath = dir.filePath(QStringLiteral("Org/app.conf"));
        const QString special = behindLink ? dir.filePath(QStringLiteral("elsewhere")) : olderPath;
        QLocalServer server;
        QVERIFY(makeSpecial(kind, special, server));
        if (behindLink)
            QVERIFY(QFile::link(special, olderPath));
        // A writer holds the FIFO open with a line waiting, which a read would take.
        int writer = -1;
        if (kind == QLatin1String("fifo")) {
            writer = ::open(QFile::encodeName(special).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, "a=1\n", 4), ssize_t(4));
        }
        const LogLines log;
        {
            const Preferences preferences(path);
            QVERIFY(startsLocked(preferences));
        }
        QCOMPARE(log.count(QStringLiteral("could not be read")), 1);
        QCOMPARE(onDisk(path), std::optional(PreferencesFile::Map{
                                   { PreferencesFile::appLockKey,
                                     true }}));
        QCOMPARE(entryKind(olderPath), behindLink ? QStringLiteral("link") : QString(kind));
        QCOMPARE(entryKind(special), QString(kind));
        if (writer >= 0) {
            char line[8] = {};
            QCOMPARE(::read(writer, line, sizeof line), ssize_t(4));
            ::close(writer);
        }
#else
        QSKIP("needs FIFOs");
#endif
    }

    // A link to a regular file is written through: the file it leads to is replaced, the link
    // stays.
    void linkToFileWrittenThrough() {
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString target = dir.filePath(QStringLiteral("kept.json"));
        writeFile(target, "{\"quilmar.theme\": \"day\"}");
        QVERIFY(QFile::link(target, path));
        Preferences preferences(path);
        QVERIFY(!startsLocked(preferences));
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(preferences.save());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(onDisk(target)->value(QStringLiteral("quilmar.theme")),
                 QVariant(QStringLiteral("night")));
    }

    // A damaged file is replaced only once its copy is whole: while none can be kept, the file
    // stays as it is through later changes and the lock stays on; once one can (room came
    // back on the disk), the mended file lands by itself.
    void damagedWithoutCopyLeftAsItIs_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("a folder named like the copy") << QStringLiteral("folder");
        QTest::newRow("a full disk, then room") << QStringLiteral("full");
    }
    void damagedWithoutCopyLeftAsItIs() {
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QByteArray held =
            "{\"quilmar.baseURL\": \"https://bot.example/\", \"quilmar.appLock\": tr";
        writeFile(path, held);
        const QString copy = path + QStringLiteral(".damaged");
        std::optional<Preferences> preferences;
#ifdef Q_OS_LINUX
        std::optional<FileSizeLimit> limit;
        if (blocker == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(copy));
        } else {
            limit.emplace(held.size() / 2);
            QVERIFY(limit->set());
        }
        preferences.emplace(path);
        QVERIFY(startsLocked(*preferences));
        QCOMPARE(preferences->value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
        preferences->setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(!preferences->save());
        QCOMPARE(readFile(path), held);
        // No cut copy is left to pass for the whole one.
        QCOMPARE(QFileInfo(copy).isDir(), blocker == QLatin1String("folder"));
        if (blocker == QLatin1String("folder")) {
            preferences.reset();
            QCOMPARE(readFile(path), held);
            return;
        }
        limit->lift();
        const PreferencesFile::Map mended{
            {QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example/")},
            {QStringLiteral("quilmar.theme"), QStringLiteral("night")},
            { PreferencesFile::appLockKey,
              true }};
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(path), std::optional(mended), QM_TEST_WAIT_MS);
        QCOMPARE(readFile(copy), held);
        QCOMPARE(permissionsOf(copy), QFile::ReadOwner | QFile::WriteOwner);
#else
        QSKIP("needs a file size limit");
#endif
    }

    // A write never waits for the lock on the main thread. A lock left by a crash is taken over
    // at once (Qt's own wait sleeps until it is 30 s old); one a running process holds is tried
    // again later and the change lands once it is free; one that cannot be taken at all leaves
    // the values in memory. The change here is written the way the theme's is: by the delayed
    // write after setValue, not by an explicit save.
    void lockNeverWaitedFor_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("writtenAtOnce");
        QTest::newRow("empty: the crash came just before the start")
            << QStringLiteral("empty") << true;
        QTest::newRow("of a process that is gone") << QStringLiteral("gone") << true;
        QTest::newRow("held by a running process") << QStringLiteral("held") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << false;
    }
    void lockNeverWaitedFor() {
        QFETCH(QString, lock);
        QFETCH(bool, writtenAtOnce);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString lockPath = path + QStringLiteral(".lock");
        writeFile(path, "{\"quilmar.theme\": \"day\"}");
        Preferences preferences(path);
        QLocalServer server;
        QLockFile running(lockPath);
        if (lock == QLatin1String("empty"))
            writeCrashLock(lockPath);
        else if (lock == QLatin1String("gone"))
            writeFile(lockPath, "2147483000\nquillowmarsten\nelsewhere\n");
        else if (lock == QLatin1String("held"))
            QVERIFY(running.tryLock(0));
        else
            QVERIFY(makeSpecial(lock, lockPath, server));
        const QString lockKind = entryKind(lockPath);

        QElapsedTimer blocked;
        blocked.start();
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QCoreApplication::processEvents(); // the delayed write runs here
        const qint64 blockedMs = blocked.elapsed();
        // Far below the 30 s Qt's own wait takes: the thread was not held by the lock.
        QVERIFY2(blockedMs < 15000, qPrintable(QString::number(blockedMs)));
        QCOMPARE(preferences.value(QStringLiteral("quilmar.theme")),
                 QVariant(QStringLiteral("night")));
        const auto theme = [&] { return onDisk(path)->value(QStringLiteral("quilmar.theme")); };
        QCOMPARE(theme(),
                 QVariant(writtenAtOnce ? QStringLiteral("night") : QStringLiteral("day")));
        if (writtenAtOnce) {
            QVERIFY(!QFileInfo::exists(lockPath));
        } else if (lock == QLatin1String("held")) {
            running.unlock();
            QTRY_COMPARE_WITH_TIMEOUT(theme(), QVariant(QStringLiteral("night")), QM_TEST_WAIT_MS);
        } else {
            QCOMPARE(entryKind(lockPath), lockKind);
            QVERIFY(!preferences.save());
        }
    }

    // A start removes the temporary files and lock files a crash left beside the file, and
    // nothing else: a user's backups, an older build's six-letter names, folders and links
    // stay; so do a lock a running process holds and the file it may be writing.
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
        PreferencesFile::Map values;
        values.insert(QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example/"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(PreferencesFile::write(f, values));
        }
        const QDir folder(QFileInfo(path).absolutePath());
        const QStringList temporary{QStringLiteral("app.json.quilmar-tmp-AbC123"),
                                    QStringLiteral("app.json.quilmar-tmp-zzzzzz")};
        const QStringList others{QStringLiteral("app.json"),
                                 QStringLiteral("app.json.damaged"),
                                 QStringLiteral("app.json.backup"),
                                 QStringLiteral("app.json.AbC123"),
                                 QStringLiteral("app.json.quilmar-tmp-AbC12"),
                                 QStringLiteral("app.json.quilmar-tmp-AbC1234"),
                                 QStringLiteral("app.json.quilmar-tmp-AbC-12"),
                                 QStringLiteral("app.conf.quilmar-tmp-AbC123"),
                                 QStringLiteral("other.json.quilmar-tmp-AbC123"),
                                 QStringLiteral("app.json.lock2")};
        for (const QString& name : temporary + others) {
            if (name != QLatin1String("app.json"))
                writeFile(folder.filePath(name), "{}");
        }
        writeCrashLock(folder.filePath(QStringLiteral("app.json.lock.rmlock")));
        QVERIFY(folder.mkdir(QStringLiteral("app.json.quilmar-tmp-Dir123")));
        const QString target = outside.filePath(QStringLiteral("target"));
        writeFile(target, "{}");
        QVERIFY(
            QFile::link(target, folder.filePath(QStringLiteral("app.json.quilmar-tmp-Lnk123"))));
        QLockFile running(path + QStringLiteral(".lock"));
        if (lockHeld)
            QVERIFY(running.tryLock(0));
        else
            writeCrashLock(path + QStringLiteral(".lock"));

        const Preferences preferences(path);

        QStringList expected = others;
        expected << QStringLiteral("app.json.quilmar-tmp-Dir123")
                 << QStringLiteral("app.json.quilmar-tmp-Lnk123");
        if (lockHeld)
            expected << temporary << QStringLiteral("app.json.lock");
        expected.sort();
        QCOMPARE(
            folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
            expected);
        QCOMPARE(readFile(target), QByteArray("{}"));
        QVERIFY(!startsLocked(preferences));
        QCOMPARE(preferences.value(QStringLiteral("quilmar.baseURL")),
                 QVariant(QStringLiteral("https://bot.example/")));
    }

    // A second name of another file of the user's in a lock's place: the lock neither writes
    // into it nor removes the name, at the start or at a write. The note once became the
    // lock's holder lines.
    void lockNamingAnotherFileLeftAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the lock") << QStringLiteral(".lock") << false;
        QTest::newRow("an older build's lock for removing the lock")
            << QStringLiteral(".lock.rmlock") << true;
    }
    void lockNamingAnotherFileLeftAlone() {
#ifdef Q_OS_LINUX
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString note = dir.filePath(QStringLiteral("note"));
        writeFile(note, "a note");
        QCOMPARE(
            ::link(QFile::encodeName(note).constData(), QFile::encodeName(path + name).constData()),
            0);

        Preferences preferences(path);
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QCOMPARE(preferences.save(), saved);
        QCOMPARE(readFile(note), QByteArray("a note"));
        QCOMPARE(readFile(path + name), QByteArray("a note"));
#else
        QSKIP("needs hard links");
#endif
    }

    // Two running copies of the app on one file. Both read it at their start; A writes a
    // change, then B writes one of its own without having read A's. B keeps A's change and
    // takes it as its own too; A takes B's with its next write; a later change of one key wins.
    void twoCopiesOnOneFile_data() {
        QTest::addColumn<QVariantMap>("start");
        QTest::addColumn<QVariantMap>("a");
        QTest::addColumn<QVariantMap>("b");
        QTest::addColumn<QVariantMap>("next");
        QTest::addColumn<bool>("process");
        const QString lock = PreferencesFile::appLockKey;
        const QString theme = QStringLiteral("quilmar.theme");
        const QString poll = QStringLiteral("quilmar.pollSeconds");
        const QString panel = QStringLiteral("quilmar.chartPanel");
        const QString marks = QStringLiteral("readMarks");
        const QVariant removed;
        struct Row {
            const char* name;
            QVariantMap start, a, b, next;
        };
        const Row rows[] = {
            {"A switches the lock on, B changes the theme",
             {{theme, "day"}, {poll, 5}},
             {{lock, true}},
             {{theme, "night"}},
             {{theme, "night"}, {poll, 5}, {lock, true}}},
            {"A switches the lock off, B changes the theme",
             {{theme, "day"}, {lock, true}},
             {{lock, false}},
             {{theme, "night"}},
             {{theme, "night"}, {lock, false}}},
            {"A changes the theme, B marks an alarm read",
             {{theme, "day"}},
             {{theme, "night"}},
             {{marks, withZeros("\x00\x01")}},
             {{theme, "night"}, {marks, withZeros("\x00\x01")}}},
            {"A removes a key, B changes another",
             {{panel, "delta"}, {poll, 5}},
             {{panel, removed}},
             {{poll, 10}},
             {{poll, 10}}},
            {"B removes the key A changed: the later wins",
             {{panel, "delta"}},
             {{panel, "volume"}},
             {{panel, removed}},
             {}},
            {"both change the same key: the later wins",
             {{theme, "day"}, {lock, true}},
             {{theme, "night"}},
             {{theme, "graphite"}},
             {{theme, "graphite"}, {lock, true}}},
        };
        for (const Row& row : rows) {
            QTest::newRow(row.name) << row.start << row.a << row.b << row.next << false;
            QTest::addRow("%s (B another process)", row.name)
                << row.start << row.a << row.b << row.next << true;
        }
    }
    void twoCopiesOnOneFile() {
        QFETCH(QVariantMap, start);
        QFETCH(QVariantMap, a);
        QFETCH(QVariantMap, b);
        QFETCH(QVariantMap, next);
        QFETCH(bool, process);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(PreferencesFile::write(f, start));
        }
        // B's changes are the later ones.
        Preferences copyA(path, [] { return qint64(1000); });
        std::optional<Preferences> copyB;
        QProcess copy;
        if (process) {
            copy.setProgram(QStringLiteral(QM_PREFERENCES_COPY));
            copy.setArguments(QStringList{path, QStringLiteral("--at"), QStringLiteral("2000"),
                                          QStringLiteral("--wait")} +
                              copyArguments(b));
            copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copy.start();
            QVERIFY(copy.waitForStarted(QM_TEST_WAIT_MS));
            // It has read the file once it says so.
            while (!copy.canReadLine())
                QVERIFY(copy.waitForReadyRead(QM_TEST_WAIT_MS));
            QCOMPARE(copy.readLine(), QByteArray("ready\n"));
        } else {
            copyB.emplace(path, [] { return qint64(2000); });
        }

        change(copyA, a);
        QVERIFY(copyA.save());
        if (process) {
            copy.write("go\n");
            QVERIFY(copy.waitForFinished(QM_TEST_WAIT_MS));
            QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy.exitCode(), 0);
            QCOMPARE(printed(copy.readAllStandardOutput()), std::optional(next));
        } else {
            QSignalSpy adopted(&*copyB, &Preferences::adopted);
            change(*copyB, b);
            QVERIFY(copyB->save());
            QCOMPARE(held(*copyB), next);
            // B learns of A's change: the app lock follows it from there.
            QCOMPARE(adopted.count(), a.keys() == b.keys() ? 0 : 1);
        }
        QCOMPARE(onDisk(path), std::optional(next));

        const QString tour = QStringLiteral("tutorial.progress.v1");
        copyA.setValue(tour, QByteArray("\x02"));
        QVERIFY(copyA.save());
        QVariantMap afterA = next;
        afterA.insert(tour, QByteArray("\x02"));
        QCOMPARE(held(copyA), afterA);
        QCOMPARE(onDisk(path), std::optional(afterA));

        const Preferences nextStart(path);
        QCOMPARE(held(nextStart), afterA);
        QCOMPARE(startsLocked(nextStart), next.value(PreferencesFile::appLockKey).toBool());
    }

    // Two copies on one file, each with a clock the test sets on one timeline: A's stands at its
    // change until it tries again after B's, and B's change made before A's is written after
    // A's first try. A's change may be held back (a busy lock, a failed write) and
    // land after B's: the later change wins, not the later write; a file without times counts
    // as changed at 0. The app lock's change lands over the entry it was made against, and
    // where B wrote the lock since, on wins whatever the clocks say. A time in the file ahead of
    // A's clock (one set back, another machine's, damage; at the top of the range too) counts
    // as now and never beats A's change, nor makes its arithmetic overflow: A's change lands,
    // its time written as A's clock. Then each copy writes another setting and both hold what
    // the file holds.
    void laterChangeWins_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QVariant>("a"); // an invalid value removes the key
        QTest::addColumn<qint64>("aAt");
        QTest::addColumn<QString>("held"); // "", "busy" or "failed"
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<qint64>("bAt"); // 0: B changes nothing
        QTest::addColumn<bool>("process");
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<qint64>("afterAt");
        const QString lock = PreferencesFile::appLockKey;
        const QString theme = QStringLiteral("quilmar.theme");
        const QByteArray timed("{\"quilmar.changedAt\": {\"quilmar.theme\": 500}, "
                               "\"quilmar.theme\": \"day\"}");
        const QByteArray untimed("{\"quilmar.appLock\": true, \"quilmar.theme\": \"day\"}");
        const QVariant on(true);
        const QVariant off(false);
        const QVariant night(QStringLiteral("night"));
        const QVariant graphite(QStringLiteral("graphite"));
        const QVariant removed;
        const QString busy = QStringLiteral("busy");
        const QString failed = QStringLiteral("failed");
        QTest::newRow("A's lock off held by a busy lock, B's on 4.5 s later: on")
            << lock << timed << off << qint64(1000) << busy << on << qint64(5500) << false << on
            << qint64(5500);
        QTest::newRow("the same with B another process")
            << lock << timed << off << qint64(1000) << busy << on << qint64(5500) << true << on
            << qint64(5500);
        QTest::newRow("A's change held by a failed write, B's later")
            << theme << timed << night << qint64(1000) << failed << graphite << qint64(2000)
            << false << graphite << qint64(2000);
        QTest::newRow("A's held change is the later one: it lands")
            << theme << timed << night << qint64(3000) << busy << graphite << qint64(2000) << false
            << night << qint64(3000);
        QTest::newRow("A's change written first, B's older one: A's stays")
            << theme << timed << night << qint64(3000) << QString() << graphite << qint64(2000)
            << false << night << qint64(3000);
        QTest::newRow("a tie on the lock, on held back: on")
            << lock << timed << on << qint64(2000) << busy << off << qint64(2000) << false << on
            << qint64(2000);
        QTest::newRow("a tie on the lock, off held back: on")
            << lock << timed << off << qint64(2000) << busy << on << qint64(2000) << false << on
            << qint64(2000);
        QTest::newRow("a tie on another key keeps the change written first")
            << theme << timed << night << qint64(2000) << busy << graphite << qint64(2000) << false
            << graphite << qint64(2000);
        QTest::newRow("B's later removal is not undone by A's held change")
            << theme << timed << night << qint64(1000) << busy << removed << qint64(2000) << false
            << removed << qint64(2000);
        QTest::newRow("A's older removal held back: B's value stays")
            << theme << timed << removed << qint64(1000) << busy << graphite << qint64(2000)
            << false << graphite << qint64(2000);
        QTest::newRow("a removed key is not brought back by an older change")
            << theme << timed << removed << qint64(2000) << QString() << graphite << qint64(1000)
            << false << removed << qint64(2000);
        QTest::newRow("a file without times: A's held lock off goes over its on")
            << lock << untimed << off << qint64(1000) << busy << QVariant() << qint64(0) << false
            << off << qint64(1000);
        QTest::newRow("a file without times: B's later change wins")
            << theme << untimed << night << qint64(1000) << busy << graphite << qint64(2000)
            << false << graphite << qint64(2000);
        const auto lockOffAt = [](qint64 at) {
            return "{\"quilmar.appLock\": false, \"quilmar.changedAt\": {\"quilmar.appLock\": " +
                   QByteArray::number(at) + "}}";
        };
        const auto dayAt = [](qint64 at) {
            return "{\"quilmar.changedAt\": {\"quilmar.theme\": " + QByteArray::number(at) +
                   "}, \"quilmar.theme\": \"day\"}";
        };
        const qint64 top = std::numeric_limits<qint64>::max();
        QTest::newRow("the lock off at the top of the range: A's on lands")
            << lock << lockOffAt(top) << on << qint64(1000) << QString() << QVariant() << qint64(0)
            << false << on << qint64(1000);
        QTest::newRow("the lock off at the top of the range: A's on held back lands")
            << lock << lockOffAt(top) << on << qint64(1000) << busy << QVariant() << qint64(0)
            << false << on << qint64(1000);
        // A's off was made over the entry it lands on, whatever the clocks say.
        QTest::newRow("the lock on ahead of the clock: A's off, made over it, lands")
            << lock
            << QByteArray("{\"quilmar.appLock\": true, \"quilmar.changedAt\": "
                          "{\"quilmar.appLock\": 3600000}}")
            << off << qint64(1000) << QString() << QVariant() << qint64(0) << false << off
            << qint64(1000);
        QTest::newRow("the lock on ahead of the clock: A's off held back, made over it, lands")
            << lock
            << QByteArray("{\"quilmar.appLock\": true, \"quilmar.changedAt\": "
                          "{\"quilmar.appLock\": 3600000}}")
            << off << qint64(1000) << busy << QVariant() << qint64(0) << false << off
            << qint64(1000);
        // B wrote the lock since A's change was made: on wins, though A's is the later.
        QTest::newRow("A's later off held back, B's earlier on written first: on")
            << lock << timed << off << qint64(3000) << busy << on << qint64(2000) << false << on
            << qint64(2000);
        QTest::newRow("a theme ahead of the clock: A's change lands")
            << theme << dayAt(3600000) << night << qint64(1000) << QString() << QVariant()
            << qint64(0) << false << night << qint64(1000);
        QTest::newRow("a theme at the top of the range: A's removal lands")
            << theme << dayAt(top) << removed << qint64(1000) << QString() << QVariant()
            << qint64(0) << false << removed << qint64(1000);
        QTest::newRow("a theme at A's clock: A's change, made after it, lands")
            << theme << dayAt(1000) << night << qint64(1000) << QString() << QVariant() << qint64(0)
            << false << night << qint64(1000);
        QTest::newRow("B's lock off at the top of the range, A's on held back: on")
            << lock << timed << on << qint64(1000) << busy << off << top << false << on
            << qint64(1000);
    }
    void laterChangeWins() {
        QFETCH(QString, key);
        QFETCH(QByteArray, start);
        QFETCH(QVariant, a);
        QFETCH(qint64, aAt);
        QFETCH(QString, held);
        QFETCH(QVariant, b);
        QFETCH(qint64, bAt);
        QFETCH(bool, process);
        QFETCH(QVariant, after);
        QFETCH(qint64, afterAt);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, start);
        qint64 aClock = aAt;
        Preferences copyA(path, [&aClock] { return aClock; });
        QSignalSpy adoptedByA(&copyA, &Preferences::adopted);
        std::optional<Preferences> copyB;
        qint64 bClock = bAt;
        if (!process)
            copyB.emplace(path, [&bClock] { return bClock; });
        // B's change made before A's is written after A's first try, at a clock past A's
        // change.
        const bool bFirst = !process && bAt > 0 && bAt < aAt;
        if (bFirst)
            change(*copyB, {{key, b}});

        change(copyA, {{key, a}});
        if (held == QLatin1String("busy")) {
            QLockFile other(path + QStringLiteral(".lock"));
            QVERIFY(other.tryLock(0));
            QVERIFY(!copyA.save());
        } else if (held == QLatin1String("failed")) {
#ifdef Q_OS_LINUX
            const FileSizeLimit full(0);
            QVERIFY(full.set());
            QVERIFY(!copyA.save());
#else
            QSKIP("needs a file size limit");
#endif
        } else {
            QVERIFY(copyA.save());
        }

        if (process) {
            QProcess copy;
            copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copy.start(QStringLiteral(QM_PREFERENCES_COPY),
                       QStringList{path, QStringLiteral("--at"), QString::number(bAt)} +
                           copyArguments({{key, b}}));
            QVERIFY(copy.waitForFinished(QM_TEST_WAIT_MS));
            QCOMPARE(copy.exitCode(), 0);
            QCOMPARE(printed(copy.readAllStandardOutput())->value(key), b);
        } else if (bAt > 0) {
            if (!bFirst)
                change(*copyB, {{key, b}});
            bClock = std::max(aAt, bAt);
            QVERIFY(copyB->save());
        }
        // A's held change is tried again now, after B's (a clock at the top of the range is
        // one ahead of every other).
        if (bAt < std::numeric_limits<qint64>::max())
            aClock = std::max(aAt, bAt);
        QVERIFY(copyA.save());

        PreferencesFile::Times times;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PreferencesFile::Map values;
        QVERIFY(PreferencesFile::read(file, values, &times));
        QCOMPARE(values.value(key), after);
        QCOMPARE(times.value(key), afterAt);

        // Each copy takes the file's value with its next write; A says it took another's.
        const QString poll = QStringLiteral("quilmar.pollSeconds");
        copyA.setValue(poll, 7);
        QVERIFY(copyA.save());
        QCOMPARE(copyA.value(key), after);
        QVERIFY(!copyA.allKeys().contains(PreferencesFile::changedAtKey));
        bool adopted = false;
        for (const QList<QVariant>& signal : std::as_const(adoptedByA))
            adopted = adopted || signal.first().toStringList().contains(key);
        QCOMPARE(adopted, after != a);
        if (copyB) {
            copyB->setValue(poll, 8);
            QVERIFY(copyB->save());
            QCOMPARE(copyB->value(key), after);
        }
        QCOMPARE(onDisk(path)->value(key), after);
    }

    // A write whose file would be over the bound its own reader takes as damage never lands
    // whole: what the file holds before this copy's changes leaves first where that makes the
    // room, else the largest value this copy set is given up alone, so its other changes (the
    // lock) still land, the file keeps its own value of it and still reads, the value in memory
    // is the file's again, and the log names the largest member once.
    void aFileOverTheBoundIsNeverWritten_data() {
        QTest::addColumn<QVariantMap>("start");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QVariantMap>("landed"); // of `changes`
        QTest::addColumn<QString>("largest");
        QTest::addColumn<QString>("givenUp");
        QTest::addColumn<QString>("leftOut");
        const QString marks = QStringLiteral("quilmar.alarmReads.v1");
        const QString tour = QStringLiteral("tutorial.progress.v1");
        const QString lock = PreferencesFile::appLockKey;
        const QVariantMap base{{QStringLiteral("quilmar.baseURL"), QStringLiteral("https://b/")},
                               {lock, true}};
        // Base64 takes a third more: 800 KiB are over the bound alone, 500 and 400 together.
        const QVariant over(QByteArray(800 * 1024, 'x'));
        const QVariant larger(QByteArray(500 * 1024, 'y'));
        const QVariant smaller(QByteArray(400 * 1024, 'z'));
        QVariantMap withTour = base;
        withTour.insert(tour, larger);
        QTest::newRow("one value over the bound")
            << base << QVariantMap{{marks, over}} << QVariantMap{} << marks << marks << QString();
        QTest::newRow("one value over the bound, the lock switched off with it")
            << base << QVariantMap{{marks, over}, {lock, false}} << QVariantMap{{lock, false}}
            << marks << marks << QString();
        QTest::newRow("two values together over it: the larger is given up")
            << base << QVariantMap{{marks, larger}, {tour, smaller}} << QVariantMap{{tour, smaller}}
            << marks << marks << QString();
        QTest::newRow("the file's own value the largest: it leaves first")
            << withTour << QVariantMap{{marks, smaller}} << QVariantMap{{marks, smaller}} << tour
            << QString() << tour;
    }
    void aFileOverTheBoundIsNeverWritten() {
        QFETCH(QVariantMap, start);
        QFETCH(QVariantMap, changes);
        QFETCH(QVariantMap, landed);
        QFETCH(QString, largest);
        QFETCH(QString, givenUp);
        QFETCH(QString, leftOut);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        {
            Preferences first(path);
            change(first, start);
            QVERIFY(first.save());
        }
        const QByteArray before = readFile(path);
        Preferences preferences(path);
        const LogLines log;
        change(preferences, changes);
        QCOMPARE(preferences.save(), givenUp.isEmpty());

        QVariantMap expected = start;
        expected.insert(landed);
        expected.remove(leftOut);
        QCOMPARE(onDisk(path), std::optional(expected));
        if (landed.isEmpty())
            QCOMPARE(readFile(path), before);
        QCOMPARE(log.count(QStringLiteral("%1 taking the most room").arg(largest)), 1);
        QCOMPARE(log.count(QStringLiteral("change of %1 is not saved").arg(givenUp)),
                 givenUp.isEmpty() ? 0 : 1);
        QCOMPARE(
            log.count(
                QStringLiteral("1 entry the file held is left out to make room: %1").arg(leftOut)),
            leftOut.isEmpty() ? 0 : 1);

        // The copy goes on writing, and the next start reads the file whole.
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(preferences.save());
        expected.insert(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QCOMPARE(onDisk(path), std::optional(expected));
        QCOMPARE(held(preferences), expected);
        QVERIFY(Preferences(path).readable());
        QCOMPARE(log.count(QStringLiteral("taking the most room")), 1);
    }

    // A file filled to 40 bytes under the bound by another program's value: the owner's theme,
    // address and lock, written at once or after a busy lock or a full disk, all land, and the
    // other program's value leaves to make room; the log names it once.
    void ownersChangesLandBeforeAnotherProgramsValue_data() {
        QTest::addColumn<QString>("first"); // what the first try meets
        QTest::newRow("written at once") << QString();
        QTest::newRow("a busy lock first") << QStringLiteral("busy");
#ifdef Q_OS_LINUX
        QTest::newRow("a full disk first") << QStringLiteral("full");
#endif
    }
    void ownersChangesLandBeforeAnotherProgramsValue() {
        QFETCH(QString, first);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QByteArray head = "{\"other\":\"";
        const QByteArray tail = "\",\"quilmar.appLock\":false}";
        writeFile(
            path,
            head + QByteArray(PreferencesFile::maxFileBytes - 40 - head.size() - tail.size(), 'o') +
                tail);
        Preferences preferences(path);
        QVERIFY(preferences.readable());
        const LogLines log;
        const QVariantMap mine{
            {QStringLiteral("quilmar.theme"), QStringLiteral("graphite")},
            {QStringLiteral("quilmar.baseURL"), QStringLiteral("https://bot.example:8443/")},
            {PreferencesFile::appLockKey, true}};
        {
            std::optional<QLockFile> busy;
#ifdef Q_OS_LINUX
            std::optional<FileSizeLimit> full;
            if (first == QLatin1String("full")) {
                full.emplace(0);
                QVERIFY(full->set());
            }
#endif
            if (first == QLatin1String("busy")) {
                busy.emplace(path + QStringLiteral(".lock"));
                QVERIFY(busy->tryLock(0));
            }
            change(preferences, mine);
            QCOMPARE(preferences.save(), first.isEmpty());
        }
        QVERIFY(preferences.save());
        QVariantMap expected = mine;
        QCOMPARE(onDisk(path), std::optional(expected));
        QCOMPARE(held(preferences), expected);
        QCOMPARE(log.count(QStringLiteral("1 entry the file held is left out to make room: other")),
                 1);
        QCOMPARE(log.count(QStringLiteral("is not saved")), 0);
    }

    // A damaged file over the bound whose first MiB holds many small values, or one value
    // ending just before the bound, or a file the app could not write back within it (numbers
    // or times of change written out longer): the start mends it with one write, which leaves
    // out what does not fit (another program's values and times first, then other names under
    // the app's prefix, never the app's own keys nor the lock) down to half the bound, and the
    // log names a few. The next start reads that file whole, and the owner's next changes find
    // room, the alarms' read marks at their largest among them. The locks taken are counted:
    // no write is tried again value by value.
    void damagedFileMendedInOnePass_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("atLeastKept"); // values kept besides the theme and the lock
        const qsizetype bound = PreferencesFile::maxFileBytes;
        const QByteArray start = "{\"quilmar.theme\":\"night\"";
        QByteArray many = start;
        for (int i = 0; many.size() <= bound + 20000; ++i)
            many += ",\"m" + QByteArray::number(i).rightJustified(5, '0') + "\":\"" +
                    QByteArray(488, 'v') + '"';
        QTest::newRow("2,100 values of 500 bytes in one line, past the bound") << many << 1000;
        QByteArray one = start + ",\"big\":\"";
        one += QByteArray(bound - 60 - one.size() - 2, 'b') + "\",";
        one += QByteArray(100, 'z');
        QTest::newRow("a value ending 60 bytes before the bound, then more") << one << 0;
        // Whole and within the bound, but its numbers written out would pass it.
        QByteArray numbers = start;
        for (int i = 0; i < 60000; ++i)
            numbers += ",\"n" + QByteArray::number(i).rightJustified(5, '0') + "\":1e9";
        numbers += '}';
        QTest::newRow("60,000 numbers that the app writes out longer") << numbers << 20000;
        // Its times alone, of keys removed long ago, would pass the bound written out.
        QByteArray times = start + ",\"quilmar.changedAt\":{\"quilmar.theme\":1";
        for (int i = 0; i < 70000; ++i)
            times += ",\"k" + QByteArray::number(i).rightJustified(5, '0') + "\":1e12";
        times += "}}";
        QTest::newRow("70,000 times of removed keys written short") << times << 0;
        QByteArray tiny = start;
        for (int i = 0; tiny.size() <= bound + 500000; ++i)
            tiny += ",\"t" + QByteArray::number(i, 36) + "\":1";
        QTest::newRow("140,000 tiny values past the bound") << tiny << 20000;
        // Names under the app's prefix that the app does not use leave before its own keys.
        QByteArray prefixed = start + ",\"quilmar.baseURL\":\"https://bot.example/\"";
        for (int i = 0; prefixed.size() <= bound + 1000; ++i)
            prefixed += ",\"quilmar.k" + QByteArray::number(i).rightJustified(5, '0') + "\":\"" +
                        QByteArray(8, 'q') + '"';
        QTest::newRow("37,000 other names under the app's prefix") << prefixed << 1;
        // Mended, it would fit by itself: room is left for the app's own keys all the same.
        QByteArray nearly = start + ",\"other\":\"" + QByteArray(bound - 400, 'o') + "\",\"cu";
        QTest::newRow("a cut file that would fit by itself, 400 bytes under the bound")
            << nearly << 0;
    }
    void damagedFileMendedInOnePass() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, atLeastKept);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString theme = QStringLiteral("quilmar.theme");
        writeFile(path, bytes);
        static int takes = 0;
        takes = 0;
        FileLock::beforeLockForTests = [](const QString&, bool) { ++takes; };
        const LogLines log;
        std::optional<Preferences> first(std::in_place, path);
        FileLock::beforeLockForTests = nullptr;
        // One for the leftovers, one for the write.
        QCOMPARE(takes, 2);
        QVERIFY(startsLocked(*first));
        QCOMPARE(first->retryInMs(), 0);
        const std::optional<PreferencesFile::Map> disk = onDisk(path);
        QVERIFY(disk);
        QVERIFY(QFileInfo(path).size() <= PreferencesFile::maxFileBytes);
        QCOMPARE(held(*first), *disk);
        QCOMPARE(disk->value(PreferencesFile::appLockKey), QVariant(true));
        QCOMPARE(disk->value(theme), QVariant(QStringLiteral("night")));
        if (bytes.contains("quilmar.baseURL"))
            QCOMPARE(disk->value(QStringLiteral("quilmar.baseURL")),
                     QVariant(QStringLiteral("https://bot.example/")));
        QVERIFY(disk->size() >= atLeastKept + 2);
        // One line names a few of what left and how many, however many left.
        const QStringList lines = log.lines().filter(QStringLiteral("left out to make room"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().size() < 400, qPrintable(lines.first().left(1000)));
        first.reset();

        Preferences next(path);
        QVERIFY(next.readable());
        QCOMPARE(held(next), *disk);
        const QString marks = QStringLiteral("quilmar.alarmReads.v1");
        const QString address = QStringLiteral("https://") + QString(2000, QLatin1Char('a')) +
                                QStringLiteral(".example/");
        next.setValue(theme, QStringLiteral("day"));
        next.setValue(QStringLiteral("quilmar.baseURL"), address);
        next.setValue(marks, QString(PreferencesFile::maxFileBytes / 4, QLatin1Char('r')));
        QVERIFY(next.save());
        QCOMPARE(onDisk(path)->value(theme), QVariant(QStringLiteral("day")));
        QCOMPARE(onDisk(path)->value(QStringLiteral("quilmar.baseURL")), QVariant(address));
        QCOMPARE(onDisk(path)->value(marks).toString().size(), PreferencesFile::maxFileBytes / 4);
    }

    // A copy whose clock reads before 1970 stamps no time below 0: its own next write and the
    // next start read the file whole.
    void clockBefore1970() {
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString theme = QStringLiteral("quilmar.theme");
        {
            Preferences preferences(path, [] { return qint64(-86400000); });
            preferences.setValue(theme, QStringLiteral("night"));
            QVERIFY(preferences.save());
            preferences.setValue(theme, QStringLiteral("day"));
            QVERIFY(preferences.save());
            QVERIFY(preferences.readable());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PreferencesFile::Map map;
        PreferencesFile::Times times;
        QVERIFY(PreferencesFile::read(file, map, &times));
        QCOMPARE(map.value(theme), QVariant(QStringLiteral("day")));
        QVERIFY(std::all_of(times.cbegin(), times.cend(), [](qint64 at) { return at >= 0; }));
        const Preferences next(path);
        QVERIFY(next.readable());
        QVERIFY(!startsLocked(next));
    }

    // The INI file of an older build is carried over once. Qt's reader takes zeros, a cut file
    // and lines of anything without an error: such a file counts as damaged, as the JSON one
    // does. The lines that are whole are kept, the lock is on, and a copy of the older file is
    // kept beside it before the new file is written; the older file itself is left as it is.
    void olderFileCarriedOver_data() {
        QTest::addColumn<QByteArray>("older");
        QTest::addColumn<QVariantMap>("kept");
        QTest::addColumn<bool>("lockOn");
        QTest::addColumn<bool>("damaged");
        const QString url = QStringLiteral("https://bot.example/");
        const QString urlKey = QStringLiteral("quilmar.baseURL");
        const QString pollKey = QStringLiteral("quilmar.pollSeconds");
        const QString themeKey = QStringLiteral("quilmar.theme");
        QTest::newRow("a whole file")
            << QByteArray("[General]\nquilmar.appLock=false\nquilmar.baseURL=" + url.toUtf8() +
                          "\nquilmar.pollSeconds=5\n")
            << QVariantMap{{PreferencesFile::appLockKey, QStringLiteral("false")},
                           {urlKey, url},
                           {pollKey, QStringLiteral("5")}}
            << false << false;
        QTest::newRow("a whole file with the lock on, comments and blank lines")
            << QByteArray("; written by hand\n[General]\r\nquilmar.appLock=true\r\n\n"
                          "[tutorial]\nstep=2\n")
            << QVariantMap{{PreferencesFile::appLockKey, QStringLiteral("true")},
                           {QStringLiteral("tutorial/step"), QStringLiteral("2")}}
            << true << false;
        QTest::newRow("zeros over the lock line")
            << QByteArray("[General]\nquilmar.baseURL=" + url.toUtf8() + "\n") +
                   QByteArray(21, '\0') + QByteArray("\nquilmar.pollSeconds=5\n")
            << QVariantMap{{urlKey, url}, {pollKey, QStringLiteral("5")}} << true << true;
        QTest::newRow("a zeroed block across lines")
            << QByteArray("[General]\nquilmar.baseURL=" + url.toUtf8() + "\nquilmar.appLock=fa") +
                   QByteArray(4096, '\0') + QByteArray("ollSeconds=5\nquilmar.theme=night\n")
            << QVariantMap{{urlKey, url}, {themeKey, QStringLiteral("night")}} << true << true;
        QTest::newRow("cut in a line")
            << QByteArray("[General]\nqu") << QVariantMap{} << true << true;
        QTest::newRow("cut after a line, before its line break")
            << QByteArray("[General]\nquilmar.baseURL=" + url.toUtf8() + "\nquilmar.pollSeconds=10")
            << QVariantMap{{urlKey, url}} << true << true;
        QTest::newRow("a line of neither section, comment nor value")
            << QByteArray("[General]\nquilmar.appLock\nquilmar.baseURL=" + url.toUtf8() + "\n")
            << QVariantMap{{urlKey, url}} << true << true;
    }
    void olderFileCarriedOver() {
        QFETCH(QByteArray, older);
        QFETCH(QVariantMap, kept);
        QFETCH(bool, lockOn);
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString olderPath = dir.filePath(QStringLiteral("Org/app.conf"));
        const QString copy = olderPath + QStringLiteral(".damaged");
        writeFile(olderPath, older);

        const LogLines log;
        QVariantMap expected = kept;
        if (damaged)
            expected.insert(PreferencesFile::appLockKey, true);
        {
            const Preferences preferences(path);
            QCOMPARE(held(preferences), expected);
            QCOMPARE(startsLocked(preferences), lockOn);
        }
        QCOMPARE(log.count(QStringLiteral("damaged")), damaged ? 1 : 0);
        QCOMPARE(onDisk(path), std::optional(expected));
        QCOMPARE(readFile(olderPath), older);
        QCOMPARE(QFileInfo::exists(copy), damaged);
        if (damaged) {
            QCOMPARE(readFile(copy), older);
            QCOMPARE(permissionsOf(copy), QFile::ReadOwner | QFile::WriteOwner);
        }
        // Carried over once: the next start reads the new file alone, and no temporary file
        // of the reading is left.
        writeFile(olderPath, "[General]\nquilmar.baseURL=https://elsewhere.example/\n");
        QCOMPARE(held(Preferences(path)), expected);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Org")))
                     .entryList({QStringLiteral("*quilmar-tmp*")}, QDir::AllEntries),
                 QStringList());
    }

    // A write that fails on a full disk is tried again, each time later (1 s doubling to
    // 30 s), and lands by itself once there is room; the log says so once, and its end once.
    void failedWriteTriedAgain() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        Preferences s(path);
        fill(s);
        QVERIFY(s.save());
        const QByteArray before = readFile(path);
        const LogLines log;

        std::optional<FileSizeLimit> limit(std::in_place, 0);
        QVERIFY(limit->set());
        s.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("day"));
        QVERIFY(!s.save());
        QCOMPARE(s.retryInMs(), 1000);
        QCOMPARE(readFile(path), before);
        limit.reset();
        // The next try lands by itself.
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(path)->value(QStringLiteral("quilmar.theme")),
                                  QVariant(QStringLiteral("day")), QM_TEST_WAIT_MS);
        QCOMPARE(s.retryInMs(), 0);
        QCOMPARE(log.lines().size(), 2);
        QCOMPARE(log.count(QStringLiteral("could not be written, trying again")), 1);
        QCOMPARE(log.count(QStringLiteral("saved again")), 1);

        // While the disk stays full, each try waits longer for the next, and nothing more is
        // logged.
        limit.emplace(0);
        s.setValue(QStringLiteral("quilmar.pollSeconds"), 10);
        QList<int> waits;
        for (int i = 0; i < 7; ++i) {
            QVERIFY(!s.save()); // the tries the timer would make, made at once
            waits << s.retryInMs();
        }
        QCOMPARE(waits, (QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
        QCOMPARE(log.count(QStringLiteral("could not be written, trying again")), 2);
        QCOMPARE(log.lines().size(), 3);
        limit.reset();
        QVERIFY(s.save());
        QCOMPARE(onDisk(path)->value(QStringLiteral("quilmar.pollSeconds")), QVariant(10));
        QCOMPARE(s.retryInMs(), 0);
        QCOMPARE(log.lines().size(), 4);
#else
        QSKIP("needs a file size limit");
#endif
    }

    // After a long failure a new change is tried at once, not at the retry due in 30 s, and
    // the waits start again from the first.
    void newChangeTriedAtOnce() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        Preferences s(path);
        fill(s);
        QVERIFY(s.save());
        std::optional<FileSizeLimit> limit(std::in_place, 0);
        QVERIFY(limit->set());
        s.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("day"));
        while (s.retryInMs() < 30000)
            QVERIFY(!s.save()); // the tries the timer would make, made at once

        // The disk is still full: the new change's try fails at once and the next waits 1 s.
        s.setValue(QStringLiteral("quilmar.pollSeconds"), 10);
        QCoreApplication::processEvents();
        QCOMPARE(s.retryInMs(), 1000);
        while (s.retryInMs() < 30000)
            QVERIFY(!s.save());

        // Room came back: the next change lands on the next turn of the event loop.
        limit.reset();
        s.setValue(QStringLiteral("quilmar.chartPanel"), QStringLiteral("volume"));
        QCoreApplication::processEvents();
        QCOMPARE(s.retryInMs(), 0);
        const auto stored = onDisk(path);
        QVERIFY(stored);
        QCOMPARE(stored->value(QStringLiteral("quilmar.theme")), QVariant(QStringLiteral("day")));
        QCOMPARE(stored->value(QStringLiteral("quilmar.pollSeconds")), QVariant(10));
        QCOMPARE(stored->value(QStringLiteral("quilmar.chartPanel")),
                 QVariant(QStringLiteral("volume")));
#else
        QSKIP("needs a file size limit");
#endif
    }

    // A folder that cannot be written is no reason to keep the change in memory alone: once
    // it can be, the change lands by itself.
    void readOnlyFolderTriedAgain() {
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        const QString folder = QFileInfo(path).absolutePath();
        writeFile(path, "{\"quilmar.theme\": \"day\"}");
        Preferences preferences(path);
        const QFileDevice::Permissions before = QFile::permissions(folder);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, before);
            QSKIP("permissions do not stop this user's writes (root)");
        }
        const LogLines log;
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(!preferences.save());
        QVERIFY(preferences.retryInMs() > 0);
        QVERIFY(QFile::setPermissions(folder, before));
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(path)->value(QStringLiteral("quilmar.theme")),
                                  QVariant(QStringLiteral("night")), QM_TEST_WAIT_MS);
        QCOMPARE(log.count(QStringLiteral("could not be written, trying again")), 1);
        QCOMPARE(log.count(QStringLiteral("saved again")), 1);
        QCOMPARE(log.count(QStringLiteral("in memory")), 0);
    }

    // A change made while another process holds the lock is not lost at the end of the app:
    // the end waits a short while for the lock. What still cannot be written is named in the
    // log, by its key only.
    void busyLockAtTheEnd_data() {
        QTest::addColumn<bool>("freed");
        QTest::newRow("freed while the end waits") << true;
        QTest::newRow("held through the end") << false;
    }
    void busyLockAtTheEnd() {
        QFETCH(bool, freed);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, "{\"quilmar.theme\": \"day\"}");
        auto preferences = std::make_unique<Preferences>(path);
        QLockFile other(path + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        preferences->setValue(QStringLiteral("quilmar.theme"), QStringLiteral("secret-night"));
        QVERIFY(!preferences->save());

        // The other process lets go once the end has found the lock busy and waits for it.
        const LogLines log([&](const QString& line) {
            if (freed && line.contains(QStringLiteral("before the end")))
                other.unlock();
        });
        preferences.reset();

        QCOMPARE(log.count(QStringLiteral("before the end")), 1);
        QCOMPARE(onDisk(path)->value(QStringLiteral("quilmar.theme")),
                 QVariant(freed ? QStringLiteral("secret-night") : QStringLiteral("day")));
        const QStringList unsaved = log.lines().filter(QStringLiteral("not saved"));
        QCOMPARE(unsaved.size(), freed ? 0 : 1);
        if (!freed) {
            QVERIFY(unsaved.first().endsWith(QStringLiteral("quilmar.theme")));
            QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("secret")));
        }
    }

    // A file size limit (`ulimit -f`) below what a write needs fails that write as a full disk
    // does: the copy of the app says so and ends normally, the file keeps what it held. A start
    // on a damaged file larger than the limit cannot keep its copy whole: it starts anyway, the
    // lock on, and leaves the file as it is. The limit is set in the second process alone, as a
    // shell sets it, with the system's default end at such a write.
    void fileSizeLimitFailsAWrite_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("lockOn");
        const QByteArray small = "{\"quilmar.theme\": \"day\"}";
        QTest::newRow("a write over the limit")
            << small
            << QStringList{QStringLiteral("set"),
                           QStringLiteral("{\"quilmar.baseURL\": \"https://%1\"}")
                               .arg(QString(100000, QLatin1Char('h')))}
            << false;
        QTest::newRow("a start on a damaged file of 1 MiB")
            << QByteArray("{\"quilmar.theme\": \"day\", \"k\": \"" +
                          QByteArray(PreferencesFile::maxFileBytes, 'x'))
                   .first(PreferencesFile::maxFileBytes)
            << QStringList{} << true;
    }
    void fileSizeLimitFailsAWrite() {
#ifdef Q_OS_LINUX
        QFETCH(QByteArray, file);
        QFETCH(QStringList, changes);
        QFETCH(bool, lockOn);
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, file);
        QProcess copy;
        copy.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64 * 1024;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
        });
        copy.start(QStringLiteral(QM_PREFERENCES_COPY), QStringList{path} + changes);
        QVERIFY(copy.waitForFinished(QM_TEST_WAIT_MS));
        const QString said = QString::fromUtf8(copy.readAllStandardError());
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 1);
        const std::optional<QVariantMap> held = printed(copy.readAllStandardOutput());
        QVERIFY(held);
        QCOMPARE(held->value(PreferencesFile::appLockKey, false).toBool(), lockOn);
        QVERIFY2(said.contains(QStringLiteral("could not be written")) ||
                     said.contains(QStringLiteral("no copy of the damaged preferences")),
                 qPrintable(said));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), file);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
#else
        QSKIP("no file size limit here");
#endif
    }

    // A lock file no running process holds that this user cannot remove (another user's
    // process left it) is said once to be one that cannot be taken, not a lock another process
    // holds. Run as another user where the test runs as root, whom nothing stops.
    void deadLockOfAnotherUser() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString path = useFolder(dir);
        writeFile(path, "{\"quilmar.theme\": \"day\"}");
        const QString lockPath = path + QStringLiteral(".lock");
        writeFile(lockPath, "2147483000\nquillowmarsten\nelsewhere\n");
        QProcess copy;
        if (::geteuid() == 0) {
            for (const QString& folder : {dir.path(), dir.filePath(QStringLiteral("Org"))})
                QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
            copy.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        } else {
            QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::ReadOther));
        }
        copy.start(QStringLiteral(QM_PREFERENCES_COPY),
                   {path, QStringLiteral("set"), QStringLiteral("{\"quilmar.theme\": \"night\"}")});
        const bool finished = copy.waitForFinished(QM_TEST_WAIT_MS);
        const QString said = QString::fromUtf8(copy.readAllStandardError());
        // A build folder that other users cannot enter keeps the helper from running as one.
        if (::geteuid() == 0 && (copy.error() == QProcess::FailedToStart || copy.exitCode() == 3 ||
                                 copy.exitCode() == 127))
            QSKIP("the helper cannot run as another user from this build folder");
        QVERIFY(finished);
        QCOMPARE(copy.exitCode(), 1);
        QCOMPARE(said.count(QStringLiteral("cannot be taken")), 1);
        QVERIFY2(!said.contains(QStringLiteral("locked by another process")), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("not saved: quilmar.theme")));
        QCOMPARE(onDisk(path)->value(QStringLiteral("quilmar.theme")),
                 QVariant(QStringLiteral("day")));
#else
        QSKIP("needs another user's file");
#endif
    }

    // A write through a link replaces the file it leads to with one of the same owner, where
    // the process may set it (as root); a crash's temporary file beside that file is removed
    // at the next start, the user's own files there stay.
    void linkTargetKeepsItsOwnerAndIsCleanedUp() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = useFolder(dir);
        const QString target = elsewhere.filePath(QStringLiteral("kept.json"));
        writeFile(target, "{\"quilmar.theme\": \"day\"}");
        QVERIFY(QFile::link(target, path));
        const QStringList leftovers{QStringLiteral("kept.json.quilmar-tmp-AbC123")};
        const QStringList others{QStringLiteral("kept.json"), QStringLiteral("kept.json.backup"),
                                 QStringLiteral("other.json.quilmar-tmp-AbC123")};
        for (const QString& name : leftovers + others) {
            if (name != QLatin1String("kept.json"))
                writeFile(elsewhere.filePath(name), "{}");
        }
        const bool root = ::geteuid() == 0;
        if (root)
            QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0);

        Preferences preferences(path);
        QStringList expected = others;
        expected.sort();
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files, QDir::Name), expected);
        preferences.setValue(QStringLiteral("quilmar.theme"), QStringLiteral("night"));
        QVERIFY(preferences.save());
        QCOMPARE(onDisk(target)->value(QStringLiteral("quilmar.theme")),
                 QVariant(QStringLiteral("night")));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(st.st_uid, root ? uid_t(65534) : ::geteuid());
        QCOMPARE(st.st_gid, root ? gid_t(65534) : st.st_gid);
#else
        QSKIP("needs file owners");
#endif
    }
};

QTEST_GUILESS_MAIN(TestPreferencesFile)
#include "tst_preferencesfile.moc"
