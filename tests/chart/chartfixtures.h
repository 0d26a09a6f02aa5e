#pragma once

// Bars for the chart's tests: one-minute candles from a start time.

#include "chart/chartlevel.h"
#include "model/bar.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <cmath>
#include <vector>

namespace ChartFixtures {

// Epoch seconds of a UTC wall time.
inline double utc(int y, int mo, int d, int h, int mi) {
    return double(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toSecsSinceEpoch());
}

inline Bar bar(double t, double o, double h, double l, double c, std::optional<double> v = 100) {
    Bar b;
    b.t = t;
    b.o = o;
    b.h = h;
    b.l = l;
    b.c = c;
    if (v) {
        b.v = *v;
        b.vKnown = true;
    }
    return b;
}

// n consecutive minutes from t0, rising 0.1 a minute around 2000.
inline std::vector<Bar> minutes(double t0, int n, double base = 2000) {
    std::vector<Bar> out;
    for (int i = 0; i < n; ++i) {
        const double o = base + 0.1 * i + (i % 3 == 0 ? 0.3 : 0);
        const double c = base + 0.1 * i + (i % 2 == 0 ? 0.5 : -0.2);
        out.push_back(bar(t0 + 60.0 * i, o, std::max(o, c) + 0.4, std::min(o, c) - 0.4, c,
                          100 + (i % 7) * 30));
    }
    return out;
}

// The levels at `offsets` from the price `p`, one per kind in order; NaN leaves a kind out.
inline std::vector<ChartLevel> levelsAround(double p, const QList<double>& offsets) {
    std::vector<ChartLevel> out;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        if (!std::isnan(offsets[i]))
            out.push_back({allChartLevelKinds[std::size_t(i)], p + offsets[i]});
    }
    return out;
}

// The position's entry, stop, target and trail at `offsets` from `p`, placed at `placed`; NaN
// leaves one out.
inline std::vector<ChartOrder> ordersAround(double p, double placed, const QList<double>& offsets) {
    const ChartOrderKind kinds[] = {ChartOrderKind::entry, ChartOrderKind::stop,
                                    ChartOrderKind::target, ChartOrderKind::trail};
    std::vector<ChartOrder> out;
    for (qsizetype i = 0; i < offsets.size() && i < qsizetype(std::size(kinds)); ++i) {
        if (!std::isnan(offsets[i]))
            out.push_back({kinds[i], p + offsets[i], placed});
    }
    return out;
}

} // namespace ChartFixtures
