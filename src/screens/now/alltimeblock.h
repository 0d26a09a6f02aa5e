#pragma once

// The all-time block: today's and the total P&L tiles, balance, trades and win-rate tiles, the
// curve card's texts and the daily-limit card.

#include "interpret/alltime.h"
#include "interpret/insightsrisk.h"
#include "model/dashboarddata.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace AllTimeBlock {

struct Tile {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString sub MEMBER sub)
    Q_PROPERTY(int valueTone MEMBER valueTone)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString title;
    QString value;
    QString sub;
    int valueTone = int(Tone::primary);
    QString spoken;
    bool operator==(const Tile&) const = default;
};

// The trades tile: count, wins ▲ and losses ▼ (or "—"), longs and shorts.
struct TradesTile {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool hasWins MEMBER hasWins)
    Q_PROPERTY(QString winsText MEMBER winsText)
    Q_PROPERTY(QString lossesText MEMBER lossesText)
    Q_PROPERTY(QString sideText MEMBER sideText)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString title = QStringLiteral("Сделки");
    QString value;
    bool hasWins = false;
    QString winsText;   // "12▲"
    QString lossesText; // " 7▼"
    QString sideText;
    QString spoken;
    bool operator==(const TradesTile&) const = default;
};

struct CurveCard {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString netText MEMBER netText)
    Q_PROPERTY(int netTone MEMBER netTone)
    Q_PROPERTY(QString peakText MEMBER peakText)
    Q_PROPERTY(QString hint MEMBER hint)
    Q_PROPERTY(bool hasPoints MEMBER hasPoints)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    Q_PROPERTY(QString spoken MEMBER spoken)
    Q_PROPERTY(QString spokenHint MEMBER spokenHint)

public:
    QString title = QStringLiteral("КРИВАЯ P&L ВСЕГО");
    QString netText;
    int netTone = int(Tone::primary);
    QString peakText;
    QString hint = QStringLiteral("зажмите и ведите по графику");
    bool hasPoints = false;
    QString emptyText = QStringLiteral("Закрытых сделок в ответе нет.");
    QString spoken;
    QString spokenHint = QStringLiteral("Зажмите график, чтобы увидеть сделку");
    bool operator==(const CurveCard&) const = default;
};

// One point's read-out under the curve.
struct Readout {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString money MEMBER money)
    Q_PROPERTY(int tone MEMBER tone)

public:
    bool shown = false;
    QString caption;
    QString money; // "+12.00 $ · итог +340.00 $"
    int tone = int(Tone::primary);
    bool operator==(const Readout&) const = default;
};

struct DailyLimit {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool hasLimit MEMBER hasLimit)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString usedText MEMBER usedText)
    Q_PROPERTY(double pct MEMBER pct)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(QString accessibility MEMBER accessibility)

public:
    QString title = QStringLiteral("Дневной лимит");
    bool hasLimit = false;
    QString detail; // "из 500 $ · 60%"
    QString usedText;
    double pct = 0;
    int tone = int(Tone::muted);
    QString accessibility;
    bool operator==(const DailyLimit&) const = default;
};

struct View {
    Q_GADGET
    Q_PROPERTY(AllTimeBlock::Tile today MEMBER today)
    Q_PROPERTY(AllTimeBlock::Tile total MEMBER total)
    Q_PROPERTY(AllTimeBlock::Tile balance MEMBER balance)
    Q_PROPERTY(AllTimeBlock::TradesTile trades MEMBER trades)
    Q_PROPERTY(AllTimeBlock::Tile winRate MEMBER winRate)
    Q_PROPERTY(AllTimeBlock::CurveCard curveCard MEMBER curveCard)
    Q_PROPERTY(AllTimeBlock::Readout lastReadout MEMBER lastReadout)
    Q_PROPERTY(AllTimeBlock::DailyLimit dailyLimit MEMBER dailyLimit)

public:
    Tile today;
    Tile total;
    Tile balance;
    TradesTile trades;
    Tile winRate;
    CurveCard curveCard;
    Readout lastReadout;
    DailyLimit dailyLimit;
    bool operator==(const View&) const = default;
};

Tile todayTile(const AllTime::TodayCounts& today);
Tile totalTile(const AllTime::Totals& totals);
Tile balanceTile(const AllTime::Totals& totals);
TradesTile tradesTile(const AllTime::Totals& totals);
Tile winRateTile(const AllTime::Totals& totals);
// Primary text without a rate, positive from 50, negative below (also for a rate that is not a
// number).
Tone winRateTone(std::optional<double> rate);
CurveCard curveCard(const AllTime::Totals& totals, const AllTime::Curve& curve);
Readout readout(const std::optional<AllTime::Point>& point);

// The daily-limit card's own thresholds: muted without a limit, negative from 85, warning from
// 60, else positive (also for a share that is not a number).
Tone usageTone(std::optional<double> pct);
DailyLimit dailyLimit(const Insights::Risk& risk);

View view(const DashboardData& data, const QDateTime& now);

// The block of the answer shown, built once per answer: the trade history behind it does not
// change between answers, and the clock only decides whether the account's balance is still
// fresh enough to show (120 s), so a tick re-checks that alone.
class Builder {
public:
    // The block of `data`, rebuilt only when `revision` (the store's count of answers) moved.
    const View& view(const DashboardData& data, quint64 revision, const QDateTime& now);
    // The curve of the last answer built.
    const AllTime::Curve& curve() const { return m_curve; }
    // How many times the block was built whole (for tests).
    int builds() const { return m_builds; }

private:
    std::optional<quint64> m_revision;
    AllTime::Curve m_curve;
    AllTime::Totals m_totals;
    View m_view;
    int m_builds = 0;
};

} // namespace AllTimeBlock
