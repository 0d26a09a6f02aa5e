#include "client/preferencesfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TestPreferencesFile)
#include "tst_preferencesfile.moc"
