#pragma once

// The detail sheet of one trade, presented by the tab container for the store's trade-sheet
// request whatever tab asked for it: the look-up of the trade in the current day data, and
// every text of the details.

#include "interpret/insightsday.h"
#include "interpret/tradebarlayout.h"
#include "model/dashboarddata.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace TradeSheet {

struct Lookup {
    std::optional<Trade> trade;
    std::optional<Insights::DayTrade> dayTrade; // none outside the trading day's list
    QString title;                              // "Сделка #4", else "Сделка"
    bool operator==(const Lookup&) const = default;
};

// The trade with this identity, first among the day's trades, then among every trade of the
// answer. A trade whose net was corrected since the sheet opened keeps its sheet: only when no
// identity matches exactly is the first trade matching on everything but the net taken.
Lookup lookup(const std::optional<DashboardData>& data, const QString& id);

// "14 июня, 09:31:05" from the bot's short stamp "06-14 09:31:05", else its clock alone.
QString openTimeText(const std::optional<QString>& openTk);

// A Tashkent time and the New York clock of `newYork`: "09:31:05 · 00:31 ET", each time kept
// whole and the line breaking only after the separator.
QString timesText(const QString& tashkent, const std::optional<QString>& newYork);

// "LONG · 3 контракта".
QString subtitle(const Trade& trade);

struct Row {
    Q_GADGET
    Q_PROPERTY(QString k MEMBER k)
    Q_PROPERTY(QString v MEMBER v)
    Q_PROPERTY(bool pnl MEMBER pnl)
    Q_PROPERTY(QVariant value MEMBER value)

public:
    QString k;
    QString v;
    bool pnl = false; // coloured by the sign of `value`, else primary text
    QVariant value;
    bool operator==(const Row&) const = default;
};

struct View {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool found MEMBER found)
    Q_PROPERTY(QString notFoundIcon MEMBER notFoundIcon)
    Q_PROPERTY(QString notFoundTitle MEMBER notFoundTitle)
    Q_PROPERTY(QString notFoundText MEMBER notFoundText)
    Q_PROPERTY(QVariant dir MEMBER dir)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QVariant chip MEMBER chip)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(QString resultText MEMBER resultText)
    Q_PROPERTY(QVariant resultValue MEMBER resultValue)
    Q_PROPERTY(TradeBarInput bar MEMBER bar)
    Q_PROPERTY(QVariantList rows MEMBER rows)
    Q_PROPERTY(bool hasBanner MEMBER hasBanner)
    Q_PROPERTY(QString bannerIcon MEMBER bannerIcon)
    Q_PROPERTY(QString bannerTitle MEMBER bannerTitle)
    Q_PROPERTY(QVariant bannerText MEMBER bannerText)
    Q_PROPERTY(QString reasonTitle MEMBER reasonTitle)
    Q_PROPERTY(QString reasonText MEMBER reasonText)
    Q_PROPERTY(QString exitTitle MEMBER exitTitle)
    Q_PROPERTY(QString exitKind MEMBER exitKind)
    Q_PROPERTY(QString exitText MEMBER exitText)

public:
    QString title;
    bool found = false;
    QString notFoundIcon;
    QString notFoundTitle;
    QString notFoundText;
    QVariant dir;
    QString subtitle;
    QVariant chip; // an ExitChip, or null
    QString source;
    QString resultText;
    QVariant resultValue;
    TradeBarInput bar; // stop, entry, target and exit on the trade scale
    QVariantList rows; // Row values
    bool hasBanner = false;
    QString bannerIcon;
    QString bannerTitle;
    QVariant bannerText;
    QString reasonTitle;
    QString reasonText; // redacted; empty: no section
    QString exitTitle;
    QString exitKind;
    QString exitText; // redacted; empty: no section
    bool operator==(const View&) const = default;
};

// The sheet for the trade with this identity in the current day data.
View view(const std::optional<DashboardData>& data, const QString& id);

} // namespace TradeSheet
