#pragma once

// The Market tab's frame: the dashboard's clock the cards share, the title's subtitle with the
// Globex state, and the texts of the levels card's header and value-area sentence.

#include "client/instrumentchoice.h"
#include "model/dashboarddata.h"
#include "model/levelsinfo.h"
#include "model/marketsdata.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace MarketView {

inline const QString title = QStringLiteral("Рынок");

// The server's clock of the markets answer moved on by the time since that answer arrived;
// the device's clock without an answer or without a recorded success.
// Unlike the Now tab's clock, a server time whose age is unknown gives way to the device's.
std::int64_t marketNowMs(const std::optional<MarketsData>& markets,
                         const std::optional<QDateTime>& marketsOk, const QDateTime& now);

// "GC · Globex открыт · закроется в 02:00"; the instrument label alone without a "globex"
// row, none without either.
std::optional<QString> headerSubtitle(InstrumentChoice instrument,
                                      const std::optional<DashboardData>& data,
                                      const std::optional<MarketsData>& markets);

// "RTH · 390 баров".
QString rthBarsText(const std::optional<LevelsInfo>& levels);

// "Зона стоимости VAL–VAH: 18.5 пт · цена выше неё на 4.2 пт".
QString valueAreaText(double price, bool priceMissing, double val, double vah);

// The day data's last price; none while there are no day data, live block or price.
std::optional<double> currentPrice(const std::optional<DashboardData>& data);

} // namespace MarketView
