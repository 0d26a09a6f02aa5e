/*
 * Checks the disk cache that lets the app show the last dashboard answers at a start without a
 * connection. An answer given to Writer::schedule is scrubbed of account numbers and paths on the
 * writer's thread, wrapped with its host and two dates, and saved in one file per kind and
 * instrument; load and restore give it back only if host, age and format are right. Files are
 * written to temporary folders and the fixed time t0 mostly stands in for the clock, so ages are
 * exact. Tests that call save or writeFile directly skip the writer, to place content it would
 * turn away or change.
 */
#include "store/diskcache.h"
#include "store/diskcacherestore.h"
#include "store/diskcachewriter.h"

#include "specialfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <atomic>

using OptBytes = std::optional<QByteArray>;
// An optional cell tells a refused input from scrubbed bytes in the sanitize table. The
// declaration after it lets a table hold a cache kind as it is.
Q_DECLARE_METATYPE(OptBytes)
Q_DECLARE_METATYPE(DiskCache::Kind)

#ifdef Q_OS_LINUX
#include <sys/resource.h>

#include <csignal>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using SpecialFiles::entryKind;
using SpecialFiles::makeSpecial;

// The 250 ms show whether fractions of a second survive. Quarters are exact in a double, so
// roundTrip can compare 1700000000.25 without a tolerance.
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, QTimeZone::utc());
const QString host = QStringLiteral("dash.example.net");

// A day-data answer with two feed rows, one journal file and feed counts, as the full form sends.
const QByteArray fullDay =
    R"({"status":"RUN","files":[{"name":"decisions_20240501_090000.csv"}],)"
    R"("feed":[{"idx":1,"msg":"start","cat":"entries"},{"idx":2,"msg":"acct 12345678"}],)"
    R"("feedCounts":{"all":2,"entries":1},"account":"12345678"})";
// Holds none of the three shared lists, and its status differs from the RUN of fullDay, so a test
// can tell which answer a value came from.
const QByteArray narrowDay = R"({"status":"NARROW"})";

// The restored day data's file list, feed and feed-count sizes; -1 for none.
QList<int> sharedSizes(const DiskCache::Restored& r) {
    // No day data at all gives an empty list, which is not equal to three times -1, so a failed
    // restore cannot pass for a narrow answer.
    if (!r.primary)
        return {};
    const DashboardData& d = r.primary->data;
    // An absent list gives -1 and an empty one 0; the sharedValuesKept rows depend on the
    // difference.
    const auto size = [](const auto& list) { return list ? int(list->size()) : -1; };
    return {size(d.files), size(d.feed), size(d.feedCounts)};
}

// Makes comparisons go by content, whatever the key order, spacing or escapes. Bytes that are not
// a JSON object give an empty object.
QJsonObject parsed(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

// A file that cannot be opened reads as empty bytes, so a test that needs the file to be there has
// to check for that itself.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts bytes in place without going through DiskCache. A failed QVERIFY returns only from this
// helper: the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestDiskCache : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before all other slots, so the locale set in it holds for the whole
    // run.
    void initTestCase();
    void sanitize_data();
    void sanitize();
    void fileNames_data();
    void fileNames();
    void roundTrip();
    void envelopeRoundTrip_data();
    void envelopeRoundTrip();
    void loadChecks_data();
    void loadChecks();
    void damagedFiles_data();
    void damagedFiles();
    void oversizedFilesNotRead_data();
    void oversizedFilesNotRead();
    void ownerOnlyPermissions();
    void readerNeverSeesAPart();
    void failedWriteKeepsTheHeldFile_data();
    void failedWriteKeepsTheHeldFile();
    void writerKeepsOrder();
    void writerSkipsWhatItMustNotCache();
    void clearRemovesEverything();
    void leftoversRemovedOthersKept();
    void restoreThroughTheWriter();
    void restoreByInstrument();
    void restoreSkipsWhatDoesNotDecode();
    void noRegularFileLeftAlone_data();
    void noRegularFileLeftAlone();
    void sharedValuesKept_data();
    void sharedValuesKept();
    void sharedValuesFromTheHeldFile();
};

