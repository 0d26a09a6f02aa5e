#include "client/preferencesfile.h"

#include "client/fileplace.h"

#include "platform/durablefile.h"
#include "platform/filelock.h"
#include "platform/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace PreferencesFile {

namespace {

using FilePlace::entryAt;
using FilePlace::typeAt;

Q_LOGGING_CATEGORY(lcPreferences, "quillowmarsten.preferences")

// The mark of the app's temporary files, a name no user would choose: the start-up clean-up
// removes only files that carry it.
const QString tempMark = QStringLiteral(".quilmar-tmp-");

// A byte array is stored as an object so that it never reads back as a text.
const QString bytesField = QStringLiteral("base64");

QJsonValue toJson(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QByteArray:
        return QJsonObject{{bytesField, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    default:
        return value.toString();
    }
}

std::optional<QVariant> fromJson(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return QVariant(value.toBool());
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::fabs(d) <= 2147483647.0)
            return QVariant(int(d));
        return QVariant(d);
    }
    case QJsonValue::String:
        return QVariant(value.toString());
    case QJsonValue::Array: {
        QStringList list;
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isString())
                return std::nullopt;
            list << item.toString();
        }
        return QVariant(list);
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        const QJsonValue text = object.value(bytesField);
        if (object.size() != 1 || !text.isString())
            return std::nullopt;
        const auto decoded = QByteArray::fromBase64Encoding(
            text.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QVariant(*decoded);
    }
    default:
        return std::nullopt;
    }
}

// The times of change as the file's member holds them: none for any other form (a time is a
// whole, non-negative number of ms).
std::optional<Times> timesFrom(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    Times times;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const qint64 ms = it.value().toInteger(-1);
        if (!it.value().isDouble() || ms < 0)
            return std::nullopt;
        times.insert(it.key(), ms);
    }
    return times;
}

// One member of the top-level object: a value into `map`, or the times of change into `times`.
// False for a member that reads as neither.
bool take(const QString& key, const QJsonValue& value, Map& map, Times* times) {
    if (key == changedAtKey) {
        const std::optional<Times> parsed = timesFrom(value);
        if (parsed && times)
            *times = *parsed;
        return parsed.has_value();
    }
    const std::optional<QVariant> parsed = fromJson(value);
    if (parsed)
        map.insert(key, *parsed);
    return parsed.has_value();
}

// Whether a text in `bytes` holds a raw control byte. The writer escapes every one, so such a
// byte is damage, though Qt's parser takes it: zeros over a key must not read as a file without
// that key.
bool holdsRawControl(const QByteArray& bytes) {
    bool inText = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (!inText) {
            inText = c == '"';
        } else if (uchar(c) < 0x20) {
            return true;
        } else if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inText = false;
        }
    }
    return false;
}

// One member of the top-level object, read alone.
void keepMember(const QByteArray& member, Map& map, Times* times) {
    if (holdsRawControl(member))
        return;
    const QJsonObject object = QJsonDocument::fromJson('{' + member + '}').object();
    if (object.size() != 1)
        return;
    const auto it = object.constBegin();
    take(it.key(), it.value(), map, times);
}

// What the file at `path` holds, opened without blocking and read only where it is a regular
// file (or a link leads to one). One over the bound gives its first bytes, never the rest.
RegularFile::Contents fileBytes(const QString& path) {
    return RegularFile::read(path, maxFileBytes, RegularFile::Oversized::head);
}

// Says so where the lock just taken is a file a crash left.
void reportTakeOver(const FileLock& lock) {
    if (lock.tookOver())
        qCInfo(lcPreferences) << "replaced a lock file no process held that was over a second "
                                 "old (a crash's, or a start paused before it locked it)";
}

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

// Whether the regular file at `path` holds exactly `bytes`.
bool holds(const QString& path, const QByteArray& bytes) {
    const RegularFile::Contents held = RegularFile::read(path, bytes.size());
    return held.outcome == RegularFile::Outcome::read && held.bytes == bytes;
}

// The damaged bytes of `path` beside it as "<path>.damaged", for the owner's eyes only; the
// newest damage replaces an older copy, and a copy that holds these bytes already is kept. A
// link in the copy's place is replaced, never followed. True only when the copy is whole: a
// copy cut by a full disk is removed again.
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

