#pragma once

#include "model/trendawayinfo.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// The previous session's value area, the trend-away data and the ATR. Read key by key,
// numbers also from numeric texts. `long_` and `short_` carry the wire keys "long" and
// "short" (C++ keywords).
struct LevelsInfo {
    std::optional<bool> ok;
    std::optional<QString> source;
    std::optional<double> val; // value area low
    std::optional<double> poc; // point of control
    std::optional<double> vah; // value area high
    std::optional<qint64> bars;
    std::optional<QString> note;
    std::optional<QString> atTk;
    std::optional<QString> atEt;
    std::optional<TrendAwayInfo> trendAway;
    std::optional<double> long_;
    std::optional<double> short_;
    std::optional<double> atr; // "atr", else "atr14"

    // Tolerant: rejects only a value that is not an object.
    static std::optional<LevelsInfo> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const LevelsInfo&, const LevelsInfo&) = default;
};
