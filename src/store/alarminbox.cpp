/*
 * Keeps the time each alarm was first read and derives from it whether the alarm is unread, read
 * with a countdown, or hidden. Loading decodes the stored JSON and prunes it, marking adds times
 * and trims the map to its limit, and saving is a separate step for the caller. Alarms are looked
 * up by the identity hashed from their content, so ids passed for marking must be made the same
 * way.
 */
#include "store/alarminbox.h"

#include "model/alarm.h"
#include "store/alarmidentity.h"
#include "store/epochseconds.h"
#include "store/keyvaluestore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

bool isWholeNumber(const QJsonValue& v) {
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && std::trunc(d) == d;
}

} // namespace

// The status is worked out from the mark's age on each call: 120 s after reading, 180 s are left,
// and from 300 s on the alarm is hidden. A mark dated ahead counts as no mark.
AlarmReadStatus AlarmInbox::status(const QString& id, const QDateTime& now) const {
    const auto it = readAt.constFind(id);
    if (it == readAt.constEnd() || isDatedAhead(*it, now))
        return AlarmReadStatus::unread();
    const double age = secondsBetween(*it, now);
    if (age >= visibleSeconds)
        return AlarmReadStatus::hidden();
    return AlarmReadStatus::readVisible(std::max(visibleSeconds - age, 0.0));
}

bool AlarmInbox::isVisible(const Alarm& alarm, const QDateTime& now) const {
    return status(alarmID(alarm.ms, alarm.level, alarm.text), now).kind !=
           AlarmReadStatus::Case::hidden;
}

bool AlarmInbox::isUnread(const Alarm& alarm, const QDateTime& now) const {
    return status(alarmID(alarm.ms, alarm.level, alarm.text), now).kind ==
           AlarmReadStatus::Case::unread;
}

void AlarmInbox::markRead(const QStringList& ids, const QDateTime& now) {
    QSet<QString> fresh;
    for (const QString& id : ids) {
        // Capping the new marks at the limit lets keepNewest spare them all and still get down to
        // it by dropping older ones.
        if (fresh.size() == maxMarks)
            break;
        if (!readAt.contains(id)) {
            readAt.insert(id, now);
            fresh.insert(id);
        }
    }
    keepNewest(fresh);
}

void AlarmInbox::prune(const QDateTime& now) {
    readAt.removeIf([&](const auto& entry) {
        return secondsBetween(entry.value(), now) >= keepSeconds ||
               isDatedAhead(entry.value(), now);
    });
    keepNewest();
}

void AlarmInbox::keepNewest(const QSet<QString>& fresh) {
    if (readAt.size() <= maxMarks)
        return;
    std::vector<std::pair<QDateTime, QString>> older;
    older.reserve(readAt.size());
    for (auto it = readAt.constBegin(); it != readAt.constEnd(); ++it) {
        if (!fresh.contains(it.key()))
            older.emplace_back(it.value(), it.key());
    }
    // Pairs sort by time, then identity, so ties fall in a fixed order. With 4990 old and 30 new
    // marks the excess is 20, and the 20 oldest go.
    std::sort(older.begin(), older.end());
    const qsizetype excess = readAt.size() - maxMarks;
    for (qsizetype i = 0; i < excess && i < qsizetype(older.size()); ++i)
        readAt.remove(older[std::size_t(i)].second);
}

QByteArray AlarmInbox::encode() const {
    QJsonObject reads;
    for (auto it = readAt.constBegin(); it != readAt.constEnd(); ++it)
        reads.insert(it.key(), epochSeconds(it.value()));
    const QJsonObject payload{{QStringLiteral("v"), 1}, {QStringLiteral("reads"), reads}};
    return QJsonDocument(payload).toJson(QJsonDocument::Compact);
}

QMap<QString, QDateTime> AlarmInbox::decode(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonObject root = doc.object();
    const QJsonValue reads = root.value(QStringLiteral("reads"));
    if (!isWholeNumber(root.value(QStringLiteral("v"))) || !reads.isObject())
        return {};
    QMap<QString, QDateTime> out;
    const QJsonObject readsObject = reads.toObject();
    for (auto it = readsObject.constBegin(); it != readsObject.constEnd(); ++it) {
        // One mistyped time rejects the whole map, not just its own entry.
        if (!it.value().isDouble())
            return {};
        out.insert(it.key(), dateFromEpochSeconds(it.value().toDouble()));
    }
    return out;
}

// Pruning changes only the returned inbox; the stored data stay as they were until save.
AlarmInbox AlarmInbox::load(const KeyValueStore& defaults, const QDateTime& now) {
    AlarmInbox inbox;
    if (const auto data = defaults.value(defaultsKey))
        inbox.readAt = decode(*data);
    inbox.prune(now);
    return inbox;
}

void AlarmInbox::save(KeyValueStore& defaults) const {
    defaults.setValue(defaultsKey, encode());
}

QString hideCountdownText(double remaining) {
    // Adding 59 before the floor rounds whole seconds up: 61 s gives 120 / 60 = 2, 60 s gives 1,
    // and 0 s gives 0, which is raised to 1 below.
    const double minutes = std::floor((std::max(remaining, 0.0) + 59.0) / 60.0);
    // Saturate instead of converting an out-of-range (or NaN) double, which would be UB.
    constexpr double top = 9.2e18;
    // NaN is tested first because it fails both comparisons and would otherwise reach the cast.
    const qint64 n = std::isnan(minutes) || minutes < 1 ? 1
                     : minutes >= top                   ? std::numeric_limits<qint64>::max()
                                                        : static_cast<qint64>(minutes);
    return QStringLiteral("скроется через ") + QString::number(n) + QStringLiteral(" мин");
}