// The one line a damaged file is reported with, at a start or when a write finds it.
void reportDamage(const Map& values) {
    qCWarning(lcPreferences).nospace()
        << "the preferences file was damaged; values kept: " << values.size() - 1
        << ", the rest are defaults; the app lock stays on";
}

// The regular file a write at `path` replaces: the path itself, or what a link there leads to
// when that is a regular file. None for anything else, which is never written through.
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

// Whether one line of an INI file is whole: a section, a comment, a blank line or key=value,
// without a raw control byte (Qt's writer escapes every one). Qt's reader takes zeros, a cut
// line or a line of anything without an error, so damage is found here.
bool iniLineWhole(QByteArray line) {
    if (line.endsWith('\r'))
        line.chop(1);
    for (const char c : line) {
        if (uchar(c) < 0x20 && c != '\t')
            return false;
    }
    line = line.trimmed();
    return line.isEmpty() || (line.startsWith('[') && line.endsWith(']')) || line.startsWith(';') ||
           line.startsWith('#') || line.indexOf('=') > 0;
}

// The values of the INI file at `path`, as Qt's reader gives them.
std::optional<Map> readIniFile(const QString& path) {
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    Map map;
    for (const QString& key : ini.allKeys())
        map.insert(key, ini.value(key));
    return map;
}

// The values of INI text `bytes`, read from a file beside `path` named as the app's temporary
// files are (a crash's leftover is cleaned up at the next start).
std::optional<Map> readIni(const QString& path, const QByteArray& bytes) {
    QTemporaryFile file(path + tempMark + QStringLiteral("XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    return readIniFile(file.fileName());
}

// The INI preferences of an older build beside `path` ("<name>.conf"), carried over once. A
// damaged one keeps the lines that are whole, with the app lock on, and a copy of itself.
void carryOver(const QString& path, Loaded& loaded) {
    QString olderPath = path;
    if (!olderPath.endsWith(QLatin1String(".json")))
        return;
    olderPath.replace(olderPath.size() - 5, 5, QStringLiteral(".conf"));
    const RegularFile::Contents older = fileBytes(olderPath);
    if (older.outcome == RegularFile::Outcome::absent)
        return;
    loaded.mended = true;
    loaded.carried = true;
    const QByteArray& bytes = older.bytes;
    // Qt's INI writer left an empty file where a full disk cut the write; nothing is read of
    // anything but a regular file.
    if (bytes.isEmpty()) {
        qCWarning(lcPreferences) << "the preferences could not be read; the app lock stays on";
        loaded.values.insert(appLockKey, true);
        return;
    }
    // A last line without its line break may have been cut ("10" cut to "1"): it is not kept.
    QList<QByteArray> lines = bytes.split('\n');
    bool damaged = !lines.takeLast().isEmpty() || older.outcome == RegularFile::Outcome::tooLarge;
    QByteArray whole;
    for (const QByteArray& line : std::as_const(lines)) {
        if (iniLineWhole(line))
            whole += line + '\n';
        else
            damaged = true;
    }
    // Qt's reader is given the bytes read here, never the older file itself: it would open
    // that with a blocking open().
    if (!damaged) {
        if (const std::optional<Map> values = readIni(path, bytes)) {
            loaded.values = *values;
            return;
        }
    }
    loaded.values = readIni(path, whole).value_or(Map());
    loaded.values.insert(appLockKey, true);
    // The older file itself stays where it is; its copy is what the owner is pointed to.
    const bool copied = keepCopy(olderPath, bytes);
    qCWarning(lcPreferences).nospace()
        << "the older preferences file was damaged; values kept: " << loaded.values.size() - 1
        << ", the rest are defaults; the app lock stays on"
        << (copied ? "; a copy is kept beside it" : "; no copy of it could be kept");
}

} // namespace

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".json");
}

bool read(QIODevice& device, Map& map, Times* times) {
    const QByteArray bytes = device.readAll();
    if (holdsRawControl(bytes))
        return false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Nothing we write is empty or anything but one object: an empty file is a cut write.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!take(it.key(), it.value(), map, times))
            return false;
    }
    return true;
}

namespace {

QByteArray encodeAs(const Map& map, const Times& times, QJsonDocument::JsonFormat format) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    if (!times.isEmpty()) {
        QJsonObject at;
        for (auto it = times.begin(); it != times.end(); ++it)
            at.insert(it.key(), it.value());
        object.insert(changedAtKey, at);
    }
    QByteArray bytes = QJsonDocument(object).toJson(format);
    // Qt's reader drops a byte-order mark that starts a text, so a key or value beginning
    // with U+FEFF would come back without it: written as an escape, it reads back whole. Our
    // own text around the values is ASCII, so every such mark lies inside a string.
    bytes.replace("\xEF\xBB\xBF", "\\ufeff");
    return bytes;
}

