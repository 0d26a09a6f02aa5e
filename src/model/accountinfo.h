#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The trading account as the platform reports it. The two times date two groups that
// the position merge replaces separately: openPnl, and volume with avgPrice.
struct AccountInfo {
    std::optional<QString> id;
    std::optional<double> balance;
    std::optional<double> closedPnl;
    std::optional<double> openPnl;
    std::optional<qint64> volume;
    std::optional<double> avgPrice;
    std::optional<QString> portfolioAtUtc;
    std::optional<QString> positionAtUtc;
    std::optional<QString> source;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<AccountInfo> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const AccountInfo&, const AccountInfo&) = default;
};