// Russian uses a decimal comma, so a date formatted by the default locale would put 1700000000,25
// into the file and break its JSON.
void TestDiskCache::initTestCase() {
    // Seconds are written and read through JSON, never through the process locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// An absent expected value means the input is refused and must not be cached. A number found in an
// account field is masked in other strings of the answer as well and keeps its last four digits:
// 12345678 becomes ••5678.
void TestDiskCache::sanitize_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<OptBytes>("expected");

    // An array is refused whole, even though the account field in it could be masked.
    QTest::newRow("top-level array") << QByteArray(R"([{"account":"12345678"}])") << OptBytes();
    QTest::newRow("not JSON") << QByteArray("<html>login</html>") << OptBytes();
    QTest::newRow("account number at depth, masked everywhere")
        << QByteArray(R"({"live":{"x":[{"account":"12345678"}]},"note":"acc 12345678 / 12345678"})")
        << OptBytes(R"({"live":{"x":[{"account":"••5678"}]},"note":"acc ••5678 / ••5678"})");
    // Five digits are enough to be masked: 55511 loses its first digit and keeps 5511.
    QTest::newRow("acct and accountId keys")
        << QByteArray(R"({"acct":"99887766","accountId":"55511","t":"99887766 55511"})")
        << OptBytes(R"({"acct":"••7766","accountId":"••5511","t":"••7766 ••5511"})");
    // Four digits, a letter among the digits and a JSON number instead of a string are not taken
    // for account numbers, so t keeps them too.
    QTest::newRow("not account numbers")
        << QByteArray(
               R"({"a":{"account":"1234"},"b":{"account":"12a45678"},"c":{"account":12345678},"t":"1234 12a45678"})")
        << OptBytes(
               R"({"a":{"account":"1234"},"b":{"account":"12a45678"},"c":{"account":12345678},"t":"1234 12a45678"})");
    // An id counts only inside an account object. 777777 belongs to trade and stays, there and in
    // t.
    QTest::newRow("id inside an account object only")
        << QByteArray(
               R"({"account":{"id":"654321","name":"x"},"trade":{"id":"777777"},"t":"654321 777777"})")
        << OptBytes(
               R"({"account":{"id":"••4321","name":"x"},"trade":{"id":"777777"},"t":"••4321 777777"})");
    // The label alone is enough, with no account field to name the number. Four digits stay, as
    // the mask would show them all anyway.
    QTest::newRow("acct= label keeps its last four")
        << QByteArray(R"({"m":"login acct=123456789 ok","n":"acct=1234 short"})")
        << OptBytes(R"({"m":"login acct=••6789 ok","n":"acct=1234 short"})");
    // A comma ends the path, and so does the closing parenthesis in k, which is kept; a small
    // drive letter counts too. The raw strings need the delimiter j because their text holds a
    // parenthesis followed by a quote, which would end a plain one.
    QTest::newRow("windows path up to the comma")
        << QByteArray(R"j({"m":"saved to C:\\Users\\bot\\logs\\x.csv, done","k":"d:\\a(b)"})j")
        << OptBytes(R"j({"m":"saved to …, done","k":"…)"})j");
    // 45678 is part of 123456789. Were the shorter one replaced first, the longer would become
    // 123••56789 and show its first digits, so longer secrets have to go first.
    QTest::newRow("a secret holding a shorter one is masked whole")
        << QByteArray(R"({"account":"123456789","acct":"45678","t":"x 123456789 y 45678"})")
        << OptBytes(R"({"account":"••6789","acct":"••5678","t":"x ••6789 y ••5678"})");
    // Secrets are found as parts of a text, not as whole words: the ten digits of t are two
    // numbers with nothing between them.
    QTest::newRow("secrets side by side")
        << QByteArray(R"({"a":[{"account":"11111"},{"account":"22222"}],"t":"1111122222"})")
        << OptBytes(R"({"a":[{"account":"••1111"},{"account":"••2222"}],"t":"••1111••2222"})");
    // A lone surrogate escape once made the patterns skip the whole text.
    QTest::newRow("lone surrogate")
        << QByteArray(R"j({"msg":"acct=123456789 path C:\\Users\\bob\\logs end \ud800"})j")
        << OptBytes(R"j({"msg":"acct=••6789 path … end \ufffd"})j");
    QTest::newRow("lone low surrogate beside a secret")
        << QByteArray(R"({"account":"12345678","t":"\udc0012345678 C:\\x"})")
        << OptBytes(R"({"account":"••5678","t":"\ufffd••5678 …"})");
    // The key goes whatever its value is: text, null or an object. An object left without keys
    // stays as {}, and LogDir stays because the key is compared exactly.
    QTest::newRow("logDir dropped at every depth")
        << QByteArray(
               R"({"logDir":"/x","cfg":{"logDir":null,"keep":1,"deep":[{"logDir":{}}]},"LogDir":"kept"})")
        << OptBytes(R"({"cfg":{"keep":1,"deep":[{}]},"LogDir":"kept"})");
}

void TestDiskCache::sanitize() {
    QFETCH(QByteArray, input);
    QFETCH(OptBytes, expected);
    const auto out = DiskCache::sanitize(input);
    QCOMPARE(out.has_value(), expected.has_value());
    // The has_value comparison returns from the test on a mismatch, so out holds a value here.
    if (expected)
        QCOMPARE(parsed(*out), parsed(*expected));
}

// GC has the plain file name and MGC a suffix, in capitals however the code was spelled. Any other
// code in the table has no file.
void TestDiskCache::fileNames_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("inst");
    QTest::addColumn<QString>("name"); // empty: no file

    QTest::newRow("data GC") << int(DiskCache::Kind::data) << "GC"
                             << "data.json";
    QTest::newRow("position gc") << int(DiskCache::Kind::position) << "gc"
                                 << "position.json";
    QTest::newRow("data MGC") << int(DiskCache::Kind::data) << "MGC"
                              << "data-MGC.json";
    QTest::newRow("position mgc") << int(DiskCache::Kind::position) << "mgc"
                                  << "position-MGC.json";
    QTest::newRow("combined code") << int(DiskCache::Kind::data) << "ALL"
                                   << "";
    QTest::newRow("empty code") << int(DiskCache::Kind::data) << ""
                                << "";
    // The code becomes part of a file name, so text from outside must not be pasted in: this one
    // would lead out of the cache folder.
    QTest::newRow("path in the code") << int(DiskCache::Kind::data) << "../../x"
                                      << "";
}

void TestDiskCache::fileNames() {
    QFETCH(int, kind);
    QFETCH(QString, inst);
    QFETCH(QString, name);
    const auto path =
        DiskCache::fileURL(QStringLiteral("/c/quilmar-cache"), DiskCache::Kind(kind), inst);
    if (name.isEmpty())
        QCOMPARE(path, std::nullopt);
    else
        QCOMPARE(path, std::optional<QString>("/c/quilmar-cache/" + name));
}

void TestDiskCache::roundTrip() {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("quilmar-cache")); // created on write
    // The fields are host, savedAt, fetchedAt and payload. The two dates lie 1500 ms apart, so
    // swapping them on the way to the file or back would show.
    const DiskCache::Envelope env{host, t0, t0.addMSecs(-1500),
                                  R"({"nowUtc":"2024-01-02 03:04:05"})"};
    DiskCache::save(folder, env, DiskCache::Kind::data, QStringLiteral("MGC"));

    QVERIFY(QFile::exists(folder + QStringLiteral("/data-MGC.json")));
    QCOMPARE(DiskCache::load(folder, DiskCache::Kind::data, QStringLiteral("MGC"), host, t0), env);
    // Other kinds and instruments are other files.
    QCOMPARE(DiskCache::load(folder, DiskCache::Kind::data, QStringLiteral("GC"), host, t0),
             std::nullopt);
    QCOMPARE(DiskCache::load(folder, DiskCache::Kind::position, QStringLiteral("MGC"), host, t0),
             std::nullopt);

    // Looks at the file itself, not only at what load makes of it. A format changed in save and
    // load together would pass the checks above, yet files already on users' disks would no longer
    // be read.
    const QJsonObject file = parsed(readFile(folder + QStringLiteral("/data-MGC.json")));
    QCOMPARE(file.value("host").toString(), host);
    QCOMPARE(file.value("savedAt").toDouble(), 1'700'000'000.25);
    QCOMPARE(file.value("fetchedAt").toDouble(), 1'699'999'998.75);
    QCOMPARE(QByteArray::fromBase64(file.value("payload").toString().toLatin1()), env.payload);
}

// The payload is written into the envelope by hand: whatever the host holds, the file is one
// JSON object that gives back the same four values.
void TestDiskCache::envelopeRoundTrip_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("plain") << host << QByteArray(R"({"a":1})");
    QTest::newRow("empty payload") << host << QByteArray();
    // Escaped in JSON, this host still spells a payload field with an empty value. If the place
    // for the payload were searched for by its text, the host could be hit instead of the field.
    QTest::newRow("host spelling the slot")
        << QStringLiteral(R"(x"payload":""y)") << QByteArray(R"({"payload":""})");
    // The length is given because the first byte is zero: without it the array would be built as a
    // C string and be empty.
    QTest::newRow("binary payload") << QStringLiteral("ü\\n") << QByteArray("\0\xff\x01", 3);
}