bool writeBytes(QIODevice& device, const QByteArray& bytes) {
    if (device.write(bytes) != bytes.size())
        return false;
    // A small file stays in the device's buffer until it is flushed: only a flushed file may
    // replace the one held.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush();
    return true;
}

// The bytes one member `key` of an object takes in one line, with its comma.
qsizetype memberBytes(const QString& key, const QJsonValue& value) {
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Compact);
    // Less the braces; each byte-order mark is written as an escape, three bytes longer.
    return bytes.size() - 1 + 3 * bytes.count("\xEF\xBB\xBF");
}

// The bytes `key`'s value and time of change take in the file written in one line.
qsizetype bytesOf(const Map& map, const Times& times, const QString& key) {
    qsizetype bytes = 0;
    if (const auto it = map.constFind(key); it != map.cend())
        bytes += memberBytes(key, toJson(it.value()));
    if (const auto it = times.constFind(key); it != times.cend())
        bytes += memberBytes(key, QJsonValue(it.value()));
    return bytes;
}

} // namespace

QByteArray encode(const Map& map, const Times& times) {
    QByteArray bytes = encodeAs(map, times, QJsonDocument::Indented);
    if (bytes.size() > maxFileBytes)
        bytes = encodeAs(map, times, QJsonDocument::Compact);
    return bytes;
}

bool write(QIODevice& device, const Map& map, const Times& times) {
    return writeBytes(device, encode(map, times));
}

Map salvage(const QByteArray& bytes, Times* times) {
    Map map;
    if (times)
        times->clear();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && !holdsRawControl(bytes)) {
        const QJsonObject object = doc.object(); // empty for any other document
        for (auto it = object.begin(); it != object.end(); ++it)
            take(it.key(), it.value(), map, times);
        return map;
    }
    // Not JSON as a whole: the members are split at the top level's commas and read one by
    // one. A member not followed by a comma or the object's end may be cut ("10" cut to "1"),
    // so it is not kept.
    qsizetype i = 0;
    while (i < bytes.size() && QChar::isSpace(uchar(bytes[i])))
        ++i;
    if (i == bytes.size() || bytes[i] != '{')
        return map;
    qsizetype start = ++i;
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (c == '}') {
            keepMember(bytes.sliced(start, i - start), map, times);
            return map;
        } else if (c == ',' && depth == 0) {
            keepMember(bytes.sliced(start, i - start), map, times);
            start = i + 1;
        }
    }
    return map;
}

qint64 asOf(qint64 at, qint64 now) {
    return std::min(at, now);
}

qint64 stampAfter(qint64 seen, qint64 now) {
    if (asOf(seen, now) < now)
        return now;
    return now < std::numeric_limits<qint64>::max() ? now + 1 : now;
}

bool wins(const QString& key, const std::optional<QVariant>& mine, qint64 mineAt, qint64 seenAt,
          qint64 heldAt, qint64 now) {
    if (key == appLockKey)
        return heldAt == seenAt || (mine && mine->toBool());
    // A time ahead of the clock cannot be told to be the later: this copy's change goes over it.
    if (heldAt > now)
        return true;
    return mineAt > heldAt;
}

void removeLeftovers(const QString& path) {
    const QString lockPath = path + QStringLiteral(".lock");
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

namespace {

// The values of a preferences file's `bytes` in `map`, their times of change in `times`: true
// when it is whole. A damaged one keeps every value that reads, the rest fall back to their
// defaults, and the app lock is on whatever the file said.
bool decode(const QByteArray& bytes, Map& map, Times& times) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (read(buffer, map, &times)) {
        // Written back, it would be over the bound (numbers written out longer): no write of
        // this copy's could ever land on it, so it is mended as damage, its values kept.
        if (encodeAs(map, times, QJsonDocument::Compact).size() <= maxFileBytes)
            return true;
    } else {
        map = salvage(bytes, &times);
    }
    map.insert(appLockKey, true);
    return false;
}

// `decode` of what `fileBytes` gave: a file over the bound is damaged, whatever its first bytes
// hold.
bool decode(const RegularFile::Contents& contents, Map& map, Times& times) {
    const bool whole = decode(contents.bytes, map, times);
    if (contents.outcome == RegularFile::Outcome::read)
        return whole;
    map.insert(appLockKey, true);
    return false;
}

} // namespace

