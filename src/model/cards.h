#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// Counters for the summary cards. `signals_` is the wire key "signals" (a Qt macro
// takes the plain name).
struct Cards {
    std::optional<qint64> signals_;
    std::optional<qint64> tradesCount;
    std::optional<qint64> lastTradeMs; // epoch milliseconds
    std::optional<double> lastTradeNet;
    std::optional<qint64> pending;
    std::optional<qint64> rejected;
    std::optional<QString> lastRejected;
    std::optional<qint64> notraded;
    std::optional<QString> notradedWhy;
    std::optional<qint64> alarmRed;
    std::optional<qint64> alarmYellow;
    std::optional<QString> scope;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Cards> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const Cards&, const Cards&) = default;
};
