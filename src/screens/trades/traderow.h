#pragma once

// One closed trade of the Trades tab's list: badge, number and times, exit chip, prices and
// contracts, result in dollars and in R.

#include "interpret/insightsday.h"

#include <QObject>
#include <QString>
#include <QVariant>

struct TradeRow {
    Q_GADGET
    Q_PROPERTY(QString tradeId MEMBER tradeId)
    Q_PROPERTY(QVariant dir MEMBER dir)
    Q_PROPERTY(QString instTag MEMBER instTag)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString resultText MEMBER resultText)
    Q_PROPERTY(QVariant resultValue MEMBER resultValue)
    Q_PROPERTY(QString rText MEMBER rText)
    Q_PROPERTY(QVariant chip MEMBER chip)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    QString tradeId;
    QVariant dir;    // the direction as sent; undefined when missing
    QString instTag; // empty outside the combined view
    QString title;   // "#3 · 09:31 → 10:05"
    QString detail;  // "2 345.6 → 2 351.2 · 2 контр."
    QString resultText;
    QVariant resultValue; // the net the colour follows; undefined when missing
    QString rText;        // "+1.25 R", empty without R
    QVariant chip;        // an ExitChip, or null
    // What a screen reader says for the row: what it shows, once, in order.
    QString accessibleName;
    bool operator==(const TradeRow&) const = default;

    static TradeRow make(const Insights::DayTrade& t);
};
