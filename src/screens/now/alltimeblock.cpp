#include "screens/now/alltimeblock.h"

#include "interpret/formatters.h"
#include "ui/palette.h"
#include "ui/spoken.h"

#include <cmath>

namespace AllTimeBlock {

namespace {

QString money(std::optional<double> amount, bool plus, bool wholeCents = false) {
    return Insights::formatMoney(amount, plus, wholeCents);
}

bool finite(std::optional<double> value) {
    return value && std::isfinite(*value);
}

} // namespace

Tile todayTile(const AllTime::TodayCounts& today, ThemeID theme) {
    Tile t;
    t.title = QStringLiteral("Сегодня");
    t.value = money(today.net, true);
    t.sub = AllTime::tradeCountLine(today.trades, today.wins, today.losses);
    t.valueColor = Palette::pnl(today.net, theme);
    t.spoken = QStringLiteral("Сегодня ") + spokenPnl(today.net) + QStringLiteral(". ") + t.sub;
    return t;
}

Tile totalTile(const AllTime::Totals& totals, ThemeID theme) {
    Tile t;
    t.title = QStringLiteral("Всего");
    t.value = money(totals.net, true);
    t.sub = AllTime::peakLine(totals);
    t.valueColor = Palette::pnl(totals.net, theme);
    t.spoken = QStringLiteral("P&L всего после комиссий: ") + spokenPnl(totals.net) +
               QStringLiteral(". ") + t.sub;
    return t;
}

Tile balanceTile(const AllTime::Totals& totals, ThemeID theme) {
    Tile t;
    t.title = QStringLiteral("Баланс");
    t.value = finite(totals.balance) ? money(std::round(*totals.balance), false, true)
                                     : QStringLiteral("—");
    t.sub = QStringLiteral("Старт + P&L");
    t.valueColor = Palette::textPrimary(theme);
    t.spoken = QStringLiteral("Баланс ") +
               (totals.balance ? spokenPnl(totals.balance) : QStringLiteral("нет данных"));
    return t;
}

TradesTile tradesTile(const AllTime::Totals& totals) {
    TradesTile t;
    t.value = totals.trades ? QString::number(*totals.trades) : QStringLiteral("—");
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

QColor winRateColor(std::optional<double> rate, ThemeID theme) {
    if (!rate)
        return Palette::textPrimary(theme);
    return *rate >= 50 ? Palette::positive(theme) : Palette::negative(theme);
}

Tile winRateTile(const AllTime::Totals& totals, ThemeID theme) {
    Tile t;
    t.title = QStringLiteral("Винрейт");
    t.value = AllTime::winRateText(totals.winRate);
    t.sub = AllTime::profitFactorText(totals.profitFactor);
    t.valueColor = winRateColor(totals.winRate, theme);
    t.spoken = QStringLiteral("Винрейт ") + t.value + QStringLiteral(", ") + t.sub;
    return t;
}

Readout readout(const std::optional<AllTime::Point>& point, ThemeID theme) {
    Readout r;
    if (!point)
        return r;
    r.shown = true;
    r.caption = AllTime::pointCaption(*point);
    r.money = money(point->trade.net, true) + QStringLiteral(" · итог ") + money(point->cum, true);
    r.color = Palette::pnl(point->trade.net, theme);
    return r;
}

CurveCard curveCard(const AllTime::Totals& totals, const AllTime::Curve& curve, ThemeID theme) {
    CurveCard c;
    c.netText = QStringLiteral("итог ") + money(totals.net, true);
    c.netColor = Palette::pnl(totals.net, theme);
    c.peakText = QStringLiteral("пик ") + money(totals.peak, true) + QStringLiteral(" · отдано ") +
                 money(totals.drawdown, false);
    c.hasPoints = !curve.points.empty();
    c.spoken = QStringLiteral("Кривая P&L всего. Итог ") + spokenPnl(totals.net);
    if (totals.peak)
        c.spoken += QStringLiteral(". Пик ") + spokenPnl(totals.peak);
    if (totals.drawdown)
        c.spoken += QStringLiteral(". Отдано ") + spokenPnl(totals.drawdown);
    if (curve.last)
        c.spoken += QStringLiteral(". ") + AllTime::pointCaption(*curve.last) +
                    QStringLiteral(". ") + money(curve.last->trade.net, true) +
                    QStringLiteral(" · итог ") + money(curve.last->cum, true);
    return c;
}

QColor usageColor(std::optional<double> pct, ThemeID theme) {
    if (!pct)
        return Palette::muted(theme);
    if (*pct >= 85)
        return Palette::negative(theme);
    if (*pct >= 60)
        return Palette::warning(theme);
    return Palette::positive(theme);
}

DailyLimit dailyLimit(const Insights::Risk& risk, ThemeID theme) {
    DailyLimit d;
    d.usedText = money(risk.dailyUsed, false, true);
    const QString limit =
        risk.dailyLimit ? money(risk.dailyLimit, false, true) : QStringLiteral("—");
    const QString percent = risk.dailyPct
                                ? QString::number(*risk.dailyPct, 'f', 0) + QLatin1Char('%')
                                : QStringLiteral("—");
    d.hasLimit = risk.dailyLimit.has_value();
    if (d.hasLimit)
        d.detail = QStringLiteral("из ") + limit + QStringLiteral(" · ") + percent;
    d.pct = risk.dailyPct.value_or(0);
    d.color = usageColor(risk.dailyPct, theme);
    d.accessibility = QStringLiteral("Дневной лимит: ") + d.usedText + QStringLiteral(" из ") +
                      limit + QStringLiteral(", ") + percent;
    return d;
}

View view(const DashboardData& data, const QDateTime& now, ThemeID theme) {
    const AllTime::Totals totals = AllTime::build(data, now);
    const AllTime::Curve curve = AllTime::curve(data);
    View v;
    v.today = todayTile(AllTime::todayCounts(data), theme);
    v.total = totalTile(totals, theme);
    v.balance = balanceTile(totals, theme);
    v.trades = tradesTile(totals);
    v.winRate = winRateTile(totals, theme);
    v.curveCard = curveCard(totals, curve, theme);
    v.lastReadout = readout(curve.last, theme);
    v.dailyLimit = dailyLimit(Insights::risk(data), theme);
    return v;
}

} // namespace AllTimeBlock
