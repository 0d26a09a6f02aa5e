#pragma once

// Day data of the trades tests: trades closing on 5 March 2024, written as the dashboard
// sends them.

#include "coretestdata.h"
#include "interpret/insightsday.h"

#include <QString>

namespace TradesFixture {

// A trade closing on the trading day 2024-03-05 at 10:mm UTC, `extra` JSON fields added.
inline QJsonObject trade(int idx, const QString& dir, std::optional<double> net, int minute,
                         const QJsonObject& extra = {}) {
    QJsonObject o{
        {"idx", idx},
        {"dir", dir},
        {"qty", 1},
        {"entry", 2300.0 + idx},
        {"exit", 2301.0 + idx},
        {"closeUtc", QStringLiteral("2024-03-05 10:%1:00").arg(minute, 2, 10, QChar(u'0'))}};
    if (net)
        o.insert("net", *net);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

inline DashboardData day(const QJsonArray& trades, const QJsonObject& extra = {}) {
    QJsonObject o{{"tradingDay", "2024-03-05"}, {"trades", trades}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    const std::optional<DashboardData> d = DashboardData::fromJson(o);
    if (!d)
        qFatal("test day data did not decode");
    return *d;
}

// A long +120, B short −40, C long +0.5, closed in this order, fees missing.
inline std::vector<Insights::DayTrade> abc() {
    return Insights::dayTrades(
        day({trade(1, "LONG", 120, 1), trade(2, "SHORT", -40, 2), trade(3, "LONG", 0.5, 3)}));
}

} // namespace TradesFixture