void TestDiskCache::envelopeRoundTrip() {
    QFETCH(QString, host);
    QFETCH(QByteArray, payload);
    const DiskCache::Envelope env{host, t0, t0.addMSecs(-1500), payload};
    const QByteArray bytes = env.encode();
    QCOMPARE(DiskCache::Envelope::decode(bytes), env);
    const QJsonObject file = parsed(bytes);
    // QJsonObject returns its keys sorted, so the list is alphabetical and says nothing about the
    // order in the file. A host that broke out of its string would add or lose a key.
    QCOMPARE(file.keys(), (QStringList{"fetchedAt", "host", "payload", "savedAt"}));
    QCOMPARE(file.value("payload").toString(), QString::fromLatin1(payload.toBase64()));
}

// ageMs is how far the reading clock stands past the save; a negative one means the file is dated
// in the future.
void TestDiskCache::loadChecks_data() {
    QTest::addColumn<std::optional<QString>>("configured");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("restored");

    QTest::newRow("same host") << std::optional<QString>(host) << qint64(0) << true;
    // Host names do not depend on case, so a new spelling in the settings must not lose the saved
    // data.
    QTest::newRow("host differs in case")
        << std::optional<QString>("Dash.EXAMPLE.net") << qint64(0) << true;
    QTest::newRow("another host") << std::optional<QString>("other.example.net") << qint64(0)
                                  << false;
    QTest::newRow("no host") << std::optional<QString>() << qint64(0) << false;
    QTest::newRow("empty host") << std::optional<QString>("") << qint64(0) << false;
    // The limit is inclusive: 7 × 86400 s = 604800 s is still restored, and the next row, one
    // second older, is not.
    QTest::newRow("exactly seven days")
        << std::optional<QString>(host) << qint64(604800'000) << true;
    QTest::newRow("a second more") << std::optional<QString>(host) << qint64(604801'000) << false;
    // The device clock moved back a little, or an envelope dated where it can never expire.
    QTest::newRow("a day ahead") << std::optional<QString>(host) << qint64(-86400'000) << true;
    // The tolerance for a clock set back is inclusive too: 86400 s ahead is accepted, 86401 s is
    // not.
    QTest::newRow("more than a day ahead")
        << std::optional<QString>(host) << qint64(-86401'000) << false;
}

void TestDiskCache::loadChecks() {
    QFETCH(std::optional<QString>, configured);
    QFETCH(qint64, ageMs);
    QFETCH(bool, restored);
    QTemporaryDir tmp;
    // Both dates are t0, so the age in a row is the same whichever of them is measured.
    const DiskCache::Envelope env{host, t0, t0, "{}"};
    DiskCache::save(tmp.path(), env, DiskCache::Kind::position, QStringLiteral("GC"));
    const auto loaded = DiskCache::load(tmp.path(), DiskCache::Kind::position, QStringLiteral("GC"),
                                        configured, t0.addMSecs(ageMs));
    QCOMPARE(loaded.has_value(), restored);
}

void TestDiskCache::damagedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"host":"dash.example.net","savedAt":17)");
    QTest::newRow("not an object") << QByteArray(R"(["dash.example.net"])");
    QTest::newRow("missing payload")
        << QByteArray(R"({"host":"dash.example.net","savedAt":1700000000,"fetchedAt":1700000000})");
    // The other fields are in order, so this row shows that a date in quotes is refused, not
    // converted.
    QTest::newRow("date as text") << QByteArray(
        R"({"host":"dash.example.net","savedAt":"1700000000","fetchedAt":1700000000,"payload":"e30="})");
    // Qt's Base64 decoding skips foreign characters unless told otherwise, which would turn this
    // into an empty payload, and an envelope may have one. Decoding therefore has to be strict.
    QTest::newRow("payload not Base64") << QByteArray(
        R"({"host":"dash.example.net","savedAt":1700000000,"fetchedAt":1700000000,"payload":"%%%"})");
    // The length is spelled out because a C string would end at the leading zero byte: three bytes
    // and the seven characters of {"host" make ten.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe{\"host\"", 10);
    // 1e308 is a valid JSON number, but in milliseconds it exceeds even a double. It has to be
    // refused before it is turned into an integer, which would be undefined behaviour.
    QTest::newRow("saved in the far future") << QByteArray(
        R"({"host":"dash.example.net","savedAt":1e308,"fetchedAt":1700000000,"payload":"e30="})");
}

void TestDiskCache::damagedFiles() {
    QFETCH(QByteArray, content);
    QTemporaryDir tmp;
    writeFile(tmp.filePath(QStringLiteral("data.json")), content);
    // Where these files have a numeric date near t0 it is only 250 ms old, so neither age nor host
    // can be the reason for a refusal; the damage must be.
    QCOMPARE(DiskCache::load(tmp.path(), DiskCache::Kind::data, QStringLiteral("GC"), host, t0),
             std::nullopt);
}

void TestDiskCache::oversizedFilesNotRead_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("a byte over the bound") << DiskCache::maxFileBytes + 1;
    // The cast comes first because the product is 2^31, one more than an int holds.
    QTest::newRow("2 GiB") << qint64(2048) * 1024 * 1024;
}

// A cache file larger than any the app writes reads as no saved data without being read (a
// 2 GiB one took 2 GB of memory and 8 s at the start), and is told once however often it is
// met. Sparse: the test writes nothing big.
void TestDiskCache::oversizedFilesNotRead() {
    QFETCH(qint64, size);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("data.json"));
    writeFile(path, DiskCache::Envelope{host, t0, t0, fullDay}.encode());
    QVERIFY(QFile::resize(path, size));
    const QRegularExpression told(QStringLiteral("cache file data\\.json is larger"));
    // The ignored message must come once or the test fails, and ignoreMessage takes precedence
    // over failOnWarning for that one. A second match fails the test, so the two loads and the
    // restore below must warn exactly once together.
    QTest::ignoreMessage(QtWarningMsg, told);
    QTest::failOnWarning(told);

    for (int i = 0; i < 2; ++i) {
        QCOMPARE(DiskCache::load(tmp.path(), DiskCache::Kind::data, QStringLiteral("GC"), host, t0),
                 std::nullopt);
    }
    QCOMPARE(DiskCache::restore(tmp.path(), host, InstrumentChoice::all, t0),
             DiskCache::Restored());
    // Refusing the file must not remove or shorten it either.
    QCOMPARE(QFileInfo(path).size(), size);
}

