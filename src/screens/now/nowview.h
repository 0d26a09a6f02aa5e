#pragma once

// The Now tab's frame: which content it shows, the header's instrument line, the connection
// and policy banners, the dimming of the cards and the footer.

#include "client/apierror.h"
#include "client/instrumentchoice.h"
#include "model/dashboarddata.h"
#include "store/alarminbox.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace NowView {

inline const QString brandTitle = QStringLiteral("Velmorra");

// What the screen reads of the store and the settings for its frame.
struct Inputs {
    std::optional<DashboardData> data;
    InstrumentChoice instrument = InstrumentChoice::gc;
    bool offline = false;
    std::optional<APIError> failure; // the data endpoint's last failure, while it lasts
    std::optional<QDateTime> cachedAt;
    std::optional<QDateTime> lastOkData;
    std::optional<QDateTime> dataAt;
    QDateTime now;
    bool usesPositionFeed = true;
    int pollSeconds = 5;
    AlarmInbox inbox;
};

enum class Content { placeholder, empty, cards };
enum class ConnectionBanner { none, offline, saved };

struct PolicyBanner {
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString sub MEMBER sub)
    Q_PROPERTY(int tone MEMBER tone)

public:
    QString icon;
    QString title;
    QString sub;
    int tone = int(Tone::warn);
    bool operator==(const PolicyBanner&) const = default;
};

struct View {
    Q_GADGET
    Q_PROPERTY(int content MEMBER content)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    Q_PROPERTY(int connectionBanner MEMBER connectionBanner)
    Q_PROPERTY(QString offlineTitle MEMBER offlineTitle)
    Q_PROPERTY(QString offlineText MEMBER offlineText)
    Q_PROPERTY(QString savedTitle MEMBER savedTitle)
    Q_PROPERTY(QString savedSub MEMBER savedSub)
    Q_PROPERTY(double cardsOpacity MEMBER cardsOpacity)
    Q_PROPERTY(QVariantList policyBanners MEMBER policyBanners)
    Q_PROPERTY(QString footer MEMBER footer)
    Q_PROPERTY(QString brandTitle MEMBER brandTitle)
    Q_PROPERTY(QString instrumentLine MEMBER instrumentLine)
    Q_PROPERTY(bool combined MEMBER combined)

public:
    int content = int(Content::placeholder);
    QString emptyTitle;
    QString emptyText;
    int connectionBanner = int(ConnectionBanner::none);
    QString offlineTitle;
    QString offlineText;
    QString savedTitle;
    QString savedSub;
    double cardsOpacity = 1.0;
    QVariantList policyBanners; // PolicyBanner values
    QString footer;
    QString brandTitle = NowView::brandTitle;
    QString instrumentLine;
    bool combined = false;
    bool operator==(const View&) const = default;
};

// The tab's fixed texts, as its cards and sheets show them.
struct Texts {
    Q_GADGET
    Q_PROPERTY(QString position MEMBER position)
    Q_PROPERTY(QString none MEMBER none)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString noStopTitle MEMBER noStopTitle)
    Q_PROPERTY(QString noStopSub MEMBER noStopSub)
    Q_PROPERTY(QString riskToStop MEMBER riskToStop)
    Q_PROPERTY(QString inTrade MEMBER inTrade)
    Q_PROPERTY(QString pending MEMBER pending)
    Q_PROPERTY(QString unrealisedTotal MEMBER unrealisedTotal)
    Q_PROPERTY(QString twoPositions MEMBER twoPositions)
    Q_PROPERTY(QString nextSessions MEMBER nextSessions)
    Q_PROPERTY(QString market MEMBER market)
    Q_PROPERTY(QString via MEMBER via)
    Q_PROPERTY(QString system MEMBER system)

public:
    // The position cards.
    QString position = QStringLiteral("Позиция");
    QString none = QStringLiteral("Нет");
    QString price = QStringLiteral("Цена");
    QString noStopTitle = QStringLiteral("Нет подтверждённого стопа");
    QString noStopSub = QStringLiteral("Бот закроет позицию, если стоп не подтвердится");
    QString riskToStop = QStringLiteral("Риск до стопа");
    QString inTrade = QStringLiteral("В сделке");
    QString pending = QStringLiteral("Заявка ждёт исполнения");
    // The combined block: both instruments' positions.
    QString unrealisedTotal = QStringLiteral("НЕРЕАЛИЗ. ВСЕГО");
    QString twoPositions = QStringLiteral("2 позиции");
    // The next sessions card.
    QString nextSessions = QStringLiteral("Следующие сессии");
    QString market = QStringLiteral("Рынок");
    QString via = QStringLiteral("через");
    // The system sheet.
    QString system = QStringLiteral("Состояние системы");
    bool operator==(const Texts&) const = default;
};

Content content(const std::optional<DashboardData>& data);
// The shown data's time: today's "14:03:07 Ташкент", another day's "12.12 23:59:58 Ташкент",
// "—" when the data have no time.
QString dataTimeText(const std::optional<QDateTime>& lastOkData,
                     const std::optional<QDateTime>& dataAt, const QDateTime& now);
// "позиция 1,5 с · данные 10 с" while the position feed works, else "каждые 5 с".
QString pollText(bool usesPositionFeed, int pollSeconds);
QString footerText(const std::optional<QDateTime>& lastOkData, const QString& poll);
ConnectionBanner connectionBanner(bool offline, const std::optional<QDateTime>& cachedAt);
double cardsOpacity(bool offline, const std::optional<QDateTime>& cachedAt);
// The writers and fallback banners whose app-made alarms exist and are unread.
std::vector<PolicyBanner> policyBanners(const DashboardData& data, const AlarmInbox& inbox,
                                        const QDateTime& now);
// "GC + MGC · Демо", "GC · Демо ••5678", "MGC".
QString instrumentChipText(InstrumentChoice instrument, const std::optional<DashboardData>& data);

View view(const Inputs& inputs);

} // namespace NowView
