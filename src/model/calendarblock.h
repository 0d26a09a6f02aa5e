#pragma once

#include "model/calendaritem.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The economic calendar block of the info answer.
struct CalendarBlock {
    std::optional<QString> status; // the server's state word
    std::optional<QString> statusText;
    std::optional<QString> note;
    std::optional<qint64> refreshedMs; // epoch ms
    std::optional<QString> impRule;    // the server's wording of its importance rule
    std::optional<std::vector<CalendarItem>> items;

    // Strict: one wrong value, in any event too, rejects the whole block.
    static std::optional<CalendarBlock> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const CalendarBlock&, const CalendarBlock&) = default;
};
