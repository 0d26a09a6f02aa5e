#pragma once

// The sessions card: the day's market sessions on the Tashkent clock, or why there are none.

#include "model/marketsdata.h"
#include "screens/market/sessionstimeline.h"
#include "store/endpointstate.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace SessionsCard {

// Which card: none (no answer with rows and no error), the error card, the timeline.
enum class Content { none, error, timeline };

inline const QString legend = QStringLiteral(
    "Яркая полоса — идёт сейчас. Время — Ташкент. Сессии бота: Азия 18–03, Лондон 03–08, "
    "Нью-Йорк 08–17 ET.");

// 00:00 Tashkent of the day that holds the moment.
std::int64_t dayStartMs(std::int64_t nowMs);

struct View {
    Q_GADGET
    Q_PROPERTY(int content MEMBER content)
    Q_PROPERTY(QString errorIcon MEMBER errorIcon)
    Q_PROPERTY(QString errorTitle MEMBER errorTitle)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString nowText MEMBER nowText)
    Q_PROPERTY(QString legend MEMBER legend)
    Q_PROPERTY(QVariant note READ noteValue)
    Q_PROPERTY(QVariant timeline READ timelineValue)
    Q_PROPERTY(double timelineHeight MEMBER timelineHeight)

public:
    int content = int(Content::none);
    QString errorIcon = QStringLiteral("clock.badge.exclamationmark");
    QString errorTitle = QStringLiteral("Сессии недоступны");
    QString error;
    QString title;   // "Сессии · 13 декабря"
    QString nowText; // "сейчас 14:05"
    QString legend = SessionsCard::legend;
    std::optional<QString> note;
    SessionsTimeline::Input timeline;
    double timelineHeight = 0;

    QVariant noteValue() const { return note ? QVariant(*note) : QVariant(); }
    QVariant timelineValue() const { return QVariant::fromValue(timeline); }
    bool operator==(const View&) const = default;
};

// `nowMs` is the dashboard's clock. The timeline gets it to the whole second, so a session is
// judged running from the second it starts; the timeline item repaints only when the now line
// reaches another pixel or a bar changes.
View sessionsCard(const std::optional<MarketsData>& markets, const EndpointStates& states,
                  std::int64_t nowMs);

} // namespace SessionsCard