void TestDiskCache::ownerOnlyPermissions() {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("data.json"));
    // An older file that others could read is replaced by one they cannot.
    writeFile(path, "{}");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    DiskCache::save(tmp.path(), {host, t0, t0, "{}"}, DiskCache::Kind::data, QStringLiteral("GC"));
    // Qt reports the User flags for whoever runs the process. That is the owner of the file here,
    // so both sets are expected.
    const auto ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFile::permissions(path), ownerOnly);

    // No file of this name was there, so this covers a newly created file; the one above covers a
    // replaced one.
    DiskCache::save(tmp.path(), {host, t0, t0, "{}"}, DiskCache::Kind::data, QStringLiteral("MGC"));
    QCOMPARE(QFile::permissions(tmp.filePath(QStringLiteral("data-MGC.json"))), ownerOnly);

    // The folder too, whether this write creates it or an older one left it open to others.
    const auto ownerOnlyFolder = ownerOnly | QFile::ExeOwner | QFile::ExeUser;
    // Both folder levels are missing, so save has to create the parent as well.
    const QString folder = tmp.filePath(QStringLiteral("caches/quilmar-cache"));
    DiskCache::save(folder, {host, t0, t0, "{}"}, DiskCache::Kind::data, QStringLiteral("GC"));
    QCOMPARE(QFile::permissions(folder), ownerOnlyFolder);
    const QString older = tmp.filePath(QStringLiteral("older"));
    QVERIFY(QDir().mkdir(older, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther));
    DiskCache::save(older, {host, t0, t0, "{}"}, DiskCache::Kind::data, QStringLiteral("GC"));
    QCOMPARE(QFile::permissions(older), ownerOnlyFolder);
}

// The held file is replaced in one step: a reader at any moment finds the old answer or the new
// one, whole, and nothing is left beside it.
void TestDiskCache::readerNeverSeesAPart() {
    QTemporaryDir tmp;
    const QString gc = QStringLiteral("GC");
    const DiskCache::Envelope small{host, t0, t0, R"({"price":1})"};
    // At 256 KiB the file takes longer to write than the small one, which gives the reader a
    // chance to meet a half-written file if it were replaced in place.
    const DiskCache::Envelope large{host, t0, t0.addSecs(1),
                                    "{\"k\":\"" + QByteArray(256 * 1024, 'x') + "\"}"};
    DiskCache::save(tmp.path(), small, DiskCache::Kind::position, gc);
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    std::atomic<int> wrong = 0;
    // The thread uses the locals by reference, so it has to be joined before they go out of scope.
    // It only counts; the check is made on the main thread after wait().
    std::unique_ptr<QThread> reader(QThread::create([&] {
        while (!done) {
            const auto held = DiskCache::load(tmp.path(), DiskCache::Kind::position, gc, host, t0);
            // A moment without a file counts as wrong too, so removing the old file before
            // renaming the new one would fail.
            if (!held || (*held != small && *held != large))
                ++wrong;
            ++reads;
        }
    }));
    reader->start();
    // Goes on until there were at least 100 saves and 100 reads, so a reader thread that starts
    // late still overlaps with the writing.
    for (int i = 0; i < 100 || reads < 100; ++i)
        DiskCache::save(tmp.path(), i % 2 ? small : large, DiskCache::Kind::position, gc);
    // Ends the reader's loop; without it the wait below would never return.
    done = true;
    reader->wait();
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("position.json")});
}

void TestDiskCache::failedWriteKeepsTheHeldFile_data() {
    QTest::addColumn<int>("payloadBytes");
    QTest::addColumn<int>("room");
    // A small answer is written only by the final flush; a large one partly by write() itself.
    QTest::newRow("small answer, disk full") << 200 << 0;
    QTest::newRow("small answer, part fits") << 200 << 64;
    QTest::newRow("large answer, part fits") << 64 * 1024 << 20 * 1024;
}

