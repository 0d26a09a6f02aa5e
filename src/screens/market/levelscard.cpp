/*
 * Turns the ladder of levels and current price into rows, with the distance to the next row stored
 * on the upper one. levelsCard() is the entry: Calc::ladder() supplies the ordered rows, row()
 * writes their texts, and gap() measures each neighbouring pair. An empty ladder gives only the
 * explanation for the empty card.
 */
#include "screens/market/levelscard.h"

#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "screens/market/marketview.h"

#include <cmath>

namespace LevelsCard {

namespace {

const QString noLevel = QStringLiteral("—");

// The price flag is tested before the label, so a price row is never taken for a level whatever
// its label says.
Kind kindOf(const Calc::LadderRow& row) {
    if (row.isPrice)
        return Kind::price;
    return row.label == QStringLiteral("POC") ? Kind::poc : Kind::level;
}

} // namespace

Gap gap(const Calc::LadderRow& upper, const Calc::LadderRow& lower) {
    const double size = std::fabs(upper.value - lower.value);
    Gap g;
    // The comparison is strict: 20 points exactly keeps the narrow bar, while 2350 above 2325.5 is
    // 24.5 and gets the wide one. The text further needs the price on one side, so a wide gap
    // between two levels is drawn without words.
    const bool wide = size > wideGap;
    g.barHeight = wide ? wideBar : narrowBar;
    if (wide && (upper.isPrice || lower.isPrice))
        g.text = QStringLiteral("разрыв ") + DecimalText::fixed(1, size) + QStringLiteral(" пт");
    return g;
}

Row row(const Calc::LadderRow& ladderRow) {
    Row r;
    r.label = ladderRow.label;
    r.kind = int(kindOf(ladderRow));
    r.value = std::isfinite(ladderRow.value) ? Insights::formatNumber(1, ladderRow.value) : noLevel;
    // The price row has no distance to itself and says "сейчас"; a level without a finite distance
    // gets the dash.
    if (ladderRow.isPrice)
        r.detail = QStringLiteral("сейчас");
    else if (ladderRow.delta && std::isfinite(*ladderRow.delta))
        r.detail = signedFixedText(1, *ladderRow.delta) + QStringLiteral(" пт");
    else
        r.detail = noLevel;
    return r;
}

View levelsCard(const std::optional<DashboardData>& data) {
    View v;
    const std::optional<LevelsInfo> levels = data ? data->levels : std::nullopt;
    const std::optional<double> price = MarketView::currentPrice(data);
    const std::vector<Calc::LadderRow> ladder = Calc::ladder(levels, price);
    // A note sent with the levels takes the place of the standard text, after passing through
    // redact().
    if (ladder.empty()) {
        v.emptyText = levels && levels->note
                          ? Insights::redact(levels->note)
                          : QStringLiteral("Бот ещё не построил VAL / POC / VAH прошлой сессии.");
        return v;
    }
    v.note = MarketView::rthBarsText(levels);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        Row r = row(ladder[i]);
        // The last row has no neighbour below and keeps its defaults: no gap and height 0.
        if (i + 1 < ladder.size()) {
            const Gap g = gap(ladder[i], ladder[i + 1]);
            r.gapBelow = true;
            r.gapHeight = g.barHeight;
            r.gapText = g.text;
        }
        v.rows.push_back(r);
    }
    if (levels->val && levels->vah)
        v.valueArea =
            MarketView::valueAreaText(price.value_or(0), !price, *levels->val, *levels->vah);
    return v;
}

} // namespace LevelsCard
