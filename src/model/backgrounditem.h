#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The background figures of one instrument's trading day; prices and ranges in points.
struct BackgroundItem {
    std::optional<QString> root; // "GC", ...
    std::optional<QString> symbol;
    std::optional<QString> day; // begins "yyyy-MM-dd"
    std::optional<QString> untilCt;
    std::optional<QString> prevDay;
    std::optional<double> nightRange;
    std::optional<double> nightRatio; // the night range over its mean of daysInMean days
    std::optional<double> gap;        // signed, points
    std::optional<double> gapPct;     // signed, percent
    std::optional<double> open830;
    std::optional<double> prev1500;
    std::optional<double> volume;
    std::optional<double> volumeRatio;
    std::optional<double> daysInMean;

    // Strict: one present value of the wrong form rejects the whole row.
    static std::optional<BackgroundItem> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const BackgroundItem&, const BackgroundItem&) = default;
};