// A disk that takes only `room` bytes more: the file size limit makes every write beyond it
// fail as a full disk does, without a tiny file system.
void TestDiskCache::failedWriteKeepsTheHeldFile() {
#ifdef Q_OS_LINUX
    QFETCH(int, payloadBytes);
    QFETCH(int, room);
    QTemporaryDir tmp;
    const DiskCache::Envelope held{host, t0, t0, R"({"nowUtc":"2024-01-02 03:04:05"})"};
    // Saved before the limit is set, so that there is an intact file for the failing save to
    // endanger.
    DiskCache::save(tmp.path(), held, DiskCache::Kind::data, QStringLiteral("GC"));
    const QString path = tmp.filePath(QStringLiteral("data.json"));
    const QByteArray before = readFile(path);
    QVERIFY(!before.isEmpty());

    const QByteArray payload = "{\"k\":\"" + QByteArray(payloadBytes, 'x') + "\"}";
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The limit applies to the size of a file, which for a new temporary file is the number of
    // bytes it can take. Only the soft limit is lowered: a process without privileges could not
    // raise the hard one again.
    tight.rlim_cur = rlim_t(room);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
    DiskCache::save(tmp.path(), {host, t0.addSecs(60), t0.addSecs(60), payload},
                    DiskCache::Kind::data, QStringLiteral("GC"));
    // Put back before the first check, because a failing QCOMPARE returns at once and would leave
    // the limit on for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(readFile(path), before);
    QCOMPARE(DiskCache::load(tmp.path(), DiskCache::Kind::data, QStringLiteral("GC"), host, t0),
             held);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.json")});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestDiskCache::writerKeepsOrder() {
    QTemporaryDir tmp;
    // The clock is read on the writer thread at the start of every job: it shows which threads
    // ran the jobs (only ever one, never the main thread).
    std::atomic<int> clockCalls = 0;
    // Guards the set in case jobs ever ran on several threads, which is just what the test looks
    // for. After waitForDone the main thread reads it without the lock.
    QMutex threadsLock;
    QSet<QThread*> threads;
    DiskCache::Writer writer(tmp.path(), [&] {
        QMutexLocker lock(&threadsLock);
        threads.insert(QThread::currentThread());
        return t0.addSecs(++clockCalls);
    });
    // Many answers of the same file in quick succession: the last scheduled one must win.
    for (int i = 1; i <= 60; ++i) {
        const QByteArray body = R"({"seq":)" + QByteArray::number(i) + "}";
        // The body and the fetch date carry the same number, so the file shows which call won and
        // whether its date came with it.
        writer.schedule(body, DiskCache::Kind::data, QStringLiteral("GC"), t0.addMSecs(i), host);
    }
    writer.waitForDone();
    const auto env = DiskCache::load(tmp.path(), DiskCache::Kind::data, QStringLiteral("GC"), host,
                                     t0.addSecs(300));
    QVERIFY(env);
    QCOMPARE(parsed(env->payload).value("seq").toInt(), 60);
    QCOMPARE(env->fetchedAt, t0.addMSecs(60));
    // Sixty jobs with one clock reading each give the last one t0 plus 60 s. Were jobs merged or
    // dropped, the count would be lower.
    QCOMPARE(env->savedAt, t0.addSecs(60)); // taken on the writer thread, per write
    QCOMPARE(threads.size(), 1);
    QVERIFY(!threads.contains(QThread::currentThread()));
}

void TestDiskCache::writerSkipsWhatItMustNotCache() {
    QTemporaryDir tmp;
    DiskCache::Writer writer(tmp.path(), [] { return t0; });
    // Only this answer may reach the file. The three after it name the same file, so any that got
    // through would replace n = 1, and a refused one must leave the held file as it is.
    writer.schedule(R"({"n":1,"logDir":"C:\\bot"})", DiskCache::Kind::position, "GC", t0, host);
    writer.schedule(R"([1,2])", DiskCache::Kind::position, "GC", t0, host); // not an object
    writer.schedule(R"({"n":2})", DiskCache::Kind::position, "GC", t0, std::nullopt); // no host
    writer.schedule(R"({"n":3})", DiskCache::Kind::position, "GC", t0, QString());    // empty host
    writer.waitForDone();
    const auto env = DiskCache::load(tmp.path(), DiskCache::Kind::position, "GC", host, t0);
    QVERIFY(env);
    QCOMPARE(parsed(env->payload), QJsonObject({{"n", 1}})); // the first write, scrubbed

    // Without a cache folder nothing is written anywhere.
    DiskCache::Writer nowhere(std::nullopt);
    // A writer without a folder still has to take work and come to an end in waitForDone.
    nowhere.schedule(R"({"n":4})", DiskCache::Kind::data, "GC", t0, host);
    nowhere.waitForDone();
}

// A crash during a save leaves the temporary file beside the cache file; the next start removes
// exactly those, and nothing that only looks alike.
void TestDiskCache::leftoversRemovedOthersKept() {
    QTemporaryDir tmp;
    QTemporaryDir outside;
    // A leftover is the name of a cache file, then .quilmar-tmp- and exactly six letters or
    // digits.
    const QStringList leftovers{QStringLiteral("position.json.quilmar-tmp-aB3xYz"),
                                QStringLiteral("data.json.quilmar-tmp-QWERTY"),
                                QStringLiteral("position-MGC.json.quilmar-tmp-000000"),
                                QStringLiteral("data-MGC.json.quilmar-tmp-zzzzzz")};
    // A user's backups and an older build's six-letter names are not ours to remove.
    const QStringList kept{QStringLiteral("position.json"),
                           QStringLiteral("position.json.damaged"),
                           QStringLiteral("data.json.backup"),
                           QStringLiteral("position.json.aB3xYz"),
                           QStringLiteral("position.json.quilmar-tmp-aB3xY"),
                           QStringLiteral("position.json.quilmar-tmp-aB3xYz1"),
                           QStringLiteral("position.json.quilmar-tmp-aB3-Yz"),
                           QStringLiteral("bars.json.quilmar-tmp-aB3xYz"),
                           QStringLiteral("position-GC.json.quilmar-tmp-aB3xYz"),
                           QStringLiteral("notes.txt")};
    for (const QString& name : leftovers + kept)
        writeFile(tmp.filePath(name), "{}");
    // A folder and a link named like leftovers are no files of ours; the link's target stays.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("data.json.quilmar-tmp-abcdef")));
    const QString target = outside.filePath(QStringLiteral("target"));
    writeFile(target, "{}");
    // The link has a fitting name and leads out of the folder, so code that followed it would
    // damage a file elsewhere.
    QVERIFY(QFile::link(target, tmp.filePath(QStringLiteral("data.json.quilmar-tmp-linked"))));

    DiskCache::removeLeftovers(tmp.path());

    QStringList expected = kept;
    expected << QStringLiteral("data.json.quilmar-tmp-abcdef")
             << QStringLiteral("data.json.quilmar-tmp-linked");
    // QDir::Name without LocaleAware and QStringList::sort both order by character code, so the
    // lists can be compared directly.
    expected.sort();
    QCOMPARE(QDir(tmp.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
             expected);
    QCOMPARE(readFile(target), QByteArray("{}"));
}

void TestDiskCache::clearRemovesEverything() {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("quilmar-cache"));
    DiskCache::Writer writer(folder, [] { return t0; });
    writer.schedule(R"({"n":1})", DiskCache::Kind::data, "GC", t0, host);
    writer.schedule(R"({"n":1})", DiskCache::Kind::position, "MGC", t0, host);
    writer.clear(); // runs after the writes scheduled before it
    writer.waitForDone();
    // The folder itself goes, not only the two files in it.
    QVERIFY(!QDir(folder).exists());

    // The same writer has to go on working after a clear and create the folder again.
    writer.schedule(R"({"n":2})", DiskCache::Kind::data, "GC", t0, host);
    writer.waitForDone();
    QVERIFY(QFile::exists(folder + QStringLiteral("/data.json")));

    DiskCache::clear(folder);
    QVERIFY(!QDir(folder).exists());
    DiskCache::clear(folder); // a missing folder is no failure
}

