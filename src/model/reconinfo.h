#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// Reconciliation of the platform's closed P&L with the bot's journal.
struct ReconInfo {
    std::optional<double> atasClosedPnl;
    std::optional<double> logGross;
    std::optional<double> diff;
    std::optional<bool> ok;
    std::optional<QString> text;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<ReconInfo> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const ReconInfo&, const ReconInfo&) = default;
};
