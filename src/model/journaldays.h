#pragma once

#include "model/journalday.h"
#include "model/journaltotals.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The answer of /api/journal-days: the journal summarised per trading day, with totals and
// the server's clock. Every key is read on its own; a list holding a non-object is dropped.
struct JournalDays {
    std::optional<QString> tradingDay;
    std::optional<QString> nowTk;
    std::optional<QString> nowUtc;
    std::optional<std::vector<JournalDay>> days;
    std::optional<JournalTotals> totals;

    // Rejects only a value that is not an object.
    static std::optional<JournalDays> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const JournalDays&, const JournalDays&) = default;
};