void TestDiskCache::restoreThroughTheWriter() {
    QTemporaryDir tmp;
    DiskCache::Writer writer(tmp.path(), [] { return t0; });
    const QByteArray day = R"({"nowUtc":"2024-05-01 10:00:00","logDir":"C:\\bot\\logs",)"
                           R"("live":{"account":"12345678","cPos":1,"price":2310.5},)"
                           R"("statusNote":"acct 12345678 ok"})";
    const QByteArray position = R"({"nowUtc":"2024-05-01 10:00:01","cPos":1,"sl":2290.0})";
    writer.schedule(day, DiskCache::Kind::data, "GC", t0.addSecs(-5), host);
    writer.schedule(position, DiskCache::Kind::position, "GC", t0.addSecs(-4), host);
    writer.waitForDone();

    // The host is spelled in other capitals than when saving, and the reading clock is a minute
    // later; neither may stop the restore.
    const DiskCache::Restored r = DiskCache::restore(tmp.path(), QStringLiteral("DASH.example.net"),
                                                     InstrumentChoice::gc, t0.addSecs(60));
    QVERIFY(r.primary);
    // savedAt comes from the writer's clock and fetchedAt from the schedule call, so the two are
    // not interchangeable.
    QCOMPARE(r.primary->savedAt, t0);
    QCOMPARE(r.primary->fetchedAt, t0.addSecs(-5));
    // The log folder was in the answer but never reached the file, and the account comes back
    // masked, also where it stood in free text.
    QCOMPARE(r.primary->data.logDir, std::nullopt);
    QCOMPARE(r.primary->data.live->account, std::optional<QString>("••5678"));
    QCOMPARE(r.primary->data.statusNote, std::optional<QString>("acct ••5678 ok"));
    QCOMPARE(r.primary->data.live->price, std::optional<double>(2310.5));
    QCOMPARE(r.alt, std::nullopt);
    QVERIFY(r.position);
    QCOMPARE(r.position->fetchedAt, t0.addSecs(-4));
    QCOMPARE(r.position->position.cPos, std::optional<qint64>(1));
    QCOMPARE(r.position->position.sl, std::optional<double>(2290.0));

    // Another dashboard, or no dashboard address: nothing comes back.
    QCOMPARE(DiskCache::restore(tmp.path(), QStringLiteral("other.net"), InstrumentChoice::gc, t0),
             DiskCache::Restored());
    QCOMPARE(DiskCache::restore(tmp.path(), std::nullopt, InstrumentChoice::gc, t0),
             DiskCache::Restored());
}

void TestDiskCache::restoreByInstrument() {
    QTemporaryDir tmp;
    const auto put = [&](DiskCache::Kind kind, const QString& inst, const QByteArray& payload) {
        DiskCache::save(tmp.path(), {host, t0, t0, payload}, kind, inst);
    };
    // Each payload names its own instrument, or has its own cPos, so the results below show which
    // file was read.
    put(DiskCache::Kind::data, "GC", R"({"instrument":"GC"})");
    put(DiskCache::Kind::data, "MGC", R"({"instrument":"MGC"})");
    put(DiskCache::Kind::position, "GC", R"({"cPos":1})");
    put(DiskCache::Kind::position, "MGC", R"({"cPos":2})");

    const auto gc = DiskCache::restore(tmp.path(), host, InstrumentChoice::gc, t0);
    QCOMPARE(gc.primary->data.instrument, std::optional<QString>("GC"));
    // The MGC file is there and valid, but a single instrument leaves the second source empty.
    QCOMPARE(gc.alt, std::nullopt);
    QCOMPARE(gc.position->position.cPos, std::optional<qint64>(1));

    const auto mgc = DiskCache::restore(tmp.path(), host, InstrumentChoice::mgc, t0);
    QCOMPARE(mgc.primary->data.instrument, std::optional<QString>("MGC"));
    QCOMPARE(mgc.alt, std::nullopt);
    QCOMPARE(mgc.position->position.cPos, std::optional<qint64>(2));

    // The combined view: both day-data sources, but only the GC position.
    const auto all = DiskCache::restore(tmp.path(), host, InstrumentChoice::all, t0);
    QCOMPARE(all.primary->data.instrument, std::optional<QString>("GC"));
    QVERIFY(all.alt);
    QCOMPARE(all.alt->data.instrument, std::optional<QString>("MGC"));
    QCOMPARE(all.position->position.cPos, std::optional<qint64>(1));

    // Without the primary day data the second instrument's is not read; the position still is.
    QFile::remove(tmp.filePath("data.json"));
    const auto partial = DiskCache::restore(tmp.path(), host, InstrumentChoice::all, t0);
    QCOMPARE(partial.primary, std::nullopt);
    QCOMPARE(partial.alt, std::nullopt);
    QVERIFY(partial.position);
}

