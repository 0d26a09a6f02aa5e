#pragma once

// The bot's stop moves as its journal feed reports them, and the trailing state of the open
// position merged from the position snapshot, the live block and the feed.

#include "model/feeditem.h"
#include "model/liveinfo.h"
#include "model/positionsnapshot.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Trail {

struct State {
    bool on = false;
    bool active = false;
    qint64 moves = 0;
    std::optional<double> arm; // price at which trailing arms
    QString source;            // "field", "feed" or "none": what decided `on`
    double activatePts = 10;   // always positive and finite
    bool operator==(const State&) const = default;
};

// Feed lines in the journal's order: by index when both lines have one and they differ,
// else by their Tashkent stamp text; ties keep their order.
std::vector<FeedItem> journalOrder(const std::vector<FeedItem>& feed);

bool isBreakEvenMove(const std::optional<QString>& kind, const QString& msg,
                     std::optional<double> slOld, std::optional<double> slNew);
bool isStopMove(const std::optional<QString>& kind, const QString& msg, std::optional<double> slOld,
                std::optional<double> slNew);

// Old and new stop price of a move, from the line's numbers or its message.
std::optional<std::pair<double, double>> parseMove(const QString& msg, std::optional<double> slOld,
                                                   std::optional<double> slNew);

// "трейл: стоп 2 345.5 → 2 347.0" or "б/у: стоп …" for a stop move; otherwise the message.
QString historyLine(const std::optional<QString>& kind, const QString& msg,
                    std::optional<double> slOld, std::optional<double> slNew);

// Trailing moves since the last closed trade.
qint64 moveCount(const std::optional<std::vector<FeedItem>>& feed);

// The latest trailing setting among the feed's settings lines; none when it cannot be read.
std::optional<bool> trailingEnabled(const std::optional<std::vector<FeedItem>>& feed);

State state(const std::optional<LiveInfo>& live, const std::optional<PositionSnapshot>& snapshot,
            const std::optional<std::vector<FeedItem>>& feed, std::optional<double> entry,
            bool isLong);

// Whether the arm price lies beyond the target, so trailing can only start past it.
bool armBeyondTarget(std::optional<double> arm, std::optional<double> target, bool isLong);

// "Трейлинг активен · 3 переноса · стоп 2 345.6 · перенос 14:05" or "Трейлинг: ждёт +10 п.";
// none while trailing is off.
std::optional<QString> statusLine(bool on, bool active, qint64 moves, std::optional<double> stop,
                                  const std::optional<QString>& movedAt, bool beyondTarget,
                                  double activatePts);

// "10" for a whole number of points, else one decimal.
QString pointsText(double points);

// "перенос HH:mm" in Tashkent time; none when the server time does not read.
std::optional<QString> movedAtText(const std::optional<QString>& movedAt);

} // namespace Trail
