#include "client/preferencesfile.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringList>

#include <cmath>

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
    if (QFileInfo::exists(preferences.fileName())) {
        if (!readable(preferences))
            lockAfterLoss(preferences);
        return;
    }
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

bool save(QSettings& preferences) {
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
    // Qt never hands an empty file to the reader; we never write one (no keys is "{}").
    if (preferences.format() != format())
        return true;
    const QFileInfo file(preferences.fileName());
    return !file.exists() || file.size() > 0;
}

} // namespace PreferencesFile
