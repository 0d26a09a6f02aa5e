#include "client/preferencesfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <filesystem>

namespace PreferencesFile {

namespace {

Q_LOGGING_CATEGORY(lcPreferences, "quillowmarsten.preferences")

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

// Preferences that could not be read may have held the app lock switched on: it stays on
// (the owner unlocks once and may switch it off), never silently off.
void lockAfterLoss(QSettings& preferences) {
    qCWarning(lcPreferences) << "the preferences could not be read; the app lock stays on";
    preferences.setValue(appLockKey, true);
    save(preferences);
}

// What lies at `path`, links followed: not_found only where nothing is; a path that cannot be
// looked at (a folder that cannot be entered, a loop of links) gives none.
std::filesystem::file_type typeAt(const QString& path) {
    std::error_code error;
    return std::filesystem::status(std::filesystem::path(path.toStdU16String()), error).type();
}

// One member of the top-level object, read alone.
void keepMember(const QByteArray& member, QSettings::SettingsMap& map) {
    const QJsonObject object = QJsonDocument::fromJson('{' + member + '}').object();
    if (object.size() != 1)
        return;
    const auto it = object.constBegin();
    if (const std::optional<QVariant> value = fromJson(it.value()))
        map.insert(it.key(), *value);
}

// A lock file whose writer died is removed; Qt's own wait would sleep until the file is 30 s
// old. The removal takes the file's native lock first, so a lock a running process holds
// stays.
void takeOverStaleLock(const QString& lockPath) {
    if (typeAt(lockPath) == std::filesystem::file_type::not_found)
        return;
    QLockFile stale(lockPath);
    if (stale.removeStaleLockFile())
        qCInfo(lcPreferences) << "took over a lock file left behind by a crash";
}

// The damaged bytes beside the file, for the owner's eyes only; the newest damage replaces an
// older copy. A link in the copy's place is replaced, never followed.
void keepCopy(const QString& path, const QByteArray& bytes) {
    const QString copyPath = path + QStringLiteral(".damaged");
    QFile::remove(copyPath);
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        copy.write(bytes) != bytes.size() || !copy.flush())
        qCWarning(lcPreferences) << "no copy of the damaged preferences could be kept";
}

// Damaged preferences: every value that reads is kept, the rest falls back to its default,
// and the lock is on whatever the file said.
void mend(QSettings& preferences) {
    const QString path = preferences.fileName();
    QFile file(path);
    if (typeAt(path) != std::filesystem::file_type::regular || !file.open(QIODevice::ReadOnly)) {
        // Left in place: nothing of it can be kept, and the lock holds while it is there.
        qCWarning(lcPreferences)
            << "the preferences file exists but cannot be read; the app lock stays on";
        preferences.setValue(appLockKey, true);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QSettings::SettingsMap kept = salvage(bytes);
    if (!bytes.isEmpty())
        keepCopy(path, bytes);
    qCWarning(lcPreferences).nospace()
        << "the preferences file was damaged; values kept: " << kept.size()
        << ", the rest are defaults; the app lock stays on";
    for (auto it = kept.begin(); it != kept.end(); ++it)
        preferences.setValue(it.key(), it.value());
    preferences.setValue(appLockKey, true);
    save(preferences);
}

} // namespace

bool read(QIODevice& device, QSettings::SettingsMap& map) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(device.readAll(), &error);
    // Nothing we write is empty or anything but one object: an empty file is a cut write.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const std::optional<QVariant> value = fromJson(it.value()))
            map.insert(it.key(), *value);
        else
            return false;
    }
    return true;
}

bool write(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // Qt's reader drops a byte-order mark that starts a text, so a key or value beginning
    // with U+FEFF would come back without it: written as an escape, it reads back whole. Our
    // own text around the values is ASCII, so every such mark lies inside a string.
    bytes.replace("\xEF\xBB\xBF", "\\ufeff");
    if (device.write(bytes) != bytes.size())
        return false;
    // A small file stays in the device's buffer until it is flushed, and Qt commits the file
    // even when that last write fails: only a flushed file may replace the one held.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush();
    return true;
}

QSettings::Format format() {
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("json"), &read, &write);
    return registered;
}

void install() {
    QSettings::setDefaultFormat(format());
    // The first QSettings of the process reads the file; later ones share what it read.
    QSettings preferences;
    removeLeftovers(preferences.fileName());
    if (!readable(preferences)) {
        mend(preferences);
        return;
    }
    if (typeAt(preferences.fileName()) != std::filesystem::file_type::not_found)
        return;
    // Qt's native format here: INI text in "<application>.conf".
    const QSettings older(QSettings::NativeFormat, QSettings::UserScope,
                          QCoreApplication::organizationName(),
                          QCoreApplication::applicationName());
    const QFileInfo olderFile(older.fileName());
    if (!olderFile.exists())
        return;
    // Qt's INI writer left an empty file where a full disk cut the write.
    if (olderFile.size() == 0 || older.status() != QSettings::NoError) {
        lockAfterLoss(preferences);
        return;
    }
    for (const QString& key : older.allKeys())
        preferences.setValue(key, older.value(key));
    save(preferences);
}

QSettings::SettingsMap salvage(const QByteArray& bytes) {
    QSettings::SettingsMap map;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError) {
        const QJsonObject object = doc.object(); // empty for any other document
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (const std::optional<QVariant> value = fromJson(it.value()))
                map.insert(it.key(), *value);
        }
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
            keepMember(bytes.sliced(start, i - start), map);
            return map;
        } else if (c == ',' && depth == 0) {
            keepMember(bytes.sliced(start, i - start), map);
            start = i + 1;
        }
    }
    return map;
}

void removeLeftovers(const QString& path) {
    const QString lockPath = path + QStringLiteral(".lock");
    takeOverStaleLock(lockPath + QStringLiteral(".rmlock")); // Qt's lock for removing a lock
    takeOverStaleLock(lockPath);
    // Holding the lock, no other process is writing the file: every temporary copy is a crash's.
    QLockFile lock(lockPath);
    if (!lock.tryLock(0))
        return;
    const QFileInfo file(path);
    const QRegularExpression copyName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QFileInfoList entries = file.dir().entryInfoList(
        {file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !copyName.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.filePath()))
            qCInfo(lcPreferences) << "removed a temporary file left behind by a crash";
    }
}

bool save(QSettings& preferences) {
    takeOverStaleLock(preferences.fileName() + QStringLiteral(".lock"));
    preferences.sync();
    if (preferences.status() == QSettings::AccessError) {
        qCWarning(lcPreferences) << "the preferences could not be written; the file keeps the "
                                    "values saved before";
        return false;
    }
    return true;
}

bool readable(QSettings& preferences) {
    if (preferences.status() == QSettings::FormatError)
        return false;
    if (preferences.format() != format())
        return true;
    const QString path = preferences.fileName();
    switch (typeAt(path)) {
    case std::filesystem::file_type::not_found:
        return true; // none yet
    case std::filesystem::file_type::regular: {
        // Qt reads a file it cannot open as no preferences, and never hands an empty file to the
        // reader; we never write one (no keys is "{}").
        QFile file(path);
        return QFileInfo(path).size() > 0 && file.open(QIODevice::ReadOnly);
    }
    default:
        return false; // a folder in its place, or a path that cannot be looked at
    }
}

} // namespace PreferencesFile
