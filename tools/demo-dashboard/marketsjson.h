#pragma once

#include <QJsonObject>

// The answer of /api/markets: Globex and the bot's sessions around now, on the
// exchange's own clock.
namespace MarketsJson {

QJsonObject build(qint64 nowMs);

} // namespace MarketsJson
