/*
 * Turns the prices of a trade into the geometry of its scale. make() picks an axis, two prices
 * standing for units 0 and 1, and converts the other prices through it into marks, stretches and
 * labels. The labels are sorted by unit, passed through the four placement steps of TradeBarLabel,
 * and their final rows then decide caption fading, row count and height. The axis may fall in
 * price, as for a short trade, and the same arithmetic serves both directions. The previous layout
 * contributes nothing but its label rows.
 */
#include "interpret/tradebarlayout.h"

#include "interpret/stickybrackets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Axis = std::pair<double, double>; // (L, R): prices at units 0 and 1

// Missing, NaN, infinite, zero and negative prices are all treated as absent.
bool isUsablePrice(std::optional<double> price) {
    return price && std::isfinite(*price) && *price > 0;
}

std::optional<double> ifUsable(std::optional<double> price) {
    return isUsablePrice(price) ? price : std::nullopt;
}

// Holds for a falling axis too: on (110, 100) the price 107.5 gives -2.5 / -10 = 0.25. The result
// is not limited to 0..1, and an axis without length gives 0.5 instead of a division by zero.
double unitOf(const Axis& axis, double v) {
    const auto [l, r] = axis;
    return r == l ? 0.5 : (v - l) / (r - l);
}

// Widens the far end of the axis past a trail arm that lies beyond it.
void widenForArm(Axis& axis, std::optional<double> arm) {
    if (!arm || axis.first == axis.second)
        return;
    // The end moves 10% of the new length beyond the arm, so the arm does not sit on the edge. On
    // (100, 110) an arm at 120 gives a right end of 120 + 0.1 × 20 = 122 and the arm lands at 20 /
    // 22, about 0.91.
    const double f = unitOf(axis, *arm);
    if (f > 1)
        axis.second = *arm + 0.1 * (*arm - axis.first);
    else if (f < 0)
        axis.first = *arm + 0.1 * (*arm - axis.second);
}

// The axis without the origin brackets; `widen` says whether exit and arm may still widen it.
std::optional<Axis> fallbackAxis(const TradeBarLayout::Input& in, bool& widen) {
    const auto sl = ifUsable(in.sl);
    const auto tp = ifUsable(in.tp);
    const auto s = StickyBrackets::pickOriginStop({ifUsable(in.originSl), sl}, in.entry, tp);
    widen = true;
    // Spans the axis from the entry when no stop can: to the target, else to the exit, else one
    // price unit to either side. That last axis has no real bracket behind it, puts the entry at
    // 0.5 and is not to be widened.
    const auto fromEntry = [&]() -> std::optional<Axis> {
        if (!in.entry)
            return std::nullopt;
        const double e = *in.entry;
        if (tp && *tp != e)
            return Axis{e, *tp};
        if (in.exit && *in.exit != e)
            return Axis{e, *in.exit};
        widen = false;
        return Axis{e - 1, e + 1};
    };
    if (tp && s && *tp != *s)
        return Axis{*s, *tp};
    if (!sl)
        return fromEntry();
    if (!tp || *tp == *sl) {
        if (!in.entry)
            return std::nullopt;
        // A stop lying on the entry would give an axis without length.
        if (*in.entry == *sl)
            return fromEntry();
        return Axis{*sl, *in.entry};
    }
    // Stop and target are usable and differ here, so the current stop serves when the picked one
    // is absent or equals the target.
    return Axis{*sl, *tp};
}

