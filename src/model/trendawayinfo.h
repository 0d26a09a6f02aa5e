#pragma once

#include <QJsonValue>

#include <optional>

// The server's trend-away settings, as the bars answer and the day data's level block send
// them; the chart turns them into lines.
struct TrendAwayInfo {
    std::optional<bool> on;
    std::optional<double> up;
    std::optional<double> down;
    std::optional<double> thr;
    std::optional<double> atr;
    std::optional<double> minPts;
    std::optional<double> atrK;

    // Any object gives a value (possibly with nothing set); anything else gives none.
    // Each field takes the first of its alternative keys that gives a value.
    static std::optional<TrendAwayInfo> parse(const QJsonValue& value);

    friend bool operator==(const TrendAwayInfo&, const TrendAwayInfo&) = default;
};
