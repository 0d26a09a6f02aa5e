#pragma once

#include "client/preferencekeys.h"

#include "store/alarmreadstatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class KeyValueStore;
struct Alarm;

// The user's read marks per alarm identity. A read alarm stays visible for 300 s with a
// countdown, then hides; marks older than 48 h, or dated more than a day ahead of the clock
// (they would never hide nor expire), are pruned on load and on every mark, and only the
// newest `maxMarks` are kept.
struct AlarmInbox {
    static inline const QString& defaultsKey = PreferenceKeys::alarmReads;
    static constexpr double visibleSeconds = 300;
    static constexpr double keepSeconds = 172800;
    // The marks live in the preferences file, about 45 bytes each there, and a file over 1 MiB
    // reads as damaged. The dashboard's list of alarms has no count of its own, only the
    // answer's 8 MiB, room for far more alarms than any bound could mark, so the bound is set by
    // the file: 5000 marks take about a quarter of it, leaving the rest to the other settings,
    // and still cover a «read all» of thousands of alarms. Past it, the alarms whose marks were
    // dropped show as unread again.
    static constexpr qsizetype maxMarks = 5000;

    QMap<QString, QDateTime> readAt; // identity -> first read time

    AlarmReadStatus status(const QString& id, const QDateTime& now) const;
    bool isVisible(const Alarm& alarm, const QDateTime& now) const;
    bool isUnread(const Alarm& alarm, const QDateTime& now) const;

    // A mark already present keeps its first read time, so marking again never restarts
    // an alarm's five minutes. Over `maxMarks` the oldest marks go first, then the last of the
    // new ones.
    void markRead(const QStringList& ids, const QDateTime& now);
    void prune(const QDateTime& now);

    // {"v": 1, "reads": {identity: seconds since 1970}}.
    QByteArray encode() const;
    // The marks of persisted data; empty when the data are missing, malformed or mistyped.
    static QMap<QString, QDateTime> decode(const QByteArray& data);

    static AlarmInbox load(const KeyValueStore& defaults, const QDateTime& now);
    void save(KeyValueStore& defaults) const;

    bool operator==(const AlarmInbox&) const = default;

private:
    // Drops the oldest marks beyond `maxMarks`, none of `fresh`.
    void keepNewest(const QSet<QString>& fresh = {});
};

// "скроется через N мин" under a read alarm, N = whole minutes left rounded up, at least 1.
QString hideCountdownText(double remaining);
