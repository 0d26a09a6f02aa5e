#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The trade the bot holds or waits to enter.
struct OpenTrade {
    std::optional<QString> dir;
    std::optional<qint64> qty;
    std::optional<double> entry; // the order's price while it waits
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<QString> tag;
    std::optional<bool> filled; // false or missing while the entry order waits
    std::optional<QString> openTk;
    std::optional<QString> openEt;
    std::optional<double> unreal;
    std::optional<QString> reason;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<OpenTrade> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const OpenTrade&, const OpenTrade&) = default;
};
