#pragma once

// The lower pane (volume or delta) of the chart: whether it can be shown over some bars and
// why not, its values, and the flow text of one bar. Also the merging of bars into pixel
// columns when they are too dense for candles. Pure functions.

#include "chart/chartpanelmode.h"
#include "model/bar.h"

#include <QString>

#include <optional>
#include <vector>

namespace ChartPanel {

enum class Hidden { heartbeat, noData };

struct State {
    bool shown = false;
    std::optional<Hidden> reason;
    std::optional<QString> note;
    bool operator==(const State&) const = default;
};

struct Series {
    ChartPanelMode mode = ChartPanelMode::volume;
    std::vector<std::optional<double>> values; // one per bar
    double scale = 1;
    std::vector<std::optional<double>> cum; // running delta, delta mode only
    double cumScale = 1;
    double cumTotal = 0;
    bool operator==(const Series&) const = default;
};

// A bar whose source is "hb" or "heartbeat" in any letter case.
bool isHeartbeat(const Bar& bar);
// The bar formed on the device from the live price (source exactly "live").
bool isLive(const Bar& bar);

State state(const std::vector<Bar>& bars, ChartPanelMode mode);
std::optional<Series> series(const std::vector<Bar>& bars, ChartPanelMode mode);

// |x| as "12k", "1.2k" or "999".
QString compactAmount(double x);
// "v 1.2k · d +350"; none without volume and delta.
std::optional<QString> flowText(const Bar& bar);

} // namespace ChartPanel

namespace ChartDensity {

struct Column {
    double center = 0; // in slots
    double o = 0;
    double h = 0;
    double l = 0;
    double c = 0;
    bool operator==(const Column&) const = default;
};

int groupSize(double pitch);
// `xs` are the bars' slots; when empty, 0, 1, 2, …
std::vector<Column> columns(const std::vector<Bar>& bars, const std::vector<double>& xs,
                            double pitch);

} // namespace ChartDensity
