#pragma once

#include "model/marketrow.h"
#include "model/span.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The answer of /api/markets: the market sessions around the server's now. Strict at every
// level, so one wrong value anywhere fails the whole answer.
struct MarketsData {
    std::optional<qint64> nowMs; // the server's time of the answer, epoch ms
    std::optional<qint64> winStartMs;
    std::optional<qint64> winEndMs;
    std::optional<double> ctOffsetH; // Chicago time minus UTC, hours
    std::optional<double> etOffsetH; // New York time minus UTC, hours
    std::optional<bool> globexOpen;
    std::optional<QString> botSession;
    std::optional<std::vector<MarketRow>> rows; // in the server's order
    std::optional<Span> overlap;
    std::optional<QString> note;

    static std::optional<MarketsData> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const MarketsData&, const MarketsData&) = default;
};
