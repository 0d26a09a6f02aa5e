/*
 * Turns a computed position into display-ready text, tones and trade-bar input, in a full form for
 * one instrument and a short form for the combined view. Both forms share the same direction text
 * and bar mapping, so a change to either helper shows in both. The combined form builds a compact
 * card for each position present and adds a summed total when there are two. No state is kept
 * here: results come from the position passed in.
 */
#include "screens/now/positioncard.h"

#include "interpret/formatters.h"
#include "ui/spoken.h"

#include <algorithm>
#include <cmath>

namespace PositionCard {

namespace {

// Ages measured against a clock that moves once a second can come out a moment below zero.
std::optional<double> clamped(std::optional<double> seconds) {
    // A missing age stays missing instead of becoming 0, which would read as fresh data; a present
    // one such as -0.4 becomes 0.
    if (!seconds)
        return std::nullopt;
    return std::max(*seconds, 0.0);
}

} // namespace

TradeBarInput bar(const Calc::Position& p) {
    TradeBarInput b;
    b.sl = p.sl;
    b.entry = p.entry;
    b.tp = p.tp;
    b.price = p.price;
    // While trailing is on, the bar gets neither a break-even level nor the triggered mark.
    if (!p.trailOn)
        b.be = p.beLevel;
    b.beTriggered = p.beTriggered && !p.trailOn;
    b.originSl = p.originSl;
    b.originTp = p.originTp;
    // A triggered break-even locks the stop too, and this reads the position's own flag, not
    // b.beTriggered, so the lock survives the switch to trailing.
    b.stopLocked = p.stopLocked || p.beTriggered;
    b.trailArm = p.trailArm;
    b.trailOn = p.trailOn;
    return b;
}

QString directionText(const Calc::Position& p) {
    QString text = p.isLong ? QStringLiteral("▲ LONG") : QStringLiteral("▼ SHORT");
    if (p.qty)
        text += QStringLiteral(" · ") + QString::number(*p.qty) + QStringLiteral(" контр.");
    return text;
}

// With a price age of 5 and a P&L age of 70 the result is 70. A missing price age leaves the P&L
// age to decide, and with both missing the result is 0, so unknown ages do not raise the warning
// tone in view().
double sourceAge(const Calc::Position& p) {
    const double pnl = p.pnlAge.value_or(0);
    const double age = p.priceAge ? std::max(*p.priceAge, pnl) : pnl;
    return std::max(age, 0.0);
}

QString sourceText(const Calc::Position& p) {
    return QStringLiteral("P&L · ") + p.pnlSource + QLatin1Char(' ') +
           Calc::durationText(clamped(p.pnlAge)) + QStringLiteral(" · цена ") +
           Calc::durationText(clamped(p.priceAge));
}

View view(const Calc::Position& p) {
    View v;
    v.pillText = directionText(p);
    v.pillTone = int(p.isLong ? Tone::pos : Tone::neg);
    v.caption =
        p.filled ? QStringLiteral("Нереализ. P&L") : QStringLiteral("Заявка ждёт исполнения");
    v.amountText = Insights::formatMoney(p.unreal, true, false);
    v.amountTone = int(pnlTextTone(p.unreal));
    v.priceText = Insights::formatSigned(p.price, 1);
    v.priceRowAccessibility =
        (p.filled ? QString() : QStringLiteral("Заявка ждёт исполнения. ")) + spokenPosition(p);
    v.sourceText = sourceText(p);
    // The comparison is strict: an age of exactly 60 is still muted.
    v.sourceTone = int(sourceAge(p) > 60 ? Tone::warn : Tone::muted);
    v.sourceAccessibility = QStringLiteral("P&L по данным ") + p.pnlSource + QStringLiteral(", ") +
                            spokenAge(clamped(p.pnlAge)) + QStringLiteral("; цена ") +
                            spokenAge(clamped(p.priceAge));
    v.bar = bar(p);
    v.slWarn = p.slWarn;
    v.rrText = p.rr;
    v.riskText = p.toSl;
    // An absent amount gives an invalid QVariant, not an empty string.
    v.riskSub = p.toSlUsd ? QVariant(*p.toSlUsd) : QVariant();
    v.durationText = durationText(clamped(p.openedAgo));
    v.methodText = QStringLiteral("Метод: ") + p.method;
    if (p.openTk)
        v.methodText += QStringLiteral(" · открыта ") + Insights::clockHHMM(p.openTk) +
                        QStringLiteral(" Ташкент");
    // Trailing text takes precedence over break-even. The break-even line is left out by comparing
    // with the exact word for "off", so that literal must match the wording the position carries.
    // If neither applies, stateLine stays invalid.
    if (p.trailText)
        v.stateLine = *p.trailText;
    else if (p.beText != u"Выключен")
        v.stateLine = QStringLiteral("Безубыток: ") + p.beText;
    return v;
}

std::optional<double> combinedTotal(std::optional<double> gc, std::optional<double> mgc) {
    if (!gc)
        return mgc;
    if (!mgc)
        return gc;
    // Scaling by 100 before rounding removes binary noise: 0.1 + 0.2 becomes 0.3, not
    // 0.30000000000000004. When both figures are missing, the first test has already returned the
    // empty second one.
    return std::round((*gc + *mgc) * 100) / 100;
}

CompactView compact(const QString& inst, const Calc::Position& p) {
    CompactView v;
    v.inst = inst;
    v.dirText = directionText(p);
    v.dirTone = int(p.isLong ? Tone::pos : Tone::neg);
    v.agoText = QStringLiteral("в сделке ") + durationText(clamped(p.openedAgo));
    v.pending = !p.filled;
    v.pnlText = Insights::formatMoney(p.unreal, true, false);
    v.pnlTone = int(pnlTextTone(p.unreal));
    v.priceText = Insights::formatSigned(p.price, 1);
    v.bar = bar(p);
    v.footerText = QStringLiteral("R:R ") + p.rr + QStringLiteral(" · риск ") + p.toSl;
    if (p.toSlUsd)
        v.footerText += QStringLiteral(" / ") + *p.toSlUsd;
    v.openText = QStringLiteral("открыть ") + inst + QStringLiteral(" →");
    v.hint = QStringLiteral("Открыть вкладку ") + inst;
    v.accessibility = inst + QStringLiteral(". ") + spokenPosition(p);
    return v;
}

CombinedView combined(const std::optional<Calc::Position>& gc,
                      const std::optional<Calc::Position>& mgc) {
    CombinedView v;
    // This depends on both positions existing, not on their figures. If one has no unrealised
    // figure, the total equals the other's.
    v.hasTotal = gc && mgc;
    if (v.hasTotal) {
        const std::optional<double> total = combinedTotal(gc->unreal, mgc->unreal);
        v.totalText = Insights::formatMoney(total, true, false);
        v.totalTone = int(pnlTextTone(total));
        v.totalDetail = QStringLiteral("GC ") + Insights::formatMoney(gc->unreal, true, false) +
                        QStringLiteral(" · MGC ") + Insights::formatMoney(mgc->unreal, true, false);
    }
    if (gc)
        v.cards.append(QVariant::fromValue(compact(QStringLiteral("GC"), *gc)));
    if (mgc)
        v.cards.append(QVariant::fromValue(compact(QStringLiteral("MGC"), *mgc)));
    return v;
}

} // namespace PositionCard
