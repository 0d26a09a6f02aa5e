/*
 * Reads the summary counters through one strict reader and returns them together or not at all.
 * The counters are taken as sent: nothing here checks them against each other or against the lists
 * in DashboardData.
 */
#include "model/cards.h"

#include "model/jsonread.h"

std::optional<Cards> Cards::fromJson(const QJsonValue& value, QString* why) {
    Cards r;
    JsonRead::Strict read(value, why);
    read(r.signals_, "signals");
    read(r.tradesCount, "tradesCount");
    read(r.lastTradeMs, "lastTradeMs");
    read(r.lastTradeNet, "lastTradeNet");
    read(r.pending, "pending");
    read(r.rejected, "rejected");
    read(r.lastRejected, "lastRejected");
    read(r.notraded, "notraded");
    read(r.notradedWhy, "notradedWhy");
    read(r.alarmRed, "alarmRed");
    read(r.alarmYellow, "alarmYellow");
    read(r.scope, "scope");
    return read.result(std::move(r));
}
