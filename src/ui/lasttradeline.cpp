/*
 * Wording and money format come from shared formatters; the amount and its tone both read the same
 * net result, so they describe one figure.
 */
#include "ui/lasttradeline.h"

#include "interpret/formatters.h"
#include "interpret/journalsource.h"

namespace LastTradeLine {

QString description(const Insights::DayTrade& trade) {
    return JournalSource::lastTradeLine(trade);
}

QString moneyText(const Insights::DayTrade& trade) {
    return Insights::formatMoney(trade.trade.net, true, false);
}

Tone moneyTone(const Insights::DayTrade& trade) {
    return pnlTextTone(trade.trade.net);
}

} // namespace LastTradeLine
