#include "store/diskcache.h"

#include "client/fileplace.h"
#include "model/feedbound.h"
#include "model/jsonread.h"
#include "model/logfile.h"
#include "model/wellformedtext.h"
#include "platform/regularfile.h"
#include "store/epochseconds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <map>

namespace DiskCache {

namespace {

using FilePlace::entryAt;
using FilePlace::typeAt;

Q_LOGGING_CATEGORY(lcCache, "quillowmarsten.cache")

const QString mask = QStringLiteral("••");

// Tells what is wrong with the cache file at `path` once per path and run, as the position
// answer is saved every second or two.
void reportOnce(const QString& path, const char* what) {
    static QMutex reportedLock;
    static QSet<QString> reported;
    const QMutexLocker locker(&reportedLock);
    const QString key = path + QLatin1Char('\n') + QLatin1String(what);
    if (reported.contains(key))
        return;
    reported.insert(key);
    qCWarning(lcCache).noquote().nospace()
        << "the cache file " << QFileInfo(path).fileName() << ' ' << what;
}

constexpr const char* noRegularFile = "is no regular file; it is neither read nor replaced";

// Whether a cache file's place holds a regular file (or a link to one), which a save may
// replace. Anything else there is left alone: what someone put in the cache's place is not
// ours to replace, and a link to it is never written through.
bool regularOrAbsent(const QString& path) {
    const auto type = typeAt(path);
    if (type == std::filesystem::file_type::regular ||
        (type == std::filesystem::file_type::not_found &&
         entryAt(path) == std::filesystem::file_type::not_found))
        return true;
    reportOnce(path, type == std::filesystem::file_type::none
                         ? "cannot be looked at; it is neither read nor replaced"
                         : noRegularFile);
    return false;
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
    // The payload goes in as bytes after the rest is written: passed through a JSON object, a
    // large answer's Base64 was widened to UTF-16 and narrowed back, most of a write's cost.
    // Base64 needs no escaping, and an escaped string value never holds the empty slot's text,
    // so the one match is the slot itself.
    const QJsonObject o{
        {QStringLiteral("host"), host},
        {QStringLiteral("savedAt"), epochSeconds(savedAt)},
        {QStringLiteral("fetchedAt"), epochSeconds(fetchedAt)},
        {QStringLiteral("payload"), QString()},
    };
    const QByteArray rest = QJsonDocument(o).toJson(QJsonDocument::Compact);
    static constexpr QByteArrayView slot = R"("payload":"")";
    const qsizetype at = rest.indexOf(slot) + slot.size() - 1;
    Q_ASSERT(at >= slot.size() - 1);
    const QByteArray base64 = payload.toBase64();
    QByteArray bytes;
    bytes.reserve(rest.size() + base64.size());
    bytes.append(QByteArrayView(rest).first(at))
        .append(base64)
        .append(QByteArrayView(rest).sliced(at));
    return bytes;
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
    if (!path || !regularOrAbsent(*path))
        return;
    // The answers are private: the folder is the owner's only, also when an older start made it.
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, ownerOnly | QFileDevice::ExeOwner);
    } else {
        QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
    }
    // A new file beside the held one, renamed over it once complete: a reader finds the old
    // answer or the new one, never a part. Unlike QSaveFile this does not sync the file to the
    // disk: the position answer comes every second or two all day, and a flush of the phone's
    // flash each time buys nothing for a cache. A crash or power loss may lose the last answers
    // or leave a file that does not decode, which a restore skips like a missing one.
    // The temporary name carries a mark of ours, so the start-up clean-up never takes a user's
    // "data.json.backup" for one.
    QTemporaryFile file(*path + QStringLiteral(".quilmar-tmp-XXXXXX"));
    if (!file.open())
        return;
    // Set before anything is written, so the answer is never readable by others.
    file.setPermissions(ownerOnly);
    // A small answer stays in the file's buffer until the flush: only a file whose every byte
    // was written may replace the one held, or a full disk would leave an empty or cut file in
    // its place. A temporary file left over is removed with `file`.
    const QByteArray bytes = envelope.encode();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return;
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path->toStdU16String()), error);
    if (!error)
        file.setAutoRemove(false); // it is the held file now
}

void clear(const QString& folder) {
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

void removeLeftovers(const QString& folder) {
    if (folder.isEmpty())
        return;
    static const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1|%2)(-MGC)?\\.json\\.quilmar-tmp-[A-Za-z0-9]{6}")
            .arg(raw(Kind::data), raw(Kind::position))));
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.json.quilmar-tmp-??????")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && leftover.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

std::optional<Envelope> load(const QString& folder, Kind kind, const QString& inst,
                             const std::optional<QString>& host, const QDateTime& now) {
    if (!host || host->isEmpty())
        return std::nullopt;
    const auto path = fileURL(folder, kind, inst);
    if (!path)
        return std::nullopt;
    // Looked at once open, not before: a FIFO put in the file's place however late neither
    // blocks the open nor is read.
    const RegularFile::Contents contents = RegularFile::read(*path, maxFileBytes);
    if (contents.outcome == RegularFile::Outcome::notRegular)
        reportOnce(*path, noRegularFile);
    else if (contents.outcome == RegularFile::Outcome::tooLarge)
        reportOnce(*path, "is larger than any answer the app saves; it is not read");
    if (contents.outcome != RegularFile::Outcome::read)
        return std::nullopt;
    auto envelope = Envelope::decode(contents.bytes);
    if (!envelope || envelope->host.toLower() != host->toLower() ||
        secondsBetween(envelope->savedAt, now) > maxAgeSeconds ||
        isDatedAhead(envelope->savedAt, now))
        return std::nullopt;
    return envelope;
}

