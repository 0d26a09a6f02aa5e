#pragma once

#include <QtGlobal>

#include <deque>
#include <random>

// One-minute candle as the simulation keeps it; volumes are the GC contract's.
struct SimBar {
    qint64 t = 0; // minute start, epoch seconds
    double o = 0, h = 0, l = 0, c = 0;
    double v = 0, bv = 0, av = 0;
    bool operator==(const SimBar&) const = default;
};

// The gold price, stepped once per second of open market, with its one-minute bars.
// GC and MGC follow the same price; MGC volumes are scaled when the bars are sent.
class PriceFeed {
public:
    static constexpr double tick = 0.1;
    static constexpr std::size_t keptBars = 1500;

    PriceFeed(quint64 seed, double anchor);

    // One second of trading at ms (a whole second); opens a new bar at each new minute.
    void step(qint64 ms);

    double price() const { return m_price; }
    // Closed bars followed by the current, growing one (the last element).
    const std::deque<SimBar>& bars() const { return m_bars; }
    // Average true range of the last 14 closed bars, in points.
    double atr14() const;
    double ema(int period) const;
    // The current drift in points per second: the trend the bot tries to follow.
    double drift() const { return m_drift; }

    static double roundTick(double p);

private:
    std::mt19937_64 m_rng;
    double m_anchor;
    double m_price;
    double m_drift = 0;
    std::deque<SimBar> m_bars;
};
