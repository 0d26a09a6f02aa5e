/*
 * Works out the lower pane from the bars and merges crowded bars into columns. Both state() and
 * series() take a bar's number from value(), so they agree on which bars are empty. They do not
 * call each other: series() returns data even where state() would hide the pane, so the caller has
 * to ask both. The column merging is independent of the pane and follows from the pitch alone.
 */
#include "chart/chartpanel.h"

#include <algorithm>
#include <cmath>

namespace ChartPanel {

namespace {

// "Объём скрыт", "Дельта скрыта".
QString hiddenTitle(ChartPanelMode mode) {
    // The ending agrees with the noun: Дельта is feminine, Объём masculine.
    return title(mode) +
           (mode == ChartPanelMode::delta ? QStringLiteral(" скрыта") : QStringLiteral(" скрыт"));
}

// Any mode but volume is treated as delta here, so callers rule out off first.
std::optional<double> value(const Bar& bar, ChartPanelMode mode) {
    if (isHeartbeat(bar))
        return std::nullopt;
    if (mode == ChartPanelMode::volume)
        return bar.vKnown ? std::optional<double>(bar.v) : std::nullopt;
    if (bar.dRaw && std::isfinite(*bar.dRaw))
        return *bar.dRaw;
    // Fallback when no finite delta came with the bar: av 120 and bv 80 give 40.
    if (bar.av && bar.bv && std::isfinite(*bar.av) && std::isfinite(*bar.bv))
        return *bar.av - *bar.bv;
    return std::nullopt;
}

QString fixed(double x, int decimals) {
    return QString::number(x, 'f', decimals);
}

} // namespace

bool isHeartbeat(const Bar& bar) {
    if (!bar.src)
        return false;
    const QString s = bar.src->toLower();
    return s == QLatin1String("hb") || s == QLatin1String("heartbeat");
}

bool isLive(const Bar& bar) {
    return bar.src && *bar.src == QLatin1String("live");
}

State state(const std::vector<Bar>& bars, ChartPanelMode mode) {
    if (mode == ChartPanelMode::off)
        return {};
    int count = 0;
    int heartbeats = 0;
    int withValue = 0;
    for (const Bar& bar : bars) {
        // The bar formed on the device says nothing about what the server sends, so it does not
        // count; a lone live bar is no data.
        if (isLive(bar))
            continue;
        ++count;
        if (isHeartbeat(bar))
            ++heartbeats;
        else if (value(bar, mode))
            ++withValue;
    }
    if (count == 0)
        return {false, Hidden::noData, title(mode) + QStringLiteral(": нет данных")};
    // Doubling avoids integer division: of 5 bars, 3 heartbeats hide the pane (6 >= 5) and 2 do
    // not. This comes before the value test because heartbeats have no value and would otherwise
    // be reported as data the server left out.
    if (2 * heartbeats >= count) {
        return {false, Hidden::heartbeat,
                hiddenTitle(mode) + QStringLiteral(": свечи heartbeat (hb), объёма нет")};
    }
    // Heartbeats are in count but not in withValue: of 5 bars with 2 heartbeats, 2 values are too
    // few (4 < 5) and 3 are enough.
    if (2 * withValue < count) {
        return {false, Hidden::noData,
                hiddenTitle(mode) + QStringLiteral(": сервер не прислал ") +
                    (mode == ChartPanelMode::volume ? QStringLiteral("v") : QStringLiteral("d"))};
    }
    return {true, std::nullopt, std::nullopt};
}

std::optional<Series> series(const std::vector<Bar>& bars, ChartPanelMode mode) {
    if (mode == ChartPanelMode::off)
        return std::nullopt;
    Series out;
    out.mode = mode;
    out.values.reserve(bars.size());
    double largest = 0;
    for (const Bar& bar : bars) {
        const std::optional<double> v = value(bar, mode);
        // Empty values are pushed too, so that an index here is the bar's index.
        out.values.push_back(v);
        if (v)
            largest = std::max(largest, mode == ChartPanelMode::delta ? std::abs(*v) : *v);
    }
    // Falls back to 1 so that dividing by the scale cannot divide by zero.
    out.scale = largest > 0 && !bars.empty() ? largest : 1;
    if (mode == ChartPanelMode::delta && !bars.empty()) {
        double sum = 0;
        double cumLargest = 0;
        out.cum.reserve(bars.size());
        for (const std::optional<double>& v : out.values) {
            if (v) {
                sum += *v;
                cumLargest = std::max(cumLargest, std::abs(sum));
                out.cum.push_back(sum);
            } else {
                // A bar without delta leaves a gap, but the sum carries on past it: 5, none, −8
                // give 5, none, −3, with cumScale 5 and cumTotal −3.
                out.cum.push_back(std::nullopt);
            }
        }
        out.cumScale = cumLargest > 0 ? cumLargest : 1;
        out.cumTotal = sum;
    }
    return out;
}

QString compactAmount(double x) {
    // The sign is dropped here; flowText puts its own in front.
    const double a = std::abs(x);
    if (a >= 10000)
        return fixed(a / 1000, 0) + QLatin1Char('k');
    if (a >= 1000)
        return fixed(a / 1000, 1) + QLatin1Char('k');
    return fixed(a, 0);
}

std::optional<QString> flowText(const Bar& bar) {
    QStringList parts;
    if (bar.vKnown && !isHeartbeat(bar))
        parts << QStringLiteral("v ") + compactAmount(bar.v);
    if (const std::optional<double> d = bar.delta(); d && std::isfinite(*d)) {
        // Rounded before the sign is chosen, so −0.4 reads "+0" and not "−0".
        const double whole = std::round(*d);
        parts << QStringLiteral("d ") + (whole >= 0 ? QStringLiteral("+") : QStringLiteral("−")) +
                     compactAmount(whole);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

} // namespace ChartPanel

namespace ChartDensity {

// The fewest bars that together span at least 0.6: a pitch of 0.25 gives 2.4, rounded up to 3. The
// result is at least 1, which the loop in columns() needs to advance.
int groupSize(double pitch) {
    if (pitch >= 0.6 || pitch <= 0 || std::isnan(pitch))
        return 1;
    // Pitch is positive here, so the quotient is finite only up to a bound; clamp it there.
    const double g = std::ceil(0.6 / pitch);
    return g >= 1e6 ? 1000000 : static_cast<int>(g);
}

std::vector<Column> columns(const std::vector<Bar>& bars, const std::vector<double>& xs,
                            double pitch) {
    std::vector<Column> out;
    const std::size_t g = static_cast<std::size_t>(groupSize(pitch));
    // A bar beyond the end of `xs` falls back to its own index.
    const auto slot = [&](std::size_t i) { return i < xs.size() ? xs[i] : double(i); };
    for (std::size_t first = 0; first < bars.size(); first += g) {
        // The last group may be short: 7 bars in threes give 0–2, 3–5 and 6 alone.
        const std::size_t last = std::min(first + g, bars.size()) - 1;
        Column col;
        col.center = (slot(first) + slot(last)) / 2;
        col.o = bars[first].o;
        col.c = bars[last].c;
        col.h = bars[first].h;
        col.l = bars[first].l;
        for (std::size_t i = first + 1; i <= last; ++i) {
            col.h = std::max(col.h, bars[i].h);
            col.l = std::min(col.l, bars[i].l);
        }
        out.push_back(col);
    }
    return out;
}

} // namespace ChartDensity
