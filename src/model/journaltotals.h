#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The server's totals over the whole journal.
struct JournalTotals {
    std::optional<qint64> signals_; // "signals" (a Qt macro)
    std::optional<qint64> trades;
    std::optional<qint64> wins;
    std::optional<qint64> losses;
    std::optional<double> pnl;
    std::optional<double> realized;
    std::optional<double> unrealized;
    std::optional<double> drawdown;
    std::optional<double> peak;
    std::optional<QString> tradingDay;

    // Read key by key; rejects only a value that is not an object.
    static std::optional<JournalTotals> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const JournalTotals&, const JournalTotals&) = default;
};
