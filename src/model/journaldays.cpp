/*
 * Reads the per-day answer; as a JournalDay rejects only a non-object, a bad field inside one day
 * does not cost the list.
 */
#include "model/journaldays.h"

#include "model/jsonread.h"

std::optional<JournalDays> JournalDays::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    JournalDays r;
    read(r.tradingDay, "tradingDay");
    read(r.nowTk, "nowTk");
    read(r.nowUtc, "nowUtc");
    read(r.days, "days");
    read(r.totals, "totals");
    return read.result(std::move(r));
}