Loaded load(const QString& path) {
    Loaded loaded;
    removeLeftovers(path);
    // Opened without blocking, its type looked at once it is open: a FIFO or a device in its
    // place, even one put there a moment ago, never blocks the start.
    const RegularFile::Contents contents = fileBytes(path);
    if (contents.outcome == RegularFile::Outcome::absent) {
        if (entryAt(path) == std::filesystem::file_type::symlink) {
            qCWarning(lcPreferences) << "the preferences path is a link that leads nowhere; the "
                                        "preferences stay in memory";
            loaded.writable = false;
            return loaded;
        }
        carryOver(path, loaded);
        return loaded;
    }
    if (contents.outcome == RegularFile::Outcome::notRegular ||
        (contents.outcome == RegularFile::Outcome::failed &&
         typeAt(path) != std::filesystem::file_type::regular)) {
        // Left in place: nothing of it can be kept, and the lock holds while it is there.
        qCWarning(lcPreferences) << "the preferences file exists but cannot be read; the app "
                                    "lock stays on and the preferences stay in memory";
        loaded.readable = false;
        loaded.writable = false;
        loaded.values.insert(appLockKey, true);
        return loaded;
    }
    if (contents.outcome == RegularFile::Outcome::failed) {
        // A file this user may not read now may be readable later: a change is written once
        // it is, on top of what it holds.
        qCWarning(lcPreferences) << "the preferences file exists but cannot be read; the app "
                                    "lock stays on";
        loaded.readable = false;
        loaded.values.insert(appLockKey, true);
        return loaded;
    }
    const QByteArray& bytes = contents.bytes;
    if (decode(contents, loaded.values, loaded.changedAt))
        return loaded;
    loaded.readable = false;
    loaded.mended = true;
    reportDamage(loaded.values);
    // The damaged file is replaced only once its copy is whole: its unread bytes must survive.
    // Until then every write is tried again later (see `store`).
    if (!bytes.isEmpty() && !keepCopy(path, bytes))
        qCWarning(lcPreferences) << "no copy of the damaged preferences file could be kept; it "
                                    "is left as it is until one can be";
    return loaded;
}