// With two differing origin brackets the axis ignores the current stop and target, so moving them
// does not rescale the bar; just the trail arm can stretch it. Otherwise fallbackAxis() chooses.
std::optional<Axis> axisOf(const TradeBarLayout::Input& in, std::optional<double> arm) {
    const auto originSl = ifUsable(in.originSl);
    const auto originTp = ifUsable(in.originTp);
    if (originSl && originTp && *originSl != *originTp) {
        Axis axis{*originSl, *originTp};
        widenForArm(axis, arm);
        return axis;
    }
    bool widen = true;
    std::optional<Axis> axis = fallbackAxis(in, widen);
    if (!axis || !widen)
        return axis;
    // An exit outside becomes the end itself, without a margin: on (100, 110) an exit at 95 gives
    // (95, 110). The arm comes afterwards, so it is measured against the axis that already
    // includes the exit.
    if (isUsablePrice(in.exit) && axis->first != axis->second) {
        const double u = unitOf(*axis, *in.exit);
        if (u < 0)
            axis->first = *in.exit;
        else if (u > 1)
            axis->second = *in.exit;
    }
    widenForArm(*axis, arm);
    return axis;
}

// Compares the exit `e` with the stop `s`, the entry `n` and the target `t`. The order decides
// ties: a stop moved onto the entry reports atStop, not atEntry. Without an entry just the two
// exact hits can be told, since the other cases need a direction.
TradeBarExit classifyExit(std::optional<double> e, std::optional<double> s, std::optional<double> n,
                          std::optional<double> t) {
    // The small excess over 0.05 keeps a difference of 0.05 within the limit despite rounding.
    constexpr double tol = 0.050000001;
    const auto strictlyBetween = [](double v, double a, double b) {
        return std::min(a, b) + 1e-9 < v && v < std::max(a, b) - 1e-9;
    };
    if (!e)
        return TradeBarExit::none;
    if (s && std::fabs(*e - *s) <= tol)
        return TradeBarExit::atStop;
    if (t && std::fabs(*e - *t) <= tol)
        return TradeBarExit::atTarget;
    if (!n)
        return TradeBarExit::none;
    if (std::fabs(*e - *n) <= tol)
        return TradeBarExit::atEntry;
    if (s && strictlyBetween(*e, *n, *s))
        return TradeBarExit::beforeStop;
    if (t && strictlyBetween(*e, *n, *t))
        return TradeBarExit::beforeTarget;
    // The product is positive when the exit continues past the stop in the direction from entry to
    // stop, for long and short alike: entry 100, stop 95, exit 93 give -5 × -2 = 10.
    if (s && *s != *n && (*s - *n) * (*e - *s) > 0)
        return TradeBarExit::beyondStop;
    if (t && *t != *n && (*t - *n) * (*e - *t) > 0)
        return TradeBarExit::beyondTarget;
    return TradeBarExit::none;
}

QString exitSentence(TradeBarExit kind) {
    switch (kind) {
    case TradeBarExit::atStop:
        return QStringLiteral("Выход по стопу.");
    case TradeBarExit::atTarget:
        return QStringLiteral("Выход по цели.");
    case TradeBarExit::atEntry:
        return QStringLiteral("Выход около входа.");
    case TradeBarExit::beforeStop:
        return QStringLiteral("Выход до стопа.");
    case TradeBarExit::beforeTarget:
        return QStringLiteral("Выход до цели.");
    case TradeBarExit::beyondStop:
        return QStringLiteral("Выход за стопом.");
    case TradeBarExit::beyondTarget:
        return QStringLiteral("Выход за целью.");
    case TradeBarExit::none:
        break;
    }
    return QString();
}

// Reads the labels out in their stored order, from the stop end to the target end. An exit kind of
// none yields an empty sentence and is left out.
QString accessibilityText(const TradeBarLayout& layout, bool beTriggered, bool priceShown) {
    QStringList parts{QStringLiteral("Шкала сделки")};
    for (const TradeBarLabel& l : layout.labels) {
        // Works on a copy, so the displayed price keeps its narrow no-break spaces.
        const QString price = QString(l.priceText).replace(QChar(0x202F), QLatin1Char(' '));
        if (l.kind == TradeBarKind::be)
            parts << (beTriggered ? QStringLiteral("Безубыток (Б/У) сработал, уровень ")
                                  : QStringLiteral("Безубыток (Б/У) включится при ")) +
                         price;
        else
            parts << l.title.toLower() + QLatin1Char(' ') + price;
    }
    if (const QString exit = exitSentence(layout.exitKind); !exit.isEmpty())
        parts << exit;
    if (priceShown)
        parts << QStringLiteral("Показана текущая цена.");
    return parts.join(QStringLiteral(", "));
}

