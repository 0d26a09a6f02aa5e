#pragma once

#include "model/backgroundblock.h"
#include "model/calendarblock.h"
#include "model/newsblock.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// The answer of /api/info: the day's calendar, news and background figures. Each of the
// four keys is read on its own: a block that its strict rules reject is dropped silently
// and the others stay.
struct InfoData {
    std::optional<qint64> nowMs; // the server's time of the answer, epoch ms
    std::optional<CalendarBlock> calendar;
    std::optional<NewsBlock> news;
    std::optional<BackgroundBlock> background;

    // Rejects only a value that is not an object.
    static std::optional<InfoData> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const InfoData&, const InfoData&) = default;
};