void TestDiskCache::restoreSkipsWhatDoesNotDecode() {
    QTemporaryDir tmp;
    // The envelopes are in order and only the payloads are no JSON objects. save is called
    // directly because the writer turns such answers away.
    DiskCache::save(tmp.path(), {host, t0, t0, "[1,2]"}, DiskCache::Kind::data, "GC");
    DiskCache::save(tmp.path(), {host, t0, t0, "not json"}, DiskCache::Kind::position, "GC");
    QCOMPARE(DiskCache::restore(tmp.path(), host, InstrumentChoice::gc, t0), DiskCache::Restored());
    DiskCache::save(tmp.path(), {host, t0, t0, R"({"cPos":3})"}, DiskCache::Kind::position, "GC");
    const auto r = DiskCache::restore(tmp.path(), host, InstrumentChoice::gc, t0);
    // The two files are judged apart: day data that does not decode must not hold back a good
    // position.
    QCOMPARE(r.primary, std::nullopt);
    QCOMPARE(r.position->position.cPos, std::optional<qint64>(3));
}

void TestDiskCache::noRegularFileLeftAlone_data() {
    QTest::addColumn<DiskCache::Kind>("kind");
    QTest::addColumn<QString>("inst");
    // What lies there: see makeSpecial; "device", "nowhere", "loop" (a link to itself).
    QTest::addColumn<QString>("special");
    QTest::addColumn<bool>("behindLink");
    const auto rows = [](DiskCache::Kind kind, const QString& inst, const QString& special,
                         bool behindLink, const char* what) {
        // The optional can be opened without a check because the rows use only GC and MGC, which
        // have a file for both kinds.
        const QString name =
            QFileInfo(*DiskCache::fileURL(QStringLiteral("/c"), kind, inst)).fileName();
        QTest::addRow("%s: %s", qPrintable(name), what) << kind << inst << special << behindLink;
    };
    // All four cache files meet a FIFO, bare and behind a link; the other special entries are
    // tried on data.json alone.
    for (const auto kind : {DiskCache::Kind::data, DiskCache::Kind::position}) {
        for (const QString& inst : {QStringLiteral("GC"), QStringLiteral("MGC")}) {
            rows(kind, inst, QStringLiteral("fifo"), false, "a FIFO");
            rows(kind, inst, QStringLiteral("fifo"), true, "a link to a FIFO");
        }
    }
    const auto data = DiskCache::Kind::data;
    const QString gc = QStringLiteral("GC");
    rows(data, gc, QStringLiteral("socket"), false, "a socket");
    rows(data, gc, QStringLiteral("socket"), true, "a link to a socket");
    rows(data, gc, QStringLiteral("folder"), false, "a folder");
    rows(data, gc, QStringLiteral("folder"), true, "a link to a folder");
    // A device is tried only through a link, to one the system already has, since creating a
    // device node takes privileges.
    rows(data, gc, QStringLiteral("device"), true, "a link to a device");
    rows(data, gc, QStringLiteral("nowhere"), true, "a link that leads nowhere");
    // behindLink is false although a link lies there: the link is itself the entry under test,
    // with no target elsewhere.
    rows(data, gc, QStringLiteral("loop"), false, "a link that leads to itself");
}

// Only a regular file is read or replaced. Whatever else lies in a cache file's place reads as
// no saved data without blocking (a FIFO would hold the start), is never written through nor
// replaced, and is told once however often it is met.
void TestDiskCache::noRegularFileLeftAlone() {
#ifdef Q_OS_UNIX
    QFETCH(DiskCache::Kind, kind);
    QFETCH(QString, inst);
    QFETCH(QString, special);
    QFETCH(bool, behindLink);
    QTemporaryDir tmp;
    QTemporaryDir outside;
    const QString path = *DiskCache::fileURL(tmp.path(), kind, inst);
    // target is where the special entry lies: in the cache file's place, or in another folder that
    // a link in that place leads to.
    QString target = behindLink ? outside.filePath(QStringLiteral("elsewhere")) : path;
    // Handed to makeSpecial and kept in this scope, so it lives until the checks are done.
    QLocalServer server;
    if (special == QLatin1String("device"))
        target = QStringLiteral("/dev/null");
    else if (special == QLatin1String("loop"))
        QVERIFY(QFile::link(path, path));
    else if (special != QLatin1String("nowhere"))
        QVERIFY(makeSpecial(special, target, server));
    if (behindLink)
        QVERIFY(QFile::link(target, path));
    const QString before = entryKind(target);
    // Held open for reading, the FIFO shows any byte written into it.
    int reader = -1;
    if (special == QLatin1String("fifo")) {
        // Without O_NONBLOCK this open would itself wait for a writer. With a reader present, a
        // wrong write into the FIFO goes through and can be seen below instead of hanging the
        // test.
        reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
    }
    const QRegularExpression told(QStringLiteral("cache file %1 (is no regular file|cannot be)")
                                      .arg(QRegularExpression::escape(QFileInfo(path).fileName())));
    // Loading, saving, the writer and restoring all meet the entry below, yet together they must
    // warn exactly once.
    QTest::ignoreMessage(QtWarningMsg, told);
    QTest::failOnWarning(told);

    QCOMPARE(DiskCache::load(tmp.path(), kind, inst, host, t0), std::nullopt);
    DiskCache::save(tmp.path(), {host, t0, t0, R"({"n":1})"}, kind, inst);
    {
        // The writer reads a day-data file before its first write too.
        DiskCache::Writer writer(tmp.path(), [] { return t0; });
        writer.schedule(fullDay, kind, inst, t0, host);
        writer.waitForDone();
    }
    const InstrumentChoice choice =
        inst == QLatin1String("MGC") ? InstrumentChoice::mgc : InstrumentChoice::all;
    QCOMPARE(DiskCache::restore(tmp.path(), host, choice, t0), DiskCache::Restored());

    // entryKind reports a link as a link, so this fails if a save replaced the link with a file.
    QCOMPARE(entryKind(path), behindLink ? QStringLiteral("link") : before);
    if (behindLink)
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    QCOMPARE(entryKind(target), before);
    if (special == QLatin1String("folder"))
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList());
    if (reader >= 0) {
        char byte = 0;
        // 0 means that no writer has the FIFO open, -1 that one does but no byte is waiting. Only
        // a positive count shows that something was written.
        QVERIFY(::read(reader, &byte, 1) <= 0);
        ::close(reader);
    }
    // The System filter also lists broken links and special files, so a temporary entry of any
    // sort would be found.
    QCOMPARE(QDir(tmp.path())
                 .entryList({QStringLiteral("*quilmar-tmp*")}, QDir::AllEntries | QDir::System),
             QStringList());