namespace {

struct Found {
    Map values;
    Times times;
    bool whole = true;
};

// What the file at `target` holds now, for a write under the lock or the lock's check: nothing
// where there is no file, what reads of a damaged one with the app lock on (after its copy is
// kept beside `path`). None when it cannot be read (no regular file is there now) or its copy
// cannot be kept: it is not replaced then.
std::optional<Found> readNow(const QString& path, const QString& target) {
    Found found;
    const RegularFile::Contents contents = fileBytes(target);
    if (contents.outcome == RegularFile::Outcome::absent)
        return found;
    if (contents.outcome != RegularFile::Outcome::read &&
        contents.outcome != RegularFile::Outcome::tooLarge)
        return std::nullopt;
    const QByteArray& bytes = contents.bytes;
    if (decode(contents, found.values, found.times))
        return found;
    found.whole = false;
    if (bytes.isEmpty()) // a cut write, nothing to keep a copy of; a start reports it
        return found;
    // A start that found this damage has kept its copy already and said so.
    const bool known = holds(path + QStringLiteral(".damaged"), bytes);
    if (!keepCopy(path, bytes))
        return std::nullopt;
    if (!known)
        reportDamage(found.values);
    return found;
}

// Whether the lock file at `lockPath`, which could not be taken, is a dead one this user cannot
// take (another user's process left it): no running process holds it and it cannot be opened
// for writing, as taking it needs.
bool lockDead(const QString& lockPath) {
    return entryAt(lockPath) == std::filesystem::file_type::regular &&
           !QFileInfo(lockPath).isWritable() && !FileLock::held(lockPath);
}

// A time of change as a write by a copy whose clock reads `now` puts it in the file: one ahead
// of the clock (the file's or this copy's own, its clock set back since) as now, and none before
// 1970: no copy reads a time it cannot order.
qint64 writtenTime(qint64 at, qint64 now) {
    return std::max<qint64>(0, asOf(at, now));
}

// Whether `key` is one the app itself uses: every preference its parts keep.
bool ownKey(const QString& key) {
    static const QStringList keys{QStringLiteral("quilmar.baseURL"),
                                  QStringLiteral("quilmar.tokenHeader"),
                                  QStringLiteral("quilmar.pollSeconds"),
                                  QStringLiteral("quilmar.instrument"),
                                  QStringLiteral("quilmar.alarmReads.v1"),
                                  QStringLiteral("quilmar.theme"),
                                  appLockKey,
                                  QStringLiteral("quilmar.chartPanel"),
                                  QStringLiteral("tutorial.progress.v1")};
    return keys.contains(key);
}

// Where what the file holds must leave to make room, how soon `key` goes: another program's
// values first, then other names under the app's prefixes, then the alarms' read marks (the
// largest of the app's own), then the app's other keys.
int leaveOrder(const QString& key) {
    if (!key.startsWith(QLatin1String("quilmar.")) && !key.startsWith(QLatin1String("tutorial.")))
        return 0;
    if (!ownKey(key))
        return 1;
    return key == QLatin1String("quilmar.alarmReads.v1") ? 2 : 3;
}

// Keeps the file within the bound its reader takes whole, in one pass over what is to be
// written (`values` and `times`, this copy's `applied` changes on top of the file's `before`)
// by a copy whose clock reads `now`. First the largest of this copy's changes are given up (the
// file's own value of each is kept), never the lock's; where that is not enough (the lock's
// change needs the room, or the file was damaged), what the file holds leaves in `leaveOrder`,
// largest first, never the lock, until it takes at most half the bound: the app's own next
// changes (its read marks take up to a quarter) then find room. False only when even that is
// not enough, which the lock alone never is.
bool fit(const Found& before, const QStringList& applied, qint64 now, Stored& stored, Map& values,
         Times& times) {
    const auto measure = [&] { return encodeAs(values, times, QJsonDocument::Compact).size(); };
    qsizetype size = measure();
    if (size <= maxFileBytes)
        return true;
    struct Room {
        QString key;
        qsizetype saved;
        int order = 0;
    };
    // Each member is sized once: what the file holds leaves in this order where this copy's
    // changes giving way is not enough.
    std::vector<Room> held;
    qsizetype most = -1;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype bytes = bytesOf(values, times, it.key());
        if (bytes > most) {
            most = bytes;
            stored.largestKey = it.key();
        }
        if (it.key() != appLockKey)
            held.push_back({it.key(), bytes, leaveOrder(it.key())});
    }
    // Times of keys no longer set take room too.
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        if (!values.contains(it.key()) && it.key() != appLockKey)
            held.push_back({it.key(), bytesOf(values, times, it.key()), leaveOrder(it.key())});
    }
    // Counted from the sizes of single members, the commas and an emptied object of times may be
    // off by a few bytes: the whole is measured again each time the count says it fits.
    const auto makeRoom = [&](const std::vector<Room>& order, qsizetype bound, auto leave) {
        for (const Room& room : order) {
            if (size <= bound)
                return;
            leave(room.key);
            size -= room.saved;
            if (size <= bound)
                size = measure();
        }
    };
    if (before.whole) {
        std::vector<Room> mine;
        for (const QString& key : applied) {
            const qsizetype saved =
                bytesOf(values, times, key) - bytesOf(before.values, before.times, key);
            if (key != appLockKey && saved > 0)
                mine.push_back({key, saved});
        }
        std::stable_sort(mine.begin(), mine.end(),
                         [](const Room& a, const Room& b) { return a.saved > b.saved; });
        makeRoom(mine, maxFileBytes, [&](const QString& key) {
            const auto held = before.values.constFind(key);
            const auto heldAt = before.times.constFind(key);
            if (held != before.values.cend())
                values.insert(key, held.value());
            else
                values.remove(key);
            if (heldAt != before.times.cend())
                times.insert(key, writtenTime(heldAt.value(), now));
            else
                times.remove(key);
            stored.givenUp << key;
        });
        if (size <= maxFileBytes)
            return true;
    }
    const QSet<QString> mine(applied.cbegin(), applied.cend());
    const QSet<QString> givenUp(stored.givenUp.cbegin(), stored.givenUp.cend());
    // A change given up above holds the file's value again: it is sized anew.
    if (!givenUp.isEmpty()) {
        for (Room& room : held) {
            if (givenUp.contains(room.key))
                room.saved = bytesOf(values, times, room.key);
        }
    }
    std::stable_sort(held.begin(), held.end(), [](const Room& a, const Room& b) {
        return a.order != b.order ? a.order < b.order : a.saved > b.saved;
    });
    makeRoom(held, maxFileBytes / 2, [&](const QString& key) {
        values.remove(key);
        times.remove(key);
        // A change given up above has its file's value leave now; it is named once.
        if (!givenUp.contains(key))
            (mine.contains(key) ? stored.givenUp : stored.leftOut) << key;
    });
    return size <= maxFileBytes;
}

} // namespace

