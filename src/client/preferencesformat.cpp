#include "client/preferencesformat.h"

#include <QBuffer>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace PreferencesFile {

namespace {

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

// The bytes one member `key` of an object takes in one line, with its comma.
qsizetype memberBytes(const QString& key, const QJsonValue& value) {
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Compact);
    // Less the braces; each byte-order mark is written as an escape, three bytes longer.
    return bytes.size() - 1 + 3 * bytes.count("\xEF\xBB\xBF");
}

} // namespace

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

bool writeBytes(QIODevice& device, const QByteArray& bytes) {
    if (device.write(bytes) != bytes.size())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush();
    return true;
}

QByteArray encode(const Map& map, const Times& times) {
    QByteArray bytes = encodeAs(map, times, QJsonDocument::Indented);
    if (bytes.size() > maxFileBytes)
        bytes = encodeAs(map, times, QJsonDocument::Compact);
    return bytes;
}

qsizetype compactSize(const Map& map, const Times& times) {
    return encodeAs(map, times, QJsonDocument::Compact).size();
}

qsizetype bytesOf(const Map& map, const Times& times, const QString& key) {
    qsizetype bytes = 0;
    if (const auto it = map.constFind(key); it != map.cend())
        bytes += memberBytes(key, toJson(it.value()));
    if (const auto it = times.constFind(key); it != times.cend())
        bytes += memberBytes(key, QJsonValue(it.value()));
    return bytes;
}

qsizetype compactSizeOf(qsizetype valueBytes, qsizetype timeBytes, bool anyTime) {
    // The times' object is one member more, its own members inside its braces less their last
    // comma; the braces around all take the place of the last comma but one byte.
    const qsizetype timesMember =
        anyTime ? memberBytes(changedAtKey, QJsonObject()) - 1 + timeBytes : 0;
    return std::max<qsizetype>(2, 1 + valueBytes + timesMember);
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

void forceLockOn(Map& map) {
    map.insert(appLockKey, true);
}

qsizetype keptOf(const Map& map) {
    return map.size() - map.contains(appLockKey);
}

bool decode(const QByteArray& bytes, Map& map, Times& times) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (read(buffer, map, &times)) {
        // Written back, it would be over the bound: no write of this copy's could ever land on
        // it, so it is mended as damage, its values kept.
        if (compactSize(map, times) <= maxFileBytes)
            return true;
    } else {
        map = salvage(bytes, &times);
    }
    forceLockOn(map);
    return false;
}

} // namespace PreferencesFile
