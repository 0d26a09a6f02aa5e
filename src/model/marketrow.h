#pragma once

#include "model/span.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// One session row of the markets answer: the exchange's Globex session or one of the bot's
// trading sessions, with its spans within the window.
struct MarketRow {
    std::optional<QString> key; // "globex", "asia", "london", "ny"
    std::optional<QString> name;
    std::optional<QString> sub;
    std::optional<QString> color; // six hex digits, optionally after "#"
    std::optional<bool> open;
    std::optional<qint64> nextMs; // the session's next opening or closing, epoch ms
    std::optional<QString> nextAction;
    std::optional<std::vector<Span>> segments;

    // Strict: one present value of the wrong form, here or in a span, rejects the row.
    static std::optional<MarketRow> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The key, else the name, else a random UUID that is new on every call.
    QString id() const;

    friend bool operator==(const MarketRow&, const MarketRow&) = default;
};
