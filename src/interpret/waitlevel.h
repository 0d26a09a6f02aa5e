#pragma once

// The pending-entry wait line of the Now tab: the price the bot waits for, the current price,
// the distance between them and whether the price is fresh.

#include "model/dashboarddata.h"
#include "model/positionsnapshot.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace WaitLevel {

struct State {
    QString title; // "Заявка ждёт исполнения" or "Бот ждёт сигнал"
    std::optional<double> wait;
    std::optional<double> now;
    std::optional<double> delta; // wait − now to one decimal; none for a missing or old price
    std::optional<double> priceAge;
    bool stale = false; // no current price, or older than 60 s
    std::optional<QString> line;
    std::optional<QString> lineShort; // the line without the distance chip
    QString accessibility;
    bool operator==(const State&) const = default;
};

enum class DeltaTone { muted, gold, near };

// `near` up to 3 points, `gold` up to 10, `muted` beyond; none without a distance.
std::optional<DeltaTone> deltaTone(std::optional<double> delta);

State make(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
           const QDateTime& now, const std::optional<QDateTime>& dataAt,
           const std::optional<QDateTime>& positionAt);

// "на уровне" or "до входа 2.5 п.".
QString deltaChip(double delta);

// Both prices on a short track: its price ends and the two positions as fractions 0 to 1.
struct Track {
    double low = 0;
    double high = 0;
    double waitPosition = 0.5;
    double nowPosition = 0.5;
    bool operator==(const Track&) const = default;
};
Track track(double wait, double current);

} // namespace WaitLevel
