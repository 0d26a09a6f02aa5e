#include "ui/lasttradeline.h"

#include "interpret/formatters.h"
#include "interpret/journalsource.h"
#include "ui/palette.h"

namespace LastTradeLine {

QString description(const Insights::DayTrade& trade) {
    return JournalSource::lastTradeLine(trade);
}

QString moneyText(const Insights::DayTrade& trade) {
    return Insights::formatMoney(trade.trade.net, true, false);
}

QColor moneyColor(const Insights::DayTrade& trade, ThemeID theme) {
    return Palette::pnl(trade.trade.net, theme);
}

} // namespace LastTradeLine
