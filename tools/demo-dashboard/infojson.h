#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The answer of /api/info: the economic calendar, regulators' news and the
// background figures of the day (given, as they come from the price history).
namespace InfoJson {

QJsonObject build(qint64 nowMs, const QJsonArray& backgroundItems);

} // namespace InfoJson
