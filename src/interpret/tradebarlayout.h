#pragma once

// The geometry of the trade scale: a bar from the stop side (unit 0) to the target side
// (unit 1) with the entry, current price, break-even, trail arm and exit placed on it, the
// coloured stretches, the placed labels, the distance captions and a spoken description.

#include "interpret/tradebarlabel.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// Whether the current price lies beyond an end of the bar and is drawn at that end.
enum class TradeBarPriceOff { none, pastStop, pastTarget };

QString raw(TradeBarPriceOff off);
std::optional<TradeBarPriceOff> tradeBarPriceOffFromRaw(QStringView text);

// Where the exit of a closed trade lies.
enum class TradeBarExit {
    none,
    atStop,
    atTarget,
    atEntry,
    beforeStop,
    beforeTarget,
    beyondStop,
    beyondTarget
};

QString raw(TradeBarExit exit);
std::optional<TradeBarExit> tradeBarExitFromRaw(QStringView text);

// What a trade scale shows: one value, from the presenter through QML to the drawing.
struct TradeBarInput {
    Q_GADGET

public:
    std::optional<double> sl;
    std::optional<double> entry;
    std::optional<double> tp;
    std::optional<double> price;
    std::optional<double> exit;
    std::optional<double> be;
    bool beTriggered = false;
    std::optional<double> originSl;
    std::optional<double> originTp;
    bool stopLocked = false;
    std::optional<double> trailArm;
    bool trailOn = false;
    bool operator==(const TradeBarInput&) const = default;
};

struct TradeBarLayout {
    using Stretch = std::pair<double, double>; // (from, to) in units, from ≤ to

    std::optional<double> slUnit;
    double entryUnit = 0.5;
    std::optional<double> exitUnit;
    std::optional<double> tpUnit;
    std::optional<double> priceUnit; // held to [0, 1]
    std::optional<double> stopMovedUnit;
    std::optional<double> beUnit;
    bool beTriggered = false;
    bool beDashed = false;
    std::optional<double> trailArmUnit;
    std::optional<Stretch> locked;
    std::optional<double> axisLeft;  // price at unit 0
    std::optional<double> axisRight; // price at unit 1
    TradeBarPriceOff priceClamped = TradeBarPriceOff::none;
    std::optional<Stretch> red;   // widest stop to entry
    std::optional<Stretch> green; // entry to target
    bool showToStop = false;
    bool showToTarget = false;
    bool fadeToStop = false;
    bool fadeToTarget = false;
    std::optional<double> toStopMid;
    std::optional<double> toTargetMid;
    std::vector<TradeBarLabel> labels;
    int rows = 1;
    TradeBarExit exitKind = TradeBarExit::none;
    QString a11y;
    double height = 0;
    bool operator==(const TradeBarLayout&) const = default;

    // The scale's value at the drawing's width and font size.
    struct Input : TradeBarInput {
        double barWidth = 0;
        double fontSize = 0;
    };

    // `previous` is the layout kept from an earlier pass, so labels keep their rows.
    static TradeBarLayout make(const Input& input, const std::optional<TradeBarLayout>& previous);
};
