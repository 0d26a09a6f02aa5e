#pragma once

// The card the Now tab shows in place of the candle chart while both instruments are chosen:
// the chart needs one instrument, and its two buttons switch to it through
// DashboardStore::setInstrument.

#include "client/instrumentchoice.h"

#include <QString>

#include <array>

namespace InstrumentPickCard {

inline const QString title = QStringLiteral("График");
inline const QString message =
    QStringLiteral("Чтобы увидеть свечи и уровни, выберите один инструмент");
inline constexpr std::array choices{InstrumentChoice::gc, InstrumentChoice::mgc};

} // namespace InstrumentPickCard
