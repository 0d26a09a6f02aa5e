#pragma once

// The risk and limits card: the day's loss against its limit, the drawdown from the day's peak
// against its limit, the losing streak and whether the bot blocked trading.

#include "interpret/insightsrisk.h"
#include "model/dashboarddata.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace RiskCard {

struct LimitRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString usedText MEMBER usedText)
    Q_PROPERTY(QString limitText MEMBER limitText)
    Q_PROPERTY(double pct MEMBER pct)
    Q_PROPERTY(int meterTone MEMBER meterTone)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

public:
    QString title;
    QString usedText;  // primary text
    QString limitText; // " / 500.00 $", muted
    double pct = 0;
    int meterTone = int(Tone::pos);
    QString subtitle;
    bool operator==(const LimitRow&) const = default;
};

struct View {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString pillText MEMBER pillText)
    Q_PROPERTY(int pillTone MEMBER pillTone)
    Q_PROPERTY(QVariant lockReason MEMBER lockReason)
    Q_PROPERTY(RiskCard::LimitRow daily MEMBER daily)
    Q_PROPERTY(RiskCard::LimitRow drawdown MEMBER drawdown)
    Q_PROPERTY(QString streakTitle MEMBER streakTitle)
    Q_PROPERTY(QString streakText MEMBER streakText)
    Q_PROPERTY(QString maxText MEMBER maxText)
    Q_PROPERTY(int streak MEMBER streak)
    Q_PROPERTY(int maxLosses MEMBER maxLosses)
    Q_PROPERTY(QString streakNote MEMBER streakNote)

public:
    QString title = QStringLiteral("Риск и лимиты дня");
    QString pillText;
    int pillTone = int(Tone::pos);
    QVariant lockReason; // shown only while locked; invalid otherwise
    LimitRow daily;
    LimitRow drawdown;
    QString streakTitle = QStringLiteral("Убытки подряд");
    QString streakText;
    QString maxText; // " / 5"
    int streak = 0;
    int maxLosses = 5;
    QString streakNote = QStringLiteral("сброс после прибыльной сделки");
    bool operator==(const View&) const = default;
};

// Negative from 80, warning from 50 (both inclusive), else the row's own tone.
Tone limitTone(std::optional<double> pct, Tone own);
// "125.50 $" and " / 500.00 $" (or " / —").
std::pair<QString, QString> limitAmounts(double used, std::optional<double> limit);
// True when the day's net is 0 or more; a missing net counts 0, one that is not a number not.
bool dayInPlus(const DashboardData& data);
QString dailySubtitle(const Insights::Risk& risk, bool inPlus);
QString drawdownSubtitle(const Insights::Risk& risk);
View view(const DashboardData& data);

} // namespace RiskCard
