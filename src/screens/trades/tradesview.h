#pragma once

// The Trades tab as the screen shows it: which content it carries, the day summary, the
// filters with the best and worst trade, the list's title and height, and the curve card's
// read-out. Pure functions of the day data; the view model only hands their values to QML.

#include "interpret/calc.h"
#include "interpret/insightsday.h"
#include "model/dashboarddata.h"
#include "screens/trades/traderow.h"
#include "ui/themeid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

// A piece of a line of text; QML gives each its colour from the theme.
struct TextRun {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int role READ roleIndex)
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(bool bold MEMBER bold)

public:
    // The run's colour: a text row, or the P&L colour of `value`.
    enum class Role { primary, secondary, muted, pnl };

    QString text;
    Role role = Role::primary;
    QVariant value; // the amount `pnl` colours; undefined when missing
    bool bold = false;

    int roleIndex() const { return static_cast<int>(role); }
    bool operator==(const TextRun&) const = default;
};

// One line of runs, as RunsText.qml shows it.
struct TextRuns {
    Q_GADGET

public:
    std::vector<TextRun> runs;
    bool operator==(const TextRuns&) const = default;

    // The line as styled text in the colours of the theme named by its raw value; QML passes
    // Theme.raw, so the text follows a theme change.
    Q_INVOKABLE QString markup(const QString& theme) const;
};

namespace TradesView {

// Runs as styled text: each in its role's colour in `theme`, bold where asked, the texts
// escaped so that a "<" or "&" from the dashboard shows as written.
QString runsMarkup(const std::vector<TextRun>& runs, ThemeID theme);

inline const QString title = QStringLiteral("Сделки");

// What the column shows under the title, first match wins.
enum class Content { placeholder, noBotData, noTrades, trades };

Content content(const std::optional<DashboardData>& data);
// The same with the day's list already worked out (`Insights::dayTrades(*data)`).
Content content(const std::optional<DashboardData>& data,
                const std::vector<Insights::DayTrade>& day);

// "Торговый день 13 декабря · все запуски бота"; none without day data.
std::optional<QString> subtitle(const std::optional<DashboardData>& data);

// The empty card of the no-bot-data and no-trades states.
struct EmptyState {
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant text MEMBER text)

public:
    QString icon;
    QString title;
    QVariant text; // undefined: no text line
    bool operator==(const EmptyState&) const = default;
};

EmptyState emptyState(const std::optional<DashboardData>& data);

// The open position's unrealised result, else the day data's; none without an open position.
std::optional<double> openPnl(const std::optional<Calc::Position>& position,
                              const Insights::Summary& day);

struct SummaryCard {
    Q_GADGET
    Q_PROPERTY(QString headline MEMBER headline)
    Q_PROPERTY(QString netText MEMBER netText)
    Q_PROPERTY(QVariant netValue MEMBER netValue)
    Q_PROPERTY(bool hasOpenLine MEMBER hasOpenLine)
    Q_PROPERTY(QVariant openLine READ openLineValue)
    Q_PROPERTY(QString openSpoken MEMBER openSpoken)
    Q_PROPERTY(QString countLabel MEMBER countLabel)
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(QString winRateLabel MEMBER winRateLabel)
    Q_PROPERTY(QString winRateText MEMBER winRateText)
    Q_PROPERTY(QString winsText MEMBER winsText)
    Q_PROPERTY(QString lossesText MEMBER lossesText)
    Q_PROPERTY(QString profitFactorLabel MEMBER profitFactorLabel)
    Q_PROPERTY(QString profitFactorText MEMBER profitFactorText)
    Q_PROPERTY(QString expectancyLabel MEMBER expectancyLabel)
    Q_PROPERTY(QString expectancyText MEMBER expectancyText)
    Q_PROPERTY(QVariant expectancyValue MEMBER expectancyValue)
    Q_PROPERTY(QString feesLabel MEMBER feesLabel)
    Q_PROPERTY(QString feesText MEMBER feesText)

public:
    QString headline;
    QString netText;
    QVariant netValue;
    bool hasOpenLine = false;
    TextRuns openLine;
    QString openSpoken;
    QString countLabel;
    QString countText;
    QString winRateLabel;
    QString winRateText;
    QString winsText;
    QString lossesText;
    QString profitFactorLabel;
    QString profitFactorText;
    QString expectancyLabel;
    QString expectancyText;
    QVariant expectancyValue;
    QString feesLabel;
    QString feesText;
    bool operator==(const SummaryCard&) const = default;

    QVariant openLineValue() const { return QVariant::fromValue(openLine); }
};

SummaryCard summaryCard(const Insights::Summary& day, std::optional<double> openPnl);