std::optional<QByteArray> sanitize(const QByteArray& bytes) {
    const auto cleaned = scrubbed(bytes);
    if (!cleaned)
        return std::nullopt;
    return QJsonDocument(*cleaned).toJson(QJsonDocument::Compact);
}

std::optional<QJsonObject> scrubbed(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QSet<QString> secrets;
    collectSecrets(doc.object(), QString(), secrets);
    return scrub(doc.object(), SecretSearch(secrets)).toObject();
}

QJsonObject sharedValues(const QJsonObject& answer) {
    QJsonObject out;
    const auto keep = [&]<class T>(std::optional<T> value, QLatin1StringView key) {
        const auto it = answer.constFind(key);
        if (it != answer.constEnd() &&
            JsonRead::field(*it, key, value, nullptr) == JsonRead::Status::Read)
            out.insert(key, *it);
    };
    keep(std::optional<std::vector<LogFile>>(), JsonRead::key("files"));
    keep(std::optional<FeedBound::Bounded>(), JsonRead::key("feed"));
    keep(std::optional<std::map<QString, qint64>>(), JsonRead::key("feedCounts"));
    return out;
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

SecretSearch::SecretSearch(const QSet<QString>& secrets) {
    qsizetype characters = 0;
    for (const QString& secret : secrets)
        characters += secret.size();
    m_nodes.reserve(std::size_t(characters) + 1);
    m_nodes.emplace_back();
    for (const QString& secret : secrets) {
        int node = 0;
        for (qsizetype i = secret.size() - 1; i >= 0; --i) {
            const char16_t c = secret[i].unicode();
            auto& next = m_nodes[std::size_t(node)].next;
            const auto it = std::find_if(next.begin(), next.end(),
                                         [c](const auto& edge) { return edge.first == c; });
            if (it != next.end()) {
                node = it->second;
                continue;
            }
            const int child = int(m_nodes.size());
            next.emplace_back(c, child);
            m_nodes.emplace_back();
            node = child;
        }
        m_nodes[std::size_t(node)].longest = int(secret.size());
    }
    // Fail links breadth first (Aho-Corasick); a node's longest secret is its own or, when it
    // ends none, the one its fail link ends.
    std::vector<int> queue;
    queue.reserve(m_nodes.size());
    for (const auto& [c, child] : m_nodes[0].next)
        queue.push_back(child);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int node = queue[head];
        for (const auto& [c, child] : m_nodes[std::size_t(node)].next) {
            int fail = m_nodes[std::size_t(node)].fail;
            while (fail && step(fail, c) < 0)
                fail = m_nodes[std::size_t(fail)].fail;
            const int target = step(fail, c);
            Node& n = m_nodes[std::size_t(child)];
            n.fail = target >= 0 && target != child ? target : 0;
            if (!n.longest)
                n.longest = m_nodes[std::size_t(n.fail)].longest;
            queue.push_back(child);
        }
    }
}

int SecretSearch::step(int node, char16_t c) const {
    for (const auto& [edge, child] : m_nodes[std::size_t(node)].next) {
        if (edge == c)
            return child;
    }
    return -1;
}

QString SecretSearch::masked(const QString& text) const {
    if (m_nodes[0].next.empty())
        return text;
    const qsizetype n = text.size();
    std::vector<int> startsHere(std::size_t(n), 0);
    bool any = false;
    int node = 0;
    for (qsizetype i = n - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        int next = step(node, c);
        while (next < 0 && node) {
            node = m_nodes[std::size_t(node)].fail;
            next = step(node, c);
        }
        node = next < 0 ? 0 : next;
        startsHere[std::size_t(i)] = m_nodes[std::size_t(node)].longest;
        any = any || startsHere[std::size_t(i)];
    }
    if (!any)
        return text;
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        const int length = startsHere[std::size_t(i)];
        if (length) {
            out += mask;
            out += QStringView(text).sliced(i + length - 4, 4);
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QJsonValue scrub(const QJsonValue& value, const SecretSearch& secrets) {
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

QString redact(const QString& text, const SecretSearch& secrets) {
    // A lone surrogate would make the patterns below skip the whole text.
    QString out = secrets.masked(wellFormedText(text));
    // Cache writes run on the writer thread; each thread keeps its own compiled patterns.
    thread_local const QRegularExpression acct(QStringLiteral(R"((acct=)\d{1,}(\d{4})\b)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    thread_local const QRegularExpression windowsPath(
        QStringLiteral(R"([A-Za-z]:\\[^\s"',;)]*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Most strings hold neither pattern's fixed part: they skip the matching.
    if (out.contains(QLatin1String("acct=")))
        out.replace(acct, QStringLiteral("\\1") + mask + QStringLiteral("\\2"));
    if (out.contains(QLatin1String(":\\")))
        out.replace(windowsPath, QStringLiteral("…"));
    return out;
}

} // namespace DiskCache
