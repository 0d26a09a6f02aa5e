#pragma once

// The one-line summary of the day's last closed trade with its money result.

#include "interpret/insightsday.h"
#include "ui/themeid.h"

#include <QColor>
#include <QString>

namespace LastTradeLine {

// "Последняя: LONG, закрыта 14:05 по цели".
QString description(const Insights::DayTrade& trade);

// "+12.00 $" (U+00A0 before "$"), "−35.50 $", "0.00 $"; "—" without a finite net.
QString moneyText(const Insights::DayTrade& trade);

// Positive, negative, or the primary text colour for zero or no net.
QColor moneyColor(const Insights::DayTrade& trade, ThemeID theme = currentTheme());

} // namespace LastTradeLine
