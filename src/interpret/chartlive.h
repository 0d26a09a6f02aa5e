#pragma once

#include "model/bar.h"

#include <QDateTime>

#include <optional>
#include <set>
#include <vector>

// The live one-minute candle built from position prices between bar fetches, the live
// candles of the last minutes the bars feed has not delivered yet, and the minutes whose
// fetched candles were widened with live extremes.
struct ChartLive {
    std::optional<Bar> cur;
    std::vector<Bar> fin;
    std::optional<double> price;
    std::optional<QDateTime> priceAt;
    std::optional<QDateTime> gotAt;
    std::optional<double> hbAge;
    std::optional<QDateTime> needBarsAt;
    int retry = 0;
    std::set<double> smoothed;

    // Takes one live price (server time priceAt, accepted at device time now). With reset the
    // live candle is dropped (market closed); ref is the last fetched candle, used to reject
    // prices more than 5 % away from it.
    void tick(std::optional<double> price, const std::optional<QDateTime>& priceAt,
              const std::optional<QDateTime>& serverNow, const QDateTime& now, bool reset,
              const std::optional<Bar>& ref);

    // Seconds since the live price was current at the server; none before the first price.
    std::optional<double> priceAge(const QDateTime& now) const;

    // The fetched candles followed by the live ones that are newer; the current live candle
    // only while its price is less than a minute old.
    std::vector<Bar> barsForDisplay(const std::vector<Bar>& fetched, const QDateTime& now) const;

    // Merges a bars answer into the held candles, widening fetched candles with live extremes
    // the server missed; keeps at most limit candles and forgets delivered live candles.
    std::vector<Bar> merge(const std::vector<Bar>& old, const std::vector<Bar>& fresh, int limit);

    bool operator==(const ChartLive&) const = default;
};