Stored store(const QString& path, const Changes& changes, int waitMs) {
    Stored stored;
    const std::optional<QString> target = writeTarget(path);
    if (!target) {
        stored.result = StoreResult::refused;
        return stored;
    }
    const QString lockPath = path + QStringLiteral(".lock");
    QDir().mkpath(QFileInfo(path).absolutePath());
    FileLock lock(lockPath);
    switch (lock.tryLock(waitMs)) {
    case FileLock::Outcome::held:
        break;
    case FileLock::Outcome::busy:
        stored.result = StoreResult::busy;
        return stored;
    case FileLock::Outcome::denied:
        stored.result = lockDead(lockPath) ? StoreResult::lockDead : StoreResult::busy;
        return stored;
    case FileLock::Outcome::unusable:
        stored.result = StoreResult::lockUnusable;
        return stored;
    case FileLock::Outcome::failed:
        // A folder that cannot be written (read-only, full) may be writable later.
        stored.result = StoreResult::failed;
        return stored;
    }
    reportTakeOver(lock);
    // Another copy of the app may have written since this one read: its values are kept, and
    // only what this copy changed later than the file's own changes goes on top.
    std::optional<Found> found = readNow(path, *target);
    if (!found)
        return stored;
    const Found before = *found;
    Map& values = found->values;
    Times& times = found->times;
    const qint64 now = changes.now;
    QStringList applied;
    const auto apply = [&](const QString& key, const std::optional<QVariant>& mine) {
        const qint64 at = changes.changedAt.value(key);
        if (!wins(key, mine, at, changes.seen.value(key), times.value(key), now)) {
            stored.lost << key;
            return;
        }
        if (mine)
            values.insert(key, *mine);
        else
            values.remove(key);
        times.insert(key, at);
        applied << key;
    };
    for (auto it = changes.set.begin(); it != changes.set.end(); ++it)
        apply(it.key(), it.value());
    for (const QString& key : changes.removed)
        apply(key, std::nullopt);
    for (auto it = times.begin(); it != times.end(); ++it)
        it.value() = writtenTime(it.value(), now);
    if (!fit(before, applied, now, stored, values, times))
        return stored;
    // Nothing to write where the file holds all of it already.
    if (before.whole && values == before.values && times == before.times) {
        stored.result = StoreResult::written;
        stored.values = std::move(values);
        stored.changedAt = std::move(times);
        return stored;
    }
    const QByteArray bytes = encode(values, times);
    // A new file beside the one replaced, renamed over it once whole and on the disk: a reader
    // finds the old preferences or the new ones, never a part, even after a power cut. A file
    // left by a failure is removed with it.
    QTemporaryFile file(*target + tempMark + QStringLiteral("XXXXXX"));
    if (!file.open())
        return stored;
    if (QFileInfo::exists(*target)) {
        DurableFile::keepOwner(file.handle(), *target);
        file.setPermissions(QFile::permissions(*target));
    }
    if (!writeBytes(file, bytes) || !DurableFile::sync(file.handle()))
        return stored;
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(target->toStdU16String()), error);
    if (error)
        return stored;
    file.setAutoRemove(false); // it is the preferences file now
    // The rename itself is kept through a power cut once the folder is on the disk.
    DurableFile::syncFolder(QFileInfo(*target).absolutePath());
    stored.result = StoreResult::written;
    stored.values = std::move(values);
    stored.changedAt = std::move(times);
    return stored;
}

std::optional<Held> heldNow(const QString& path, const QString& key) {
    const std::optional<QString> target = writeTarget(path);
    if (!target)
        return std::nullopt;
    const std::optional<Found> found = readNow(path, *target);
    if (!found || !found->whole)
        return std::nullopt;
    Held held;
    held.changedAt = found->times.value(key);
    if (const auto it = found->values.constFind(key); it != found->values.constEnd())
        held.value = it.value();
    return held;
}

} // namespace PreferencesFile
