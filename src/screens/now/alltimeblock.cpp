/*
 * Turns all-time totals, the profit curve and the risk figures into finished texts and tones for a
 * set of tiles and cards. Both ways in compute the curve first, because the totals are built from
 * it, and then let viewOf fill one View. Builder keeps the curve, totals and view between calls: a
 * new revision rebuilds all three, while a call with the same revision can replace only the
 * balance. The spoken texts are assembled beside the visible ones, so a change of wording usually
 * concerns both.
 */
#include "screens/now/alltimeblock.h"

#include "interpret/formatters.h"
#include "interpret/insightsday.h"
#include "ui/spoken.h"

#include <cmath>

namespace AllTimeBlock {

namespace {

QString money(std::optional<double> amount, bool plus, bool wholeCents = false) {
    return Insights::formatMoney(amount, plus, wholeCents);
}

// False for a missing value as well as for NaN and infinity, so a caller may dereference after a
// true result.
bool finite(std::optional<double> value) {
    return value && std::isfinite(*value);
}

} // namespace

Tile todayTile(const AllTime::TodayCounts& today) {
    Tile t;
    t.title = QStringLiteral("Сегодня");
    t.value = money(today.net, true);
    t.sub = AllTime::tradeCountLine(today.trades, today.wins, today.losses);
    t.valueTone = int(pnlTextTone(today.net));
    t.spoken = QStringLiteral("Сегодня ") + spokenPnl(today.net) + QStringLiteral(". ") + t.sub;
    return t;
}

Tile totalTile(const AllTime::Totals& totals) {
    Tile t;
    t.title = QStringLiteral("Всего");
    t.value = money(totals.net, true);
    t.sub = AllTime::peakLine(totals);
    t.valueTone = int(pnlTextTone(totals.net));
    t.spoken = QStringLiteral("P&L всего после комиссий: ") + spokenPnl(totals.net) +
               QStringLiteral(". ") + t.sub;
    return t;
}

Tile balanceTile(const AllTime::Totals& totals) {
    Tile t;
    t.title = QStringLiteral("Баланс");
    // The balance is rounded to a whole number before formatting, so 1234.56 is formatted as 1235.
    // A missing or non-finite balance shows a dash.
    t.value = finite(totals.balance) ? money(std::round(*totals.balance), false, true)
                                     : QStringLiteral("—");
    t.sub = QStringLiteral("Старт + P&L");
    t.spoken = QStringLiteral("Баланс ") +
               (totals.balance ? spokenPnl(totals.balance) : QStringLiteral("нет данных"));
    return t;
}

TradesTile tradesTile(const AllTime::Totals& totals) {
    TradesTile t;
    t.value = totals.trades ? QString::number(*totals.trades) : QStringLiteral("—");
    // Tests that both counts are present, not that they are above zero: 0 wins and 3 losses still
    // show as "0▲" and " 3▼". With only one of them known, neither is shown.
    t.hasWins = totals.wins && totals.losses;
    if (t.hasWins) {
        t.winsText = QString::number(*totals.wins) + QStringLiteral("▲");
        t.lossesText = QStringLiteral(" ") + QString::number(*totals.losses) + QStringLiteral("▼");
    }
    t.sideText = totals.longs && totals.shorts
                     ? QStringLiteral("лонг ") + QString::number(*totals.longs) +
                           QStringLiteral(" · шорт ") + QString::number(*totals.shorts)
                     : QStringLiteral("—");
    const QString wins = t.hasWins
                             ? QStringLiteral("прибыльных ") + QString::number(*totals.wins) +
                                   QStringLiteral(", убыточных ") + QString::number(*totals.losses)
                             : QStringLiteral("прибыльных нет данных");
    t.spoken = QStringLiteral("Сделки ") + t.value + QStringLiteral(". ") + wins +
               QStringLiteral(". ") + t.sideText;
    return t;
}

Tone winRateTone(std::optional<double> rate) {
    if (!rate)
        return Tone::primary;
    return *rate >= 50 ? Tone::pos : Tone::neg;
}

Tile winRateTile(const AllTime::Totals& totals) {
    Tile t;
    t.title = QStringLiteral("Винрейт");
    t.value = AllTime::winRateText(totals.winRate);
    t.sub = AllTime::profitFactorText(totals.profitFactor);
    t.valueTone = int(winRateTone(totals.winRate));
    t.spoken = QStringLiteral("Винрейт ") + t.value + QStringLiteral(", ") + t.sub;
    return t;
}

Readout readout(const std::optional<AllTime::Point>& point) {
    Readout r;
    // The default Readout has shown set to false, so a curve without a last point hides the line.
    if (!point)
        return r;
    r.shown = true;
    r.caption = AllTime::pointCaption(*point);
    r.money = money(point->trade.net, true) + QStringLiteral(" · итог ") + money(point->cum, true);
    // The colour follows this trade's own result, not the running total: a trade of +12 that
    // leaves the total at -40 is still coloured as a gain.
    r.tone = int(pnlTextTone(point->trade.net));
    return r;
}

CurveCard curveCard(const AllTime::Totals& totals, const AllTime::Curve& curve) {
    CurveCard c;
    c.netText = QStringLiteral("итог ") + money(totals.net, true);
    c.netTone = int(pnlTextTone(totals.net));
    c.peakText = QStringLiteral("пик ") + money(totals.peak, true) + QStringLiteral(" · отдано ") +
                 money(totals.drawdown, false);
    c.hasPoints = !curve.points.empty();
    c.spoken = QStringLiteral("Кривая P&L всего. Итог ") + spokenPnl(totals.net);
    if (totals.peak)
        c.spoken += QStringLiteral(". Пик ") + spokenPnl(totals.peak);
    // Amounts under half a cent are read as zero: 0.004 becomes «ноль», while 0.006 and -0.006 are
    // both spoken as the amount 0.006, since the sign is dropped.
    if (totals.drawdown)
        // Given back from the peak: an amount, not a result.
        c.spoken +=
            QStringLiteral(". Отдано ") + (std::fabs(*totals.drawdown) < 0.005
                                               ? QStringLiteral("ноль")
                                               : spokenDollars(std::fabs(*totals.drawdown)));
    if (curve.last)
        c.spoken += QStringLiteral(". ") + AllTime::pointCaption(*curve.last) +
                    QStringLiteral(". ") + money(curve.last->trade.net, true) +
                    QStringLiteral(" · итог ") + money(curve.last->cum, true);
    return c;
}

// The higher threshold is tested first, otherwise 90 would stop at the warning. 85 is negative,
// 84.9 and 60 are warnings, 59.9 is positive.
Tone usageTone(std::optional<double> pct) {
    if (!pct)
        return Tone::muted;
    if (*pct >= 85)
        return Tone::neg;
    if (*pct >= 60)
        return Tone::warn;
    return Tone::pos;
}

DailyLimit dailyLimit(const Insights::Risk& risk) {
    DailyLimit d;
    d.usedText = money(risk.dailyUsed, false, true);
    const QString limit =
        risk.dailyLimit ? money(risk.dailyLimit, false, true) : QStringLiteral("—");
    // Only the text is rounded. A share of 59.6 reads "60%", yet its tone is chosen from 59.6 and
    // stays positive.
    const QString percent = risk.dailyPct
                                ? QString::number(*risk.dailyPct, 'f', 0) + QLatin1Char('%')
                                : QStringLiteral("—");
    d.hasLimit = risk.dailyLimit.has_value();
    // Without a limit the visible detail stays empty, while the accessibility text below still
    // names the limit, with a dash in its place.
    if (d.hasLimit)
        d.detail = QStringLiteral("из ") + limit + QStringLiteral(" · ") + percent;
    // A missing share becomes 0 here, so the number alone cannot tell "unknown" from "nothing
    // used". The tone can: it is taken from the optional value and is muted when the share is
    // missing.
    d.pct = risk.dailyPct.value_or(0);
    d.tone = int(usageTone(risk.dailyPct));
    d.accessibility = QStringLiteral("Дневной лимит: ") + d.usedText + QStringLiteral(" из ") +
                      limit + QStringLiteral(", ") + percent;
    return d;
}

namespace {

// The same curve must be passed that the totals were built from, or the curve card's last point
// and its total would disagree.
View viewOf(const DashboardData& data, const AllTime::Totals& totals, const AllTime::Curve& curve) {
    View v;
    v.today = todayTile(AllTime::todayCounts(data));
    v.total = totalTile(totals);
    v.balance = balanceTile(totals);
    v.trades = tradesTile(totals);
    v.winRate = winRateTile(totals);
    v.curveCard = curveCard(totals, curve);
    v.lastReadout = readout(curve.last);
    v.dailyLimit = dailyLimit(Insights::risk(data));
    return v;
}

} // namespace

// Computes everything anew on each call and keeps nothing; Builder is the variant for repeated
// calls.
View view(const DashboardData& data, const QDateTime& now) {
    const AllTime::Curve curve = AllTime::curve(data);
    return viewOf(data, AllTime::build(data, now, curve), curve);
}

// Returns a reference to the builder's own view, which a later call may overwrite, so a caller
// that needs the old one must copy it. The caller must also change the revision whenever the data
// changes, or the earlier figures stay.
const View& Builder::view(const DashboardData& data, quint64 revision, const QDateTime& now) {
    // The stored revision starts empty, and an empty optional differs from every number, so the
    // first call builds even for revision 0.
    if (m_revision != revision) {
        m_revision = revision;
        m_curve = AllTime::curve(data);
        // Reads the curve assigned just above; swapping the two lines would build the totals from
        // the previous answer's curve.
        m_totals = AllTime::build(data, now, m_curve);
        m_view = viewOf(data, m_totals, m_curve);
        ++m_builds;
        return m_view;
    }
    const Insights::DayBalance balance = Insights::dayBalance(data, now);
    // The optionals are compared whole, so a balance that appears or disappears counts as a change
    // too. The new values are stored in the totals so that the next call compares with what is now
    // shown.
    if (balance.balance != m_totals.balance || balance.fromAtas != m_totals.balanceFromAtas) {
        m_totals.balance = balance.balance;
        m_totals.balanceFromAtas = balance.fromAtas;
        m_view.balance = balanceTile(m_totals);
    }
    return m_view;
}

} // namespace AllTimeBlock
