#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The day's risk limits (money in dollars).
struct Limits {
    std::optional<qint64> maxLosses; // losing trades in a row the bot allows
    std::optional<double> dailyLoss;
    std::optional<double> peakDrawdown; // limit on the drawdown from the day's peak
    std::optional<double> dailyLossPct;
    std::optional<double> peakDrawdownPct;
    std::optional<double> dayBalance;
    std::optional<double> dayBalanceStart;
    std::optional<bool> fallback;
    std::optional<bool> fromHeartbeat; // the limits come from the bot's heartbeat

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Limits> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const Limits&, const Limits&) = default;
};
