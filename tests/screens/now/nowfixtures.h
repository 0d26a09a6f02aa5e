#pragma once

// Values the Now tab's presenter tests share: texts with the typographic blanks and minus, UTC
// moments, day data and alarms from JSON, and an all-time curve from cumulative sums.

#include "interpret/alltime.h"
#include "model/alarm.h"
#include "model/dashboarddata.h"
#include "model/jsonvalue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

namespace NowFixtures {

inline const QString nbsp = QString(QChar(0x00A0));
inline const QString minus = QString(QChar(0x2212));

inline QDateTime utc(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

inline DashboardData day(const QByteArray& json) {
    return *DashboardData::fromJson(QJsonDocument::fromJson(json).object());
}

inline JSONValue json(const QByteArray& text) {
    return JSONValue(QJsonDocument::fromJson("[" + text + "]").array().at(0));
}

inline Alarm alarm(std::optional<qint64> ms, const QString& level, const QString& text = "x") {
    Alarm a;
    a.kind = QStringLiteral("warn");
    a.level = level;
    a.ms = ms;
    a.text = text;
    return a;
}

inline AllTime::Curve curveOf(const std::vector<double>& cums) {
    AllTime::Curve c;
    for (std::size_t i = 0; i < cums.size(); ++i) {
        AllTime::Point p;
        p.n = std::int64_t(i + 1);
        p.cum = cums[i];
        p.trade.closeUtc = QStringLiteral("2024-05-01 10:0%1:00").arg(i);
        c.points.push_back(p);
    }
    if (!c.points.empty())
        c.last = c.points.back();
    return c;
}

} // namespace NowFixtures
