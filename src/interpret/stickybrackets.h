#pragma once

// The open trade's last confirmed stop and target across polls of the day data and the
// position snapshot, either of which may omit them or report them late, with the widest
// ("origin") brackets seen for the trade and a parked copy for a trade that shows up again.

#include "model/dashboarddata.h"
#include "model/positionsnapshot.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct StickyBrackets {
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<double> originSl; // the bot's initial stop, else the stop farthest from entry
    std::optional<double> originTp; // the target farthest from the entry
    std::optional<QDateTime> slAt;  // server time of the poll that supplied `sl`
    std::optional<QDateTime> tpAt;
    std::optional<QString> key;      // "tk|<open time>" or "en|<DIR>|<entry, one decimal>"
    std::optional<QString> slSource; // "data" or "position"
    std::optional<QString> tpSource;
    bool beSeen = false;
    std::optional<QString> storedDir;
    std::optional<double> storedEntry;
    std::optional<QString> storedOpenTk;
    std::vector<StickyBrackets> parked; // at most one copy, itself without a parked copy
    std::optional<QDateTime> parkedAt;  // present exactly when `parked` holds a copy

    bool operator==(const StickyBrackets&) const = default;

    // One poll of either feed; `feed` is "data" or "position".
    void update(std::optional<double> pollSl, std::optional<double> pollTp,
                std::optional<double> entry, const std::optional<QString>& dir,
                const std::optional<QString>& openTk, const std::optional<QDateTime>& at,
                const QString& feed, std::optional<bool> beOn, std::optional<bool> be,
                std::optional<double> slInit, const QDateTime& now);

    // The trade is over: keep a copy for 120 s in case the same trade is reported again.
    void park(const QDateTime& now);

    // Whether the trade is over and the brackets should be parked.
    static bool isFlat(const std::optional<DashboardData>& data,
                       const std::optional<PositionSnapshot>& snapshot);

    void restoreParked(const std::optional<QString>& dir, std::optional<double> entry,
                       const std::optional<QString>& openTk, const QDateTime& now);
    void bind(const std::optional<QString>& dir, std::optional<double> entry,
              const std::optional<QString>& openTk);

    // The origin stop (target) among the candidates: only usable prices count; the first one
    // without an entry; the farthest from the entry without a reference on the other side
    // (or one equal to the entry); else the lowest (highest) stop of a long trade and the
    // highest (lowest) of a short one.
    static std::optional<double>
    pickOriginStop(const std::vector<std::optional<double>>& candidates,
                   std::optional<double> entry, std::optional<double> reference);
    static std::optional<double>
    pickOriginTarget(const std::vector<std::optional<double>>& candidates,
                     std::optional<double> entry, std::optional<double> reference);
};
