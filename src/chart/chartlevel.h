#pragma once

// The bot's price lines as the chart draws them: the value-area and trend-away levels, the
// open position's orders and the day's trade marks.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class ChartLevelKind { vah, poc, val, long_, short_ };

inline constexpr std::array allChartLevelKinds{ChartLevelKind::vah, ChartLevelKind::poc,
                                               ChartLevelKind::val, ChartLevelKind::long_,
                                               ChartLevelKind::short_};

// "VAH", "POC", "VAL", "LONG", "SHORT".
QString raw(ChartLevelKind kind);
// Exactly one of the five raw values, case-sensitive; anything else is none.
std::optional<ChartLevelKind> chartLevelKindFromRaw(QStringView text);
// The trend-away lines LONG and SHORT.
bool isTrend(ChartLevelKind kind);

struct ChartLevel {
    ChartLevelKind kind = ChartLevelKind::vah;
    double price = 0;
    bool operator==(const ChartLevel&) const = default;
};

enum class ChartOrderKind { entry, stop, target, trail, stopInit };

// The key of an order line in the held price range: "en", "sl", "tp", "tr", "sl0".
QString lineKey(ChartOrderKind kind);
// The word of its axis tag ("ВХОД", "СТОП", "ЦЕЛЬ", "ТРЕЙЛ"); the initial stop has none.
std::optional<QString> tagWord(ChartOrderKind kind);

struct ChartOrder {
    ChartOrderKind kind = ChartOrderKind::entry;
    double price = 0;
    std::optional<double> t; // epoch seconds from which the line is drawn
    bool operator==(const ChartOrder&) const = default;
};

struct ChartTradeMark {
    bool isLong = false;
    double entry = 0;
    std::optional<double> exit;
    double openT = 0; // epoch seconds
    std::optional<double> closeT;
    bool win = false; // the net is known and above 0
    bool operator==(const ChartTradeMark&) const = default;
};