// At font size 10 one row and nothing above give 23 + 8 + 58 = 89; two rows with a label above
// give 4 + 46 + 17 + 58 = 125.
double heightOf(const TradeBarLayout& layout, double fontSize) {
    const bool above = std::any_of(layout.labels.begin(), layout.labels.end(),
                                   [](const TradeBarLabel& l) { return l.row < 0; });
    const int n = std::max(layout.rows, 1);
    const double top = above ? fontSize + 3 + 4 : 8;
    return 4.0 * (n - 1) + (2 * fontSize + 3) * n + top + 16 + 2 + 26 + 6 + 8;
}

// Whether a caption comes closer than 3 pt to the price marker or to a label above the bar.
bool captionCollides(std::pair<double, double> span, const TradeBarLayout& layout,
                     double barWidth) {
    const auto overlap = [](std::pair<double, double> a, std::pair<double, double> b) {
        return std::min(a.second, b.second) - std::max(a.first, b.first);
    };
    if (layout.priceUnit) {
        // The price marker is taken as 8 pt wide to either side of its position.
        const double x = *layout.priceUnit * barWidth;
        if (overlap(span, {x - 8, x + 8}) > -3)
            return true;
    }
    return std::any_of(layout.labels.begin(), layout.labels.end(), [&](const TradeBarLabel& l) {
        return l.row < 0 && overlap(span, {l.center - l.width / 2, l.center + l.width / 2}) > -3;
    });
}

// Order of labels that fall on the same unit.
int tieRank(TradeBarKind kind) {
    // The index is the rank, so a kind missing here would sort after the exit.
    static constexpr std::array order = {
        TradeBarKind::originStop, TradeBarKind::stop,   TradeBarKind::entry, TradeBarKind::be,
        TradeBarKind::trail,      TradeBarKind::target, TradeBarKind::exit};
    return static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
}

} // namespace

QString raw(TradeBarPriceOff off) {
    switch (off) {
    case TradeBarPriceOff::none:
        return QStringLiteral("none");
    case TradeBarPriceOff::pastStop:
        return QStringLiteral("pastStop");
    case TradeBarPriceOff::pastTarget:
        return QStringLiteral("pastTarget");
    }
    return QString();
}

// Accepts exactly the texts raw() produces for the listed values; a new value must be added to
// this list as well to be readable.
std::optional<TradeBarPriceOff> tradeBarPriceOffFromRaw(QStringView text) {
    for (const auto v :
         {TradeBarPriceOff::none, TradeBarPriceOff::pastStop, TradeBarPriceOff::pastTarget}) {
        if (text == raw(v))
            return v;
    }
    return std::nullopt;
}

QString raw(TradeBarExit exit) {
    switch (exit) {
    case TradeBarExit::none:
        return QStringLiteral("none");
    case TradeBarExit::atStop:
        return QStringLiteral("atStop");
    case TradeBarExit::atTarget:
        return QStringLiteral("atTarget");
    case TradeBarExit::atEntry:
        return QStringLiteral("atEntry");
    case TradeBarExit::beforeStop:
        return QStringLiteral("beforeStop");
    case TradeBarExit::beforeTarget:
        return QStringLiteral("beforeTarget");
    case TradeBarExit::beyondStop:
        return QStringLiteral("beyondStop");
    case TradeBarExit::beyondTarget:
        return QStringLiteral("beyondTarget");
    }
    return QString();
}

// Like the parser above, it depends on its list being complete; unknown text gives nullopt, which
// differs from a parsed "none".
std::optional<TradeBarExit> tradeBarExitFromRaw(QStringView text) {
    for (const auto v :
         {TradeBarExit::none, TradeBarExit::atStop, TradeBarExit::atTarget, TradeBarExit::atEntry,
          TradeBarExit::beforeStop, TradeBarExit::beforeTarget, TradeBarExit::beyondStop,
          TradeBarExit::beyondTarget}) {
        if (text == raw(v))
            return v;
    }
    return std::nullopt;
}

