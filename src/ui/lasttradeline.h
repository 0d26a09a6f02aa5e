#pragma once

// The one-line summary of the day's last closed trade with its money result.

#include "interpret/insightsday.h"
#include "ui/tone.h"

#include <QString>

namespace LastTradeLine {

// "Последняя: LONG, закрыта 14:05 по цели".
QString description(const Insights::DayTrade& trade);

// "+12.00 $" (U+00A0 before "$"), "−35.50 $", "0.00 $"; "—" without a finite net.
QString moneyText(const Insights::DayTrade& trade);

// Positive, negative, or the primary text for zero or no net.
Tone moneyTone(const Insights::DayTrade& trade);

} // namespace LastTradeLine
