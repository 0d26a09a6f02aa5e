/*
 * Builds the risk card from the dashboard data in one pass: the interpreted risk figures supply
 * the lock pill, two limit rows and the losing streak. Both rows go through one local builder, so
 * they differ in figures, subtitle and the tone used below the warning threshold. The small
 * helpers take plain values and keep no state.
 */
#include "screens/now/riskcard.h"

#include "interpret/formatters.h"

#include <algorithm>
#include <cmath>

namespace RiskCard {

Tone limitTone(std::optional<double> pct, Tone own) {
    // The higher threshold must be tested first: 80 is negative, 79.9 and 50 are warnings, 49.9
    // keeps the row's own tone, as does a missing percentage.
    if (!pct)
        return own;
    if (*pct >= 80)
        return Tone::neg;
    if (*pct >= 50)
        return Tone::warn;
    return own;
}

std::pair<QString, QString> limitAmounts(double used, std::optional<double> limit) {
    return {Insights::formatMoney(used, false, false),
            QStringLiteral(" / ") +
                (limit ? Insights::formatMoney(limit, false, false) : QStringLiteral("—"))};
}

bool dayInPlus(const DashboardData& data) {
    const double net = data.stats && data.stats->net ? *data.stats->net : 0.0;
    return net >= 0;
}

QString dailySubtitle(const Insights::Risk& risk, bool inPlus) {
    // The share is printed without decimals, while the drawdown subtitle keeps one.
    QString text = risk.dailyLimitPctOfBalance
                       ? QString::number(*risk.dailyLimitPctOfBalance, 'f', 0) +
                             QStringLiteral("% баланса старта дня")
                       : QStringLiteral("лимит не задан");
    if (inPlus)
        text += QStringLiteral(" · день в плюсе");
    return text;
}

QString drawdownSubtitle(const Insights::Risk& risk) {
    QString text = risk.ddPct ? QString::number(*risk.ddPct, 'f', 1) + QStringLiteral("% лимита")
                              : QStringLiteral("—");
    if (risk.ddLimitPctOfBalance)
        text += QStringLiteral(" · лимит ") + QString::number(*risk.ddLimitPctOfBalance, 'f', 1) +
                QStringLiteral("% баланса");
    return text;
}

View view(const DashboardData& data) {
    const Insights::Risk risk = Insights::risk(data);
    View v;
    v.pillText = risk.locked ? QStringLiteral("Блокировка") : QStringLiteral("Блокировки нет");
    v.pillTone = int(risk.locked ? Tone::neg : Tone::pos);
    if (risk.locked && risk.lockReason)
        v.lockReason = *risk.lockReason;

    const auto row = [&](const QString& title, double used, std::optional<double> limit,
                         std::optional<double> pct, Tone own, const QString& subtitle) {
        LimitRow r;
        r.title = title;
        std::tie(r.usedText, r.limitText) = limitAmounts(used, limit);
        // The meter needs a number, so a missing percentage is drawn as 0, while the tone is
        // chosen from the optional itself.
        r.pct = pct.value_or(0);
        r.meterTone = int(limitTone(pct, own));
        r.subtitle = subtitle;
        return r;
    };
    v.daily = row(QStringLiteral("Дневной убыток"), risk.dailyUsed, risk.dailyLimit, risk.dailyPct,
                  Tone::pos, dailySubtitle(risk, dayInPlus(data)));
    v.drawdown = row(QStringLiteral("Просадка от пика"), risk.ddUsed, risk.ddLimit, risk.ddPct,
                     Tone::accent, drawdownSubtitle(risk));
    // Clamping happens in 64 bits before narrowing to int, so a huge count cannot wrap. The texts
    // below use the unclamped numbers: a streak of 1500 gives 1000 here and "1500" as text. The
    // lower bound of 1 keeps maxLosses positive.
    v.streak = int(std::clamp<std::int64_t>(risk.streak, 0, 1000));
    v.maxLosses = int(std::clamp<std::int64_t>(risk.maxLosses, 1, 1000));
    v.streakText = QString::number(risk.streak);
    v.maxText = QStringLiteral(" / ") + QString::number(risk.maxLosses);
    return v;
}

} // namespace RiskCard