// "Открытая позиция: " + signed money + " · не входит в итог", as runs.
std::vector<TextRun> openPositionLine(double x);
QString openPositionSpoken(double x);

// A best or worst tile; disabled without a trade.
struct TradeTile {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString moneyText MEMBER moneyText)
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(QString sub MEMBER sub)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString tradeId MEMBER tradeId)

public:
    QString title;
    QString moneyText;
    QVariant value;
    QString sub;
    bool enabled = false;
    QString tradeId;
    bool operator==(const TradeTile&) const = default;
};

TradeTile tradeTile(const QString& title, const std::optional<Insights::DayTrade>& trade);

// The filters over the day's trades and what they select.
struct Filters {
    Q_GADGET
    Q_PROPERTY(QVariantList segments MEMBER segments)
    Q_PROPERTY(QString directionLabel MEMBER directionLabel)
    Q_PROPERTY(QString directionTitle MEMBER directionTitle)
    Q_PROPERTY(QStringList directionItems MEMBER directionItems)
    Q_PROPERTY(QString sidesText MEMBER sidesText)
    Q_PROPERTY(QVariant best READ bestTile)
    Q_PROPERTY(QVariant worst READ worstTile)
    Q_PROPERTY(QString listTitle MEMBER listTitle)
    Q_PROPERTY(QString listTrailing MEMBER listTrailing)
    Q_PROPERTY(QVariant listValue MEMBER listValue)
    Q_PROPERTY(bool listEmpty MEMBER listEmpty)
    Q_PROPERTY(QString emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle)

public:
    QVariantList segments; // objects with title and count, for the kit's segmented control
    QString directionLabel;
    QString directionTitle; // the direction menu's name for a reader
    QStringList directionItems;
    QString sidesText;
    TradeTile best;
    TradeTile worst;
    QString listTitle;
    QString listTrailing;
    QVariant listValue;
    bool listEmpty = true;
    QString emptyIcon;
    QString emptyTitle;
    bool operator==(const Filters&) const = default;

    QVariant bestTile() const { return QVariant::fromValue(best); }
    QVariant worstTile() const { return QVariant::fromValue(worst); }
};

// `seg` 0 all, 1 wins, 2 losses; `dirFilter` 0 all, 1 long, 2 short. The segment counts are
// over all the day's trades whatever the direction.
Filters filters(const std::vector<Insights::DayTrade>& day, int seg, int dirFilter,
                const std::optional<QString>& tradingDay);

// The list's rows, newest first.
std::vector<TradeRow> listRows(const std::vector<Insights::DayTrade>& day, int seg, int dirFilter);
// The same from `rows`, the rows of every trade of `day` in the day's order (`dayRows`).
std::vector<TradeRow> listRows(const std::vector<Insights::DayTrade>& day,
                               const std::vector<TradeRow>& rows, int seg, int dirFilter);

// The row of every trade of `day`, in the day's order. A trade equal to the one at the same
// place of `previous` keeps its row from `previousRows` (made from `previous` by this function),
// so a new answer formats only the trades it changed.
std::vector<TradeRow> dayRows(const std::vector<Insights::DayTrade>& day,
                              const std::vector<Insights::DayTrade>& previous = {},
                              const std::vector<TradeRow>& previousRows = {});

// "13 декабря · 5 сделок · 60%".
QString listTitle(const std::optional<QString>& tradingDay, const Insights::Summary& list);

// A list row's height from the full-size line boxes of its title and its detail line: 11 above
// and below the taller of the 38 pt badge and the two lines, never under 60 pt.
double rowHeight(double titleLine, double detailLine);

// Room for up to seven rows of `rowHeight` (60 pt at the default text size) and the hairlines
// between them.
double listHeight(std::int64_t count, double rowHeight = 60);

// The curve card's two read-out lines for the shown trade.
struct CurveReadout {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QVariant first READ firstValue)
    Q_PROPERTY(QVariant second READ secondValue)

public:
    bool shown = false;
    TextRuns first;
    TextRuns second;
    bool operator==(const CurveReadout&) const = default;

    QVariant firstValue() const { return QVariant::fromValue(first); }
    QVariant secondValue() const { return QVariant::fromValue(second); }
};

inline const QString curveTitle = QStringLiteral("Кривая P&L");
inline const QString curveHint = QStringLiteral("зажмите и ведите по графику");

std::vector<TextRun> scrubReadout(const Insights::DayTrade& shown, bool scrubbing);
std::vector<TextRun> resultReadout(const Insights::DayTrade& shown);
CurveReadout curveReadout(const std::optional<Insights::DayTrade>& shown, bool scrubbing);

// The chart's value labels: "+2.5k", "−340".
QString compactMoney(double v);

} // namespace TradesView
