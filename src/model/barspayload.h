#pragma once

#include "model/bar.h"
#include "model/trendawayinfo.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The answer of /api/bars, whatever its form: the one-minute bars (ascending, one per
// minute, at most the newest 1440), and the server's trend-away settings and ATR when sent.
struct BarsPayload {
    static constexpr std::size_t maxBars = 1440;

    std::vector<Bar> bars;
    std::optional<TrendAwayInfo> trendAway;
    std::optional<double> atr;

    // A bare array of bars, or an object with them under "bars", "candles", "data" or
    // "items". Never fails: an unusable answer gives an empty payload.
    static BarsPayload parse(const QJsonValue& value);

    // One bar per minute (the last of each minute in list order), ascending, newest 1440.
    static std::vector<Bar> normalize(std::vector<Bar> bars);

    // The decoder of the bars fetch: any JSON value decodes.
    static std::optional<BarsPayload> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const BarsPayload&, const BarsPayload&) = default;
};
