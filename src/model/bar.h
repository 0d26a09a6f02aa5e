#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One one-minute candle, normalised: t is the start of its minute, prices are positive and
// the high and low enclose the open and close.
struct Bar {
    double t = 0; // epoch seconds, a whole multiple of 60
    double o = 0;
    double h = 0;
    double l = 0;
    double c = 0;
    double v = 0;               // volume, 0 when not sent
    bool vKnown = false;        // a volume was sent
    std::optional<double> bv;   // volume at the bid, as sent
    std::optional<double> av;   // volume at the ask, as sent
    std::optional<double> dRaw; // the server's delta, as sent
    std::optional<QString> src; // "hb"/"heartbeat" in any case mark heartbeat bars

    // An object with short or long key names, or a positional array [t, o, h, l, c, v?].
    // Numbers may be texts, times seconds, milliseconds or date texts. No bar unless time,
    // open, high, low and close are all there and above 0.
    static std::optional<Bar> parse(const QJsonValue& value);

    // The order-flow delta for the delta pane: none for heartbeat bars, else the server's
    // delta, else ask volume minus bid volume.
    std::optional<double> delta() const;

    friend bool operator==(const Bar&, const Bar&) = default;
};
