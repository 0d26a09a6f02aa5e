/*
 * Simulates a price as a random walk with a wandering drift and a weak pull back to an anchor, and
 * gathers it into one-minute bars. Each step may open a bar, then moves the price and books the
 * second's volume in the last bar; atr14 and ema read those bars. The random engine is shared by
 * all draws, so adding, removing or reordering a draw changes the whole sequence that follows for
 * a given seed.
 */
#include "pricefeed.h"

#include <algorithm>
#include <cmath>

PriceFeed::PriceFeed(quint64 seed, double anchor)
    : m_rng(seed), m_anchor(anchor), m_price(roundTick(anchor)) {}

// Dividing by ten (not multiplying by the tick) gives the double nearest to the tenth.
double PriceFeed::roundTick(double p) {
    return std::round(p * 10) / 10;
}

void PriceFeed::step(qint64 ms) {
    // Integer division drops the seconds: 125000 ms gives 2 * 60 = 120.
    const qint64 minute = ms / 60000 * 60;
    if (m_bars.empty() || m_bars.back().t != minute) {
        // A slowly wandering drift gives stretches of trend between ranges.
        std::normal_distribution<double> driftStep(0.0, 0.0025);
        // The factor 0.96 halves an old drift in about 17 new bars; the clamp bounds the trend.
        m_drift = std::clamp(0.96 * m_drift + driftStep(m_rng), -0.012, 0.012);
        SimBar b;
        b.t = minute;
        b.o = b.h = b.l = b.c = m_price;
        m_bars.push_back(b);
        while (m_bars.size() > keptBars)
            m_bars.pop_front();
    }
    std::normal_distribution<double> noise(0.0, 0.12);
    // Ten points above the anchor pull by −0.004 per step.
    const double pull = (m_anchor - m_price) * 0.0004;
    const double before = m_price;
    m_price = std::max(tick, roundTick(m_price + m_drift + pull + noise(m_rng)));

    SimBar& b = m_bars.back();
    b.c = m_price;
    b.h = std::max(b.h, m_price);
    b.l = std::min(b.l, m_price);
    std::uniform_int_distribution<int> lots(0, 6);
    // A move of 0.2 is two ticks and adds 3 lots to the random 0 to 6.
    const double moved = std::abs(m_price - before) / tick;
    const double volume = lots(m_rng) + std::round(moved * 1.5);
    if (m_price > before) {
        b.av += volume;
    } else if (m_price < before) {
        b.bv += volume;
    } else {
        // An odd volume of 5 splits into 2 and 3, so no lot is lost.
        const double half = std::floor(volume / 2);
        b.av += half;
        b.bv += volume - half;
    }
    b.v = b.av + b.bv;
}

double PriceFeed::atr14() const {
    if (m_bars.size() < 3)
        return 1.5;
    // The growing bar is left out, and the oldest closed bar may serve only as a previous close.
    // Three bars thus give n = 1, which keeps i - 1 in range and n above zero.
    const std::size_t closedCount = m_bars.size() - 1;
    const std::size_t n = std::min<std::size_t>(14, closedCount - 1);
    double sum = 0;
    for (std::size_t i = closedCount - n; i < closedCount; ++i) {
        const SimBar& b = m_bars[i];
        const double prevClose = m_bars[i - 1].c;
        sum += std::max({b.h - b.l, std::abs(b.h - prevClose), std::abs(b.l - prevClose)});
    }
    return sum / double(n);
}

double PriceFeed::ema(int period) const {
    if (m_bars.empty())
        return m_price;
    const double k = 2.0 / (period + 1);
    // Seeds the average with the close four periods back, or the oldest bar if there are fewer:
    // period 20 reads the last 80 bars.
    const std::size_t from =
        m_bars.size() > std::size_t(period) * 4 ? m_bars.size() - period * 4 : 0;
    double e = m_bars[from].c;
    for (std::size_t i = from + 1; i < m_bars.size(); ++i)
        e = m_bars[i].c * k + e * (1 - k);
    return e;
}
