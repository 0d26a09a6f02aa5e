#pragma once

#include "store/alarmreadstatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

class KeyValueStore;
struct Alarm;

// The user's read marks per alarm identity. A read alarm stays visible for 300 s with a
// countdown, then hides; marks older than 48 h, or dated more than a day ahead of the clock
// (they would never hide nor expire), are pruned on load and on every mark.
struct AlarmInbox {
    static inline const QString defaultsKey = QStringLiteral("quilmar.alarmReads.v1");
    static constexpr double visibleSeconds = 300;
    static constexpr double keepSeconds = 172800;

    QMap<QString, QDateTime> readAt; // identity -> first read time

    AlarmReadStatus status(const QString& id, const QDateTime& now) const;
    bool isVisible(const Alarm& alarm, const QDateTime& now) const;
    bool isUnread(const Alarm& alarm, const QDateTime& now) const;

    // A mark already present keeps its first read time, so marking again never restarts
    // an alarm's five minutes.
    void markRead(const QStringList& ids, const QDateTime& now);
    void prune(const QDateTime& now);

    // {"v": 1, "reads": {identity: seconds since 1970}}.
    QByteArray encode() const;
    // The marks of persisted data; empty when the data are missing, malformed or mistyped.
    static QMap<QString, QDateTime> decode(const QByteArray& data);

    static AlarmInbox load(const KeyValueStore& defaults, const QDateTime& now);
    void save(KeyValueStore& defaults) const;

    bool operator==(const AlarmInbox&) const = default;
};

// "скроется через N мин" under a read alarm, N = whole minutes left rounded up, at least 1.
QString hideCountdownText(double remaining);
