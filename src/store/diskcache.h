#pragma once

#include "client/qthttptransport.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The on-device copy of the last day-data and position answers, one JSON envelope file per
// payload kind and instrument, scrubbed of account numbers, Windows paths and the log folder.
namespace DiskCache {

enum class Kind { data, position };

QString raw(Kind kind);

inline constexpr double maxAgeSeconds = 604800; // seven days

// The largest cache file read. The largest answer the client takes grows by a third in Base64
// and a little where account numbers are masked; a larger file is none the app wrote, and
// reading it whole could take all the memory at the start.
inline constexpr qint64 maxFileBytes = 4 * QtHttpTransport::maxAnswerBytes;

// One cache file: {"host", "savedAt", "fetchedAt" (seconds since 1970), "payload" (Base64)}.
struct Envelope {
    QString host;
    QDateTime savedAt;
    QDateTime fetchedAt;
    QByteArray payload;

    QByteArray encode() const;
    // None unless all four keys are present with their types and the payload is valid Base64.
    static std::optional<Envelope> decode(const QByteArray& bytes);

    bool operator==(const Envelope&) const = default;
};

// The production cache folder: the user's cache location + "quilmar-cache"; none when the
// platform gives no cache location.
std::optional<QString> folder();

// "data.json", "position.json", "data-MGC.json", "position-MGC.json" in `folder`. Only the two
// instrument codes name files, so nothing from outside can steer the path.
std::optional<QString> fileURL(const QString& folder, Kind kind, const QString& inst);

// Writes one file atomically, readable and writable by the owner only, in a folder only the
// owner can enter; failures are ignored, and leave the file held before whole. The file is not
// synced to the disk (a cache may lose its last writes, never its consistency). Only a regular
// file (or a link to one) is replaced: a FIFO, device, socket, folder or a link to one, or a
// link that leads nowhere, is left as it is and never written through (logged once per run).
void save(const QString& folder, const Envelope& envelope, Kind kind, const QString& inst);

// Removes the whole cache folder; failures are ignored.
void clear(const QString& folder);

// Removes the temporary files a save cut short by a crash left in `folder` (a cache file's
// name + ".quilmar-tmp-" + six letters or digits); nothing else, and no link, is touched.
void removeLeftovers(const QString& folder);

// The envelope of (kind, inst) when it belongs to `host` (compared ignoring case) and was saved
// at most seven days before `now` and at most a day after it; none for a missing, unreadable or
// foreign file. Only a regular file (or a link to one) is read, opened without blocking:
// anything else in its place, and a file over `maxFileBytes` (never read), reads as no saved
// data, logged once per path and run.
std::optional<Envelope> load(const QString& folder, Kind kind, const QString& inst,
                             const std::optional<QString>& host, const QDateTime& now);

// The answer scrubbed and re-serialised as compact JSON; none unless it is a JSON object.
std::optional<QByteArray> sanitize(const QByteArray& bytes);
// The answer scrubbed; none unless it is a JSON object.
std::optional<QJsonObject> scrubbed(const QByteArray& bytes);

// Of the day data's "files", "feed" and "feedCounts", those the answer gives a value by the wire
// model's reading (absent, null or rejected gives none). An answer without them leaves the store
// showing the previous answer's, so its cache file keeps them too.
QJsonObject sharedValues(const QJsonObject& answer);

// Numeric strings of more than four characters under an account key (or "id" inside an
// "account" object), at any depth.
void collectSecrets(const QJsonValue& value, const QString& parentKey, QSet<QString>& secrets);

// The account numbers of one answer, prepared once so that each string of the answer is
// searched for all of them in one pass, however many there are.
class SecretSearch {
public:
    explicit SecretSearch(const QSet<QString>& secrets);
    // Every occurrence masked as "••" and the secret's last four characters, left to right;
    // where secrets start at the same place the longest is masked whole.
    QString masked(const QString& text) const;

private:
    struct Node {
        std::vector<std::pair<char16_t, int>> next;
        int fail = 0;
        int longest = 0; // the longest secret ending here, through the fail links
    };
    int step(int node, char16_t c) const;
    // A trie of the secrets read backwards: scanning a text from its end finds, at each place,
    // the longest secret that starts there.
    std::vector<Node> m_nodes;
};

// Drops "logDir" at every depth and redacts every string.
QJsonValue scrub(const QJsonValue& value, const SecretSearch& secrets);
QString redact(const QString& text, const SecretSearch& secrets);

} // namespace DiskCache
