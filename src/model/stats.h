#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The bot's statistics of the day and of its whole history (money in dollars, rates
// in percent). `signals_` is the wire key "signals" (a Qt macro takes the plain name).
struct Stats {
    std::optional<qint64> signals_;
    std::optional<qint64> triggers;
    std::optional<qint64> refusals;
    std::optional<qint64> errors;
    std::optional<qint64> trades;
    std::optional<qint64> wins;
    std::optional<qint64> losses;
    std::optional<qint64> consecutiveLosses;
    std::optional<double> realized;
    std::optional<double> unrealized;
    std::optional<double> net;
    std::optional<double> peak;
    std::optional<double> drawdown; // given back from the peak, positive
    std::optional<double> winRate;
    std::optional<qint64> allTimeTrades;
    std::optional<double> allTimeNet;
    std::optional<qint64> allTimeWins;
    std::optional<qint64> allTimeLosses;
    std::optional<double> allTimeWinRate;
    std::optional<double> allTimeProfitFactor;
    std::optional<qint64> allTimeLongs;
    std::optional<qint64> allTimeShorts;
    std::optional<double> allTimePeak;
    std::optional<double> allTimeDrawdown;
    std::optional<bool> locked;
    std::optional<QString> lockReason;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Stats> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const Stats&, const Stats&) = default;
};