TradeBarLayout TradeBarLayout::make(const Input& in,
                                    const std::optional<TradeBarLayout>& previous) {
    const double w = in.barWidth;
    // Stays empty with trailing off, so a leftover arm price neither stretches the axis nor gets a
    // mark.
    std::optional<double> arm;
    if (in.trailOn && isUsablePrice(in.trailArm))
        arm = *in.trailArm;
    const std::optional<Axis> axis = axisOf(in, arm);
    const auto unit = [&](std::optional<double> v) -> std::optional<double> {
        if (!v || !axis)
            return std::nullopt;
        return unitOf(*axis, *v);
    };
    const auto sl = ifUsable(in.sl);
    const auto originSl = ifUsable(in.originSl);
    const auto originTp = ifUsable(in.originTp);

    // The widest stop and the target on the other side of the entry.
    const auto widest = StickyBrackets::pickOriginStop({in.originSl, sl}, in.entry,
                                                       in.originTp ? in.originTp : in.tp);
    // The origin target is preferred, matching the widest stop, so the break-even range below
    // spans the full trade.
    const auto targetRef = originTp ? originTp : in.tp;

    TradeBarLayout out;
    if (axis) {
        out.axisLeft = axis->first;
        out.axisRight = axis->second;
    }
    out.slUnit = unit(in.sl);
    // Without an axis or an entry the middle stands in, since this unit is a plain number the
    // stretches below rely on.
    out.entryUnit = unit(in.entry).value_or(0.5);
    out.exitUnit = unit(in.exit);
    out.tpUnit = unit(in.tp);
    // Unlike the other marks, the current price is pinned to the bar, and priceClamped records the
    // side: a unit of 1.3 becomes 1 with pastTarget. The 1e-9 margins keep rounding at an end from
    // counting as outside.
    if (const auto u = unit(in.price)) {
        if (*u < -1e-9) {
            out.priceUnit = 0;
            out.priceClamped = TradeBarPriceOff::pastStop;
        } else if (*u > 1.000000001) {
            out.priceUnit = 1;
            out.priceClamped = TradeBarPriceOff::pastTarget;
        } else {
            out.priceUnit = u;
        }
    }
    // Set when the current stop has left the widest one, as with a widest stop of 95 and a current
    // stop of 98.
    if (sl && widest && std::fabs(*sl - *widest) > 1e-9)
        out.stopMovedUnit = unit(sl);
    // Break-even gets a mark just with trailing off and strictly between widest stop and target; a
    // level on either of them would coincide with that mark.
    if (!in.trailOn && in.be && widest && targetRef) {
        const double lo = std::min(*targetRef, *widest);
        const double hi = std::max(*targetRef, *widest);
        if (lo + 1e-9 < *in.be && *in.be < hi - 1e-9)
            out.beUnit = unit(in.be);
    }
    out.trailArmUnit = unit(arm);
    // Both flags need a visible break-even mark, so at most one of them is true.
    out.beTriggered = in.beTriggered && out.beUnit;
    out.beDashed = out.beUnit && !in.beTriggered;

    // min and max keep the stretch ordered even if the target lies left of the entry on a fallback
    // axis.
    if (out.tpUnit && *out.tpUnit != out.entryUnit)
        out.green =
            Stretch{std::min(out.entryUnit, *out.tpUnit), std::max(out.entryUnit, *out.tpUnit)};
    // Drawn from the widest stop, not the current one, and skipped when that stop is not left of
    // the entry.
    if (const auto wu = unit(widest); wu && *wu < out.entryUnit - 1e-9)
        out.red = Stretch{*wu, out.entryUnit};
    // A locked stop can lie on either side of the entry, so the ends are ordered here too.
    if (const auto su = unit(sl); in.stopLocked && su && std::fabs(*su - out.entryUnit) > 1e-9)
        out.locked = Stretch{std::min(*su, out.entryUnit), std::max(*su, out.entryUnit)};

    if (axis) {
        std::vector<std::pair<TradeBarKind, double>> marks;
        // The origin stop gets its own label just while it differs from the current stop;
        // otherwise two labels would name one price.
        if (originSl && !(sl && std::fabs(*sl - *originSl) <= 1e-9))
            marks.emplace_back(TradeBarKind::originStop, *originSl);
        if (sl)
            marks.emplace_back(TradeBarKind::stop, *sl);
        if (in.entry)
            marks.emplace_back(TradeBarKind::entry, *in.entry);
        // beUnit is set from in.be alone, so the price is present whenever the unit is.
        if (out.beUnit)
            marks.emplace_back(TradeBarKind::be, *in.be);
        if (arm)
            marks.emplace_back(TradeBarKind::trail, *arm);
        if (in.exit)
            marks.emplace_back(TradeBarKind::exit, *in.exit);
        // A usable current target wins, then the origin target.
        if (const auto target = ifUsable(in.tp) ? in.tp : originTp ? originTp : in.tp)
            marks.emplace_back(TradeBarKind::target, *target);
        for (const auto& [kind, price] : marks) {
            out.labels.push_back(TradeBarLabel::make(kind, price, unitOf(*axis, price),
                                                     in.beTriggered, in.trailOn, in.stopLocked,
                                                     in.fontSize, w));
        }
        // TradeBarLabel::separate() compares list neighbours, so it depends on this order;
        // tieRank() settles equal units.
        std::stable_sort(out.labels.begin(), out.labels.end(),
                         [](const TradeBarLabel& a, const TradeBarLabel& b) {
                             if (a.unit != b.unit)
                                 return a.unit < b.unit;
                             return tieRank(a.kind) < tieRank(b.kind);
                         });
    }

    out.showToStop = in.sl || in.originSl;
    if (out.showToStop)
        out.toStopMid = 0.0;
    out.showToTarget = isUsablePrice(in.tp) || in.originTp;
    // The target caption follows the current target and falls back to the right end without one.
    if (out.showToTarget)
        out.toTargetMid = out.tpUnit.value_or(1.0);

    // Empty on a first layout, so placement then works with its basic distances.
    TradeBarLabel::PriorRows prior;
    if (previous) {
        for (const TradeBarLabel& l : previous->labels)
            prior[l.kind] = l.row;
    }
    // The order matters: rows are chosen first, then the labels above the bar get their one-line
    // width, and the caption test needs that width.
    TradeBarLabel::separate(out.labels, prior, w);
    TradeBarLabel::liftTrail(out.labels, w);
    TradeBarLabel::fitTopRow(out.labels, w, in.fontSize);
    TradeBarLabel::dropBreakEven(out.labels, out.showToStop, out.showToTarget, out.tpUnit, prior,
                                 w);

    // Computed after placement, because it reads final rows and centres. What dropBreakEven() did
    // not move out of a caption's way shows up here as fading.
    out.fadeToStop = captionCollides(captionSpan(TradeBarKind::stop, 0.0, w), out, w);
    out.fadeToTarget = captionCollides(captionSpan(TradeBarKind::target, out.tpUnit, w), out, w);

    // Starting at 0 keeps a label above the bar from lowering the count; heightOf() adds room for
    // it separately.
    int deepest = 0;
    for (const TradeBarLabel& l : out.labels)
        deepest = std::max(deepest, l.row);
    out.rows = 1 + deepest;
    out.exitKind = classifyExit(in.exit, in.sl, in.entry, in.tp);
    // Needs exitKind and the final labels, as the height needs `rows`, so both come last.
    out.a11y = accessibilityText(out, in.beTriggered, in.price.has_value());
    out.height = heightOf(out, in.fontSize);
    return out;
}
