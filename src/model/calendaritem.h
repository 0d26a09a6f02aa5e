#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One event of the economic calendar.
struct CalendarItem {
    std::optional<qint64> ms; // time of the event, epoch ms
    std::optional<QString> eventName;
    std::optional<QString> markets;
    std::optional<QString> source;
    std::optional<QString> url;
    std::optional<QString> note;
    std::optional<qint64> imp; // importance, drawn as 0 to 3 dots
    std::optional<bool> gold;  // the event matters for gold

    // Strict: one present value of the wrong form rejects the whole event.
    static std::optional<CalendarItem> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The list identity: ms|eventName ("0" and "" for missing values); not made unique.
    QString id() const;

    friend bool operator==(const CalendarItem&, const CalendarItem&) = default;
};
