#pragma once

// The open position as the screens show it, and the small Calc helpers the screens call beside
// it: ages of the figures, the unrealised P&L source, the lost-brackets warning, the price
// ladder, implied fees and ratios. Nothing here keeps state; the sticky brackets are passed in.

#include "model/dashboarddata.h"
#include "model/levelsinfo.h"
#include "model/positionsnapshot.h"

#include <QDateTime>
#include <QString>
#include <vector>

#include <cstdint>
#include <optional>
#include <utility>

namespace Calc {

// Colour class of a derived text.
enum class Tone { normal, pos, neg, muted };

struct Position {
    QString dir;
    bool isLong = false;
    std::optional<std::int64_t> qty;
    std::optional<double> entry;
    std::optional<double> price;
    std::optional<double> unreal;
    std::optional<double> sl;
    std::optional<double> tp;
    bool filled = true;
    std::optional<double> originSl;
    std::optional<double> originTp;
    bool stopLocked = false;
    std::optional<double> lockPts;
    QString rr;
    QString beText;
    Tone beTone = Tone::normal;
    std::optional<double> beLevel;
    std::optional<double> beProgress;
    bool beTriggered = false;
    bool trailOn = false;
    bool trailActive = false;
    std::int64_t trailMoves = 0;
    std::optional<double> trailArm;
    std::optional<QString> trailText;
    std::optional<double> openedAgo;
    std::optional<QString> openTk;
    QString method;
    std::optional<QString> reason;
    std::optional<QString> session;
    std::optional<QString> account;
    std::optional<double> lockedUsd;
    std::optional<double> riskUsd;
    std::optional<double> rewardUsd;
    std::optional<double> remainUsd;
    QString toSl;
    std::optional<QString> toSlUsd;
    QString toTp;
    std::optional<QString> toTpUsd;
    bool slWarn = false;
    QString pnlSource;
    std::optional<double> pnlAge;
    std::optional<double> priceAge;

    bool operator==(const Position&) const = default;
};

// Seconds since the bot's heartbeat, the broker platform's portfolio figures and the price.
struct Ages {
    std::optional<double> heartbeatAge;
    std::optional<double> portfolioAge;
    std::optional<double> priceAge;

    bool operator==(const Ages&) const = default;
};

// The unrealised P&L shown, where it comes from ("бот" or "ATAS") and how old it is.
struct PnlSource {
    std::optional<double> unreal;
    QString source;
    std::optional<double> age;

    bool operator==(const PnlSource&) const = default;
};

// One row of the previous session's price ladder.
struct LadderRow {
    QString label;
    double value = 0;
    bool isPrice = false;
    std::optional<double> delta;

    bool operator==(const LadderRow&) const = default;
};

// Dollars per point per contract: tickCost ÷ tick, a missing or zero tickCost counting 10 and
// a missing, zero or negative tick counting 0.1.
double pointValue(const DashboardData& data);

// Rounds to whole cents, halves away from zero.
double cents(double amount);

// The open position's display values; none when no position is open. `originSl`, `originTp`
// and `beSeen` come from the store's sticky brackets (none and false where it keeps none).
std::optional<Position> position(const DashboardData& data, const QDateTime& now,
                                 const std::optional<QDateTime>& dataTime,
                                 const std::optional<PositionSnapshot>& snapshot,
                                 const std::optional<QDateTime>& snapshotTime,
                                 std::optional<double> originSl, std::optional<double> originTp,
                                 bool beSeen);

// Whether a position is open: the gate of `position`.
bool positionOpen(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot);

Ages ages(const DashboardData& data, const QDateTime& now, const std::optional<QDateTime>& dataTime,
          const std::optional<PositionSnapshot>& snapshot,
          const std::optional<QDateTime>& snapshotTime);

// The bot's figure, unless the broker platform's is at least as fresh and describes the same
// position (never for a ghost position or a disagreeing side).
PnlSource pnlSource(const DashboardData& data, std::optional<double> botUnreal,
                    const QDateTime& now, const std::optional<QDateTime>& dataTime,
                    const std::optional<PositionSnapshot>& snapshot,
                    const std::optional<QDateTime>& snapshotTime);

// The journal or the alarms report a failed break-even move, or a stop or target cancelled
// after the last activation.
bool bracketsLost(const DashboardData& data);

// The first "open" signal in that direction with a session.
std::optional<Signal> openingSignal(const std::vector<Signal>& signalList,
                                    const QString& direction);
// The first signal in that direction with a session and an entry within 0.2 of `entry`.
std::optional<Signal> openingSignalByEntry(const std::vector<Signal>& signalList,
                                           const QString& direction, double entry);

// "12.5 п." and its money text; ("—", none) when the level or the price is missing.
std::pair<QString, std::optional<QString>> distanceText(std::optional<double> level,
                                                        std::optional<double> price,
                                                        std::int64_t quantity, double pointValue);

// "••3456", prefixed "демо · " while the order guard reports "ok"; "—" for a blank id.
QString accountText(const QString& accountId, const DashboardData& data);

// "119 с" below two minutes, else whole minutes "2 мин"; "—" when missing.
QString durationText(std::optional<double> seconds);

// VAH, POC, VAL and the price, highest first; empty unless the levels were computed.
std::vector<LadderRow> ladder(const std::optional<LevelsInfo>& levels, std::optional<double> price);

// The live block's instrument, else the one named in the start message, else "GC".
QString instrument(const DashboardData& data);

// Fees the trade's gross move and net imply; 0 when a figure is missing.
double impliedFees(const Trade& trade, const DashboardData& data);

// The signal's own ratio, else |target − entry| ÷ |entry − stop|.
std::optional<double> signalRR(const Signal& signal);

} // namespace Calc
