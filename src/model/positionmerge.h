#pragma once

#include "model/dashboarddata.h"
#include "model/positionsnapshot.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The position snapshot and the day data describe the same position; these pure functions
// decide, group by group, which of the two is fresher, merge the snapshot in, and tell
// whether the position is open, flat or unknown. A day data or snapshot that is not there
// is passed as nullptr (the day data is large, so it is never copied just to ask).
//
// Tie-break everywhere: the snapshot wins when its moment is newer or the same; a snapshot
// group without a moment never wins; a day-data group without one loses to any that has.

// The day data's heartbeat: nowUtc less lastHbAgeSec seconds.
std::optional<QDateTime> heartbeatDate(const DashboardData& data);
// The snapshot's heartbeat: lastHbUtc, else nowUtc less lastHbAgeSec seconds.
std::optional<QDateTime> heartbeatDate(const PositionSnapshot& snapshot);

// True when a exists and b is missing or not later than a.
bool isNewerOrSame(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);

// The day data with the snapshot's newer groups merged in: the heartbeat group into the
// live block, the open trade and lastHbAgeSec; the portfolio and position groups into the
// account block, each by its own time.
DashboardData applyingPosition(DashboardData data, const PositionSnapshot* snapshot);

// true: flat, false: open, no value: unknown; from whichever source has the newer-or-same
// heartbeat.
std::optional<bool> positionFlatState(const DashboardData* data, const PositionSnapshot* snapshot);

// The position in contracts from the fresher source.
std::optional<qint64> positionCount(const DashboardData* data, const PositionSnapshot* snapshot);

// The count the store watches: 0 whenever the position is flat or looks flat.
std::optional<qint64> watchedPositionCount(const DashboardData* data,
                                           const PositionSnapshot* snapshot);

// The position is open but its details (fill, opening time) are missing.
bool positionIsBare(const DashboardData* data, const PositionSnapshot* snapshot);

// A bare open position that is in fact over: the account holds no volume, the bot said
// "position is flat" within 900 s, or a trade of the day closed at the same entry.
bool positionLooksFlat(const DashboardData* data, const PositionSnapshot* snapshot);

// The bot has said "position is flat" recently: in an alarm at most 900 s old on the
// server's clock (or undated), or in a feed line that is not history.
bool flatInferred(const DashboardData& data);

// reference − the server time text, in seconds: how far the device clock runs ahead of the
// server's when the reference is the moment the server's answer arrived.
std::optional<double> secondsFromStamp(const std::optional<QString>& stamp,
                                       const std::optional<QDateTime>& reference);

// The age of t on the server's clock, never negative: the device's now corrected by the
// offset between serverNow and receivedAt when both are known.
std::optional<double> serverAgeSeconds(const std::optional<QDateTime>& t,
                                       const std::optional<QString>& serverNow,
                                       const std::optional<QDateTime>& receivedAt,
                                       const QDateTime& now);
