#include "store/diskcache.h"

#include "store/epochseconds.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace DiskCache {

namespace {

const QString mask = QStringLiteral("••");

QString masked(const QString& secret) {
    return mask + secret.right(4);
}

bool isAccountNumber(const QString& s) {
    return s.size() > 4 && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isNumber(); });
}

bool isAccountKey(const QString& key, const QString& parentKey) {
    return key == QLatin1String("account") || key == QLatin1String("acct") ||
           key == QLatin1String("accountId") ||
           (key == QLatin1String("id") && parentKey == QLatin1String("account"));
}

} // namespace

QString raw(Kind kind) {
    return kind == Kind::data ? QStringLiteral("data") : QStringLiteral("position");
}

QByteArray Envelope::encode() const {
    const QJsonObject o{
        {QStringLiteral("host"), host},
        {QStringLiteral("savedAt"), epochSeconds(savedAt)},
        {QStringLiteral("fetchedAt"), epochSeconds(fetchedAt)},
        {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Envelope> Envelope::decode(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue host = o.value(QStringLiteral("host"));
    const QJsonValue savedAt = o.value(QStringLiteral("savedAt"));
    const QJsonValue fetchedAt = o.value(QStringLiteral("fetchedAt"));
    const QJsonValue payload = o.value(QStringLiteral("payload"));
    if (!host.isString() || !savedAt.isDouble() || !fetchedAt.isDouble() || !payload.isString())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(payload.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return Envelope{host.toString(), dateFromEpochSeconds(savedAt.toDouble()),
                    dateFromEpochSeconds(fetchedAt.toDouble()), *decoded};
}

std::optional<QString> folder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return std::nullopt;
    return base + QStringLiteral("/quilmar-cache");
}

std::optional<QString> fileURL(const QString& folder, Kind kind, const QString& inst) {
    const QString code = inst.toUpper();
    QString name = raw(kind);
    if (code == QLatin1String("MGC"))
        name += QStringLiteral("-MGC");
    else if (code != QLatin1String("GC"))
        return std::nullopt;
    if (folder.isEmpty())
        return std::nullopt;
    return QDir(folder).filePath(name + QStringLiteral(".json"));
}

void save(const QString& folder, const Envelope& envelope, Kind kind, const QString& inst) {
    const auto path = fileURL(folder, kind, inst);
    if (!path)
        return;
    QDir().mkpath(folder);
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Set on the temporary file before the rename, so the answer is never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(envelope.encode()) < 0) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

void clear(const QString& folder) {
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

std::optional<Envelope> load(const QString& folder, Kind kind, const QString& inst,
                             const std::optional<QString>& host, const QDateTime& now) {
    if (!host || host->isEmpty())
        return std::nullopt;
    const auto path = fileURL(folder, kind, inst);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto envelope = Envelope::decode(file.readAll());
    if (!envelope || envelope->host.toLower() != host->toLower() ||
        secondsBetween(envelope->savedAt, now) > maxAgeSeconds)
        return std::nullopt;
    return envelope;
}

std::optional<QByteArray> sanitize(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QSet<QString> secrets;
    collectSecrets(doc.object(), QString(), secrets);
    const QJsonValue cleaned = scrub(doc.object(), secrets);
    return QJsonDocument(cleaned.toObject()).toJson(QJsonDocument::Compact);
}

void collectSecrets(const QJsonValue& value, const QString& parentKey, QSet<QString>& secrets) {
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const QJsonValue child = it.value();
            if (isAccountKey(it.key(), parentKey) && child.isString() &&
                isAccountNumber(child.toString()))
                secrets.insert(child.toString());
            collectSecrets(child, it.key(), secrets);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectSecrets(element, parentKey, secrets);
    }
}

QJsonValue scrub(const QJsonValue& value, const QSet<QString>& secrets) {
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        QJsonObject out;
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (it.key() != QLatin1String("logDir"))
                out.insert(it.key(), scrub(it.value(), secrets));
        }
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& element : value.toArray())
            out.append(scrub(element, secrets));
        return out;
    }
    if (value.isString())
        return redact(value.toString(), secrets);
    return value;
}

QString redact(const QString& text, const QSet<QString>& secrets) {
    QString out = text;
    // Longest first, so a secret that holds a shorter one is masked whole.
    QList<QString> ordered(secrets.cbegin(), secrets.cend());
    std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    for (const QString& secret : ordered) {
        if (out.contains(secret))
            out.replace(secret, masked(secret));
    }
    // Cache writes run on the writer thread; each thread keeps its own compiled patterns.
    thread_local const QRegularExpression acct(QStringLiteral(R"((acct=)\d{1,}(\d{4})\b)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    thread_local const QRegularExpression windowsPath(
        QStringLiteral(R"([A-Za-z]:\\[^\s"',;)]*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    out.replace(acct, QStringLiteral("\\1") + mask + QStringLiteral("\\2"));
    out.replace(windowsPath, QStringLiteral("…"));
    return out;
}

} // namespace DiskCache