#else
    QSKIP("needs FIFOs");
#endif
}

// A narrow answer leaves out the file list, feed and feed counts, and the store goes on showing
// the previous answer's; the saved answer keeps them too, by the same reading rule, so a start
// without a connection shows what was shown.
void TestDiskCache::sharedValuesKept_data() {
    QTest::addColumn<QByteArrayList>("answers"); // scheduled in order
    QTest::addColumn<QList<int>>("sizes");       // files, feed, feed counts; -1: none
    QTest::newRow("narrow after full") << QByteArrayList{fullDay, narrowDay} << QList{1, 2, 2};
    QTest::newRow("several narrow after full")
        << QByteArrayList{fullDay, narrowDay, narrowDay, narrowDay} << QList{1, 2, 2};
    // An empty list is a value of its own and replaces the earlier one, so the sizes are 0, not
    // -1.
    QTest::newRow("empty lists replace")
        << QByteArrayList{fullDay, R"({"files":[],"feed":[],"feedCounts":{}})"} << QList{0, 0, 0};
    // A null, an idx given as text and a count given as text are treated like a missing field, so
    // the lists of fullDay last through both later answers.
    QTest::newRow("null and rejected keep")
        << QByteArrayList{fullDay, narrowDay,
                          R"({"files":null,"feed":[{"idx":"x"}],"feedCounts":{"all":"1"}})"}
        << QList{1, 2, 2};
    // The second answer replaces only the feed, now one row; files (1) and feed counts (2) still
    // come from fullDay, and the narrow answer then keeps this mixture.
    QTest::newRow("each on its own")
        << QByteArrayList{fullDay, R"({"feed":[{"idx":3}]})", narrowDay} << QList{1, 1, 2};
    QTest::newRow("nothing to keep") << QByteArrayList{narrowDay} << QList{-1, -1, -1};
}

void TestDiskCache::sharedValuesKept() {
    QFETCH(QByteArrayList, answers);
    QFETCH(QList<int>, sizes);
    QTemporaryDir tmp;
    DiskCache::Writer writer(tmp.path(), [] { return t0; });
    for (const QByteArray& answer : answers)
        writer.schedule(answer, DiskCache::Kind::data, "GC", t0, host);
    // A position answer never takes the day data's values.
    writer.schedule(narrowDay, DiskCache::Kind::position, "GC", t0, host);
    writer.waitForDone();
    const auto r = DiskCache::restore(tmp.path(), host, InstrumentChoice::gc, t0);
    QCOMPARE(sharedSizes(r), sizes);
    // Everything else is the last answer's own.
    QCOMPARE(r.primary->data.status.value_or(QString()),
             parsed(answers.last()).value("status").toString());
    const auto position = DiskCache::load(tmp.path(), DiskCache::Kind::position, "GC", host, t0);
    QCOMPARE(parsed(position->payload), parsed(narrowDay));
    // A feed of two rows is the one from fullDay. The narrow answer has no account field from
    // which 12345678 could be recognised, so the mask has to come from the earlier save.
    if (sizes[1] == 2) // what is kept was scrubbed when it was first saved
        QCOMPARE(r.primary->data.feed->at(1).msg, QStringLiteral("acct ••5678"));
}

// A new run's first write takes them from the file held, as the store restored it: a file of the
// format written before, of this host and not expired. Nothing comes back after a clear.
void TestDiskCache::sharedValuesFromTheHeldFile() {
    QTemporaryDir tmp;
    // Plays two runs: a file left by an earlier one, saved for the given host and time, then a new
    // writer that has seen no answer yet and gets a narrow one. The result shows whether it took
    // the lists from the file.
    const auto written = [&](const QString& savedFor, const QDateTime& savedAt) {
        DiskCache::clear(tmp.path());
        DiskCache::save(tmp.path(), {savedFor, savedAt, savedAt, fullDay}, DiskCache::Kind::data,
                        "MGC");
        DiskCache::Writer writer(tmp.path(), [] { return t0; });
        writer.schedule(narrowDay, DiskCache::Kind::data, "MGC", t0, host);
        writer.waitForDone();
        return sharedSizes(DiskCache::restore(tmp.path(), host, InstrumentChoice::mgc, t0));
    };
    QCOMPARE(written(host, t0.addSecs(-600)), QList({1, 2, 2}));
    QCOMPARE(written(QStringLiteral("DASH.example.net"), t0), QList({1, 2, 2}));
    // The new file is saved for this host, so lists taken from another dashboard's file would be
    // shown here as its own.
    QCOMPARE(written(QStringLiteral("other.net"), t0), QList({-1, -1, -1}));
    // One second past the limit: what restore would no longer show must not come back under a
    // fresh date either.
    QCOMPARE(written(host, t0.addSecs(-DiskCache::maxAgeSeconds - 1)), QList({-1, -1, -1}));

    // One writer sees all three jobs, so the clear has to drop the lists it may hold in memory as
    // well as the file.
    DiskCache::Writer writer(tmp.path(), [] { return t0; });
    writer.schedule(fullDay, DiskCache::Kind::data, "GC", t0, host);
    writer.clear();
    writer.schedule(narrowDay, DiskCache::Kind::data, "GC", t0, host);
    writer.waitForDone();
    QCOMPARE(sharedSizes(DiskCache::restore(tmp.path(), host, InstrumentChoice::gc, t0)),
             QList({-1, -1, -1}));
}

// Gives the tests a QCoreApplication but no window system, so they run on a machine without a
// display.
QTEST_GUILESS_MAIN(TestDiskCache)
#include "tst_diskcache.moc"
