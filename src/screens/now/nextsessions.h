#pragma once

// The next sessions card: up to three coming session changes and the next important gold
// event, each with its Tashkent and New York times and a countdown from the server's clock.

#include "interpret/insightsrisk.h"
#include "model/infodata.h"
#include "model/marketsdata.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace NextSessions {

struct Row {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(QVariant colorHex MEMBER colorHex)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dots MEMBER dots)
    Q_PROPERTY(QString timesText MEMBER timesText)
    Q_PROPERTY(QString countdown MEMBER countdown)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString id;
    QString icon;
    // The icon's colour: the session's colour text from the server, darkened on day (invalid
    // for a calendar event), or the tone without a usable one.
    int tone = int(Tone::info);
    QVariant colorHex;
    QString title;
    QString dots; // "●●" for a calendar event's importance, empty otherwise
    QString timesText;
    QString countdown;
    // The row as one sentence, the importance as its word: "CPI m/m. Важность: сильно. 18:30
    // Ташкент · 08:30 ET, через 2 ч 5 мин".
    QString spoken;
    bool operator==(const Row&) const = default;
};

inline const QString title = QStringLiteral("Следующие сессии");
inline const QString moreText = QStringLiteral("Рынок");
inline const QString countdownCaption = QStringLiteral("через");

// The server's time of the markets answer moved on by the time since it arrived; the device's
// clock without one.
// Unlike the Market tab's clock, the server's time wins even when its age is unknown (taken as 0).
std::int64_t upcomingNowMs(const std::optional<MarketsData>& markets,
                           const std::optional<QDateTime>& marketsOk, const QDateTime& now);
Row row(const Insights::Upcoming& item, std::int64_t nowMs);
// The card's rows read one after another, for the card read as one element.
QString spoken(const std::vector<Row>& rows);
// No rows: no card.
std::vector<Row> rows(const std::optional<MarketsData>& markets,
                      const std::optional<InfoData>& info,
                      const std::optional<QDateTime>& marketsOk, const QDateTime& now);

} // namespace NextSessions
