#pragma once

// The waiting card under the bot status card while no position is open: what the bot waits
// for (or why it does not trade), the wait line, and the day's last closed trade, which opens
// its trade sheet.

#include "interpret/flatstate.h"
#include "interpret/waitlevel.h"
#include "model/dashboarddata.h"
#include "model/positionsnapshot.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace WaitCard {

struct View {
    Q_GADGET
    Q_PROPERTY(bool waiting MEMBER waiting)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant detail MEMBER detail)
    // The wait line's inputs; absent values are invalid variants.
    Q_PROPERTY(QVariant wait MEMBER wait)
    Q_PROPERTY(QVariant now MEMBER now)
    Q_PROPERTY(QVariant delta MEMBER delta)
    Q_PROPERTY(QVariant priceAge MEMBER priceAge)
    Q_PROPERTY(bool stale MEMBER stale)
    Q_PROPERTY(QVariant line MEMBER line)
    Q_PROPERTY(QVariant lineShort MEMBER lineShort)
    Q_PROPERTY(QString waitAccessibility MEMBER waitAccessibility)
    Q_PROPERTY(bool hasLast MEMBER hasLast)
    Q_PROPERTY(QString lastDescription MEMBER lastDescription)
    Q_PROPERTY(QString lastMoney MEMBER lastMoney)
    Q_PROPERTY(int lastTone MEMBER lastTone)
    Q_PROPERTY(QString lastTradeId MEMBER lastTradeId)

public:
    bool waiting = false; // the title is the wait state's, with the wait line below
    QString title;
    QVariant detail; // the flat state's detail, invalid when none
    QVariant wait;
    QVariant now;
    QVariant delta;
    QVariant priceAge;
    bool stale = false;
    QVariant line;
    QVariant lineShort;
    QString waitAccessibility;
    bool hasLast = false;
    QString lastDescription;
    QString lastMoney;
    int lastTone = int(Tone::primary);
    QString lastTradeId; // the trade sheet's id; empty without a last trade
    bool operator==(const View&) const = default;
};

// `waiting` while an entry order is reported open, else the market's flat state.
FlatState flatState(const DashboardData& data, const QDateTime& now);
View view(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
          const QDateTime& now, const std::optional<QDateTime>& dataAt,
          const std::optional<QDateTime>& positionAt);
// The same with the last trade's line taken from `last` (made by `lastTrade` of the same day
// data): it reads the whole day's trades, which change only with the day data.
View view(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
          const QDateTime& now, const std::optional<QDateTime>& dataAt,
          const std::optional<QDateTime>& positionAt, const View& last);
// A view with only the last trade's line filled in.
View lastTrade(const DashboardData& data);

} // namespace WaitCard
