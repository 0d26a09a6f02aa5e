#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

enum class HapticEvent { fill, redAlarm };

// What the haptic watcher saw at its last evaluation: the position count and the
// identities (Alarm::id) of the unread red alarms.
struct HapticTracker {
    std::optional<qint64> cPos;
    std::optional<QSet<QString>> red; // none before the first evaluation

    // The events since the last evaluation: `fill` when the known count changed, `redAlarm`
    // when a red alarm appeared that was not there before (never at the first evaluation).
    QList<HapticEvent> events(std::optional<qint64> count, const QSet<QString>& redIDs);

    bool operator==(const HapticTracker&) const = default;
};
