#pragma once

// The levels card: the previous session's VAH, POC and VAL against the current price, highest
// first, with the gaps between neighbours, or the empty card when the bot has no levels.

#include "interpret/calc.h"
#include "model/dashboarddata.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace LevelsCard {

// How a ladder row is coloured: the price, the point of control, the other two levels.
enum class Kind { price, poc, level };

// A gap above 20 points is drawn long; its size is written only next to the price.
inline constexpr double wideGap = 20;
inline constexpr double wideBar = 26;
inline constexpr double narrowBar = 12;

struct Gap {
    double barHeight = narrowBar;
    QString text; // empty: no text
    bool operator==(const Gap&) const = default;
};

// The gap between two neighbouring rows.
Gap gap(const Calc::LadderRow& upper, const Calc::LadderRow& lower);

struct Row {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(bool gapBelow MEMBER gapBelow)
    Q_PROPERTY(double gapHeight MEMBER gapHeight)
    Q_PROPERTY(QString gapText MEMBER gapText)

public:
    QString label;
    QString value;  // "2 345.6", "—" when not finite
    QString detail; // "сейчас", "+3.2 пт", "—"
    int kind = int(Kind::level);
    bool gapBelow = false; // every row but the last
    double gapHeight = 0;
    QString gapText;
    bool operator==(const Row&) const = default;
};

Row row(const Calc::LadderRow& ladderRow);

struct View {
    Q_GADGET
    Q_PROPERTY(bool hasLadder READ hasLadder)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QVariant valueArea READ valueAreaValue)
    Q_PROPERTY(QString emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(QString emptyText MEMBER emptyText)

public:
    QString title = QStringLiteral("Уровни прошлой сессии");
    QString note;
    // QML reads them through the view model's list, updated in place.
    std::vector<Row> rows;
    std::optional<QString> valueArea;
    QString emptyIcon = QStringLiteral("chart.bar.xaxis");
    QString emptyTitle = QStringLiteral("Уровней пока нет");
    QString emptyText;

    bool hasLadder() const { return !rows.empty(); }
    QVariant valueAreaValue() const { return valueArea ? QVariant(*valueArea) : QVariant(); }
    bool operator==(const View&) const = default;
};

View levelsCard(const std::optional<DashboardData>& data);

} // namespace LevelsCard
