#pragma once

#include <QJsonValue>

#include <optional>

// The journal summaries' money and drawdown figures: any JSON number, or a text with "," or
// "." as its decimal mark that reads whole by the C strtod rules. Nothing is trimmed, and
// infinities and NaN are kept as the server wrote them.
std::optional<double> journalDecimal(const QJsonValue& value);
