/*
 * Reads the overall totals from one object: counts leniently, money by the decimal rule,
 * tradingDay through the tolerant reader.
 */
#include "model/journaltotals.h"

#include "model/journaldecimal.h"
#include "model/jsonread.h"
#include "model/lenient.h"

std::optional<JournalTotals> JournalTotals::fromJson(const QJsonValue& value, QString* why) {
    using JsonRead::key;
    JsonRead::Tolerant read(value, why);
    // Empty for a non-object, so the reads below find nothing to convert.
    const QJsonObject& o = read.object();
    JournalTotals r;
    r.signals_ = lenientInt(o, key("signals"));
    r.trades = lenientInt(o, key("trades"));
    r.wins = lenientInt(o, key("wins"));
    r.losses = lenientInt(o, key("losses"));
    // A missing key yields an undefined value, neither number nor text, which journalDecimal turns
    // into none.
    r.pnl = journalDecimal(o.value(key("pnl")));
    r.realized = journalDecimal(o.value(key("realized")));
    r.unrealized = journalDecimal(o.value(key("unrealized")));
    r.drawdown = journalDecimal(o.value(key("drawdown")));
    r.peak = journalDecimal(o.value(key("peak")));
    read(r.tradingDay, "tradingDay");
    return read.result(std::move(r));
}
