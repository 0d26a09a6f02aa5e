/*
 * Picks one contract from the background block and turns it into three tiles of ready text.
 * backgroundCard() is the entry: without info, a block or an item it returns a default view, whose
 * `shown` is false. Missing figures become a dash in the tile's value or leave its second line
 * out, so the three tiles keep their places.
 */
#include "screens/market/backgroundcard.h"

#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "interpret/insightsday.h"

#include <cmath>

namespace BackgroundCard {

namespace {

const QString dash = QStringLiteral("—");

QString ratio(double value) {
    return QStringLiteral("×") + DecimalText::fixed(2, value);
}

} // namespace

std::optional<BackgroundItem> chosenItem(const BackgroundBlock& block) {
    if (!block.items || block.items->empty())
        return std::nullopt;
    for (const BackgroundItem& item : *block.items)
        if (item.root == QStringLiteral("GC"))
            return item;
    return block.items->front();
}

std::optional<QString> nightRatioText(const BackgroundItem& item) {
    // Only the ratio decides whether there is a text; a missing day count falls back to the
    // default and still prints.
    if (!item.nightRatio)
        return std::nullopt;
    return ratio(*item.nightRatio) + QStringLiteral(" к ") +
           DecimalText::fixed(0, item.daysInMean.value_or(defaultDaysInMean)) +
           QStringLiteral(" дн");
}

std::vector<Tile> backgroundRows(const BackgroundItem& item) {
    Tile night{QStringLiteral("Ночной диапазон"),
               item.nightRange ? DecimalText::fixed(1, *item.nightRange) + QStringLiteral(" пт")
                               : dash,
               nightRatioText(item), std::nullopt};

    // The raw gap is passed as `pnl` too, so the sign that colours the tile is that of the printed
    // number.
    Tile gap{QStringLiteral("Гэп"), item.gap ? signedFixedText(1, *item.gap) : dash, std::nullopt,
             item.gap};
    // The sign is written by hand, so the number is made absolute first to avoid a second one:
    // -0.25 gives "−0.25%", and 0 gives a plus. The percentage may be present even when the gap
    // itself shows a dash.
    if (item.gapPct)
        gap.sub = (*item.gapPct < 0 ? QStringLiteral("−") : QStringLiteral("+")) +
                  DecimalText::fixed(2, std::fabs(*item.gapPct)) + QLatin1Char('%');

    Tile volume{QStringLiteral("Объём"),
                item.volume ? Insights::formatNumber(0, *item.volume) : dash, std::nullopt,
                std::nullopt};
    if (item.volumeRatio)
        volume.sub = ratio(*item.volumeRatio) + QStringLiteral(" к среднему");
    // View::night(), gap() and volume() read the tiles by position 0, 1 and 2, so this order must
    // not change on its own.
    return {night, gap, volume};
}

QVariant View::tile(std::size_t i) const {
    // A card not shown yet has no tiles: blank ones.
    return QVariant::fromValue(i < tiles.size() ? tiles[i] : Tile{});
}

View backgroundCard(const std::optional<InfoData>& info) {
    View v;
    if (!info || !info->background)
        return v;
    const std::optional<BackgroundItem> item = chosenItem(*info->background);
    if (!item)
        return v;
    v.shown = true;
    v.title = QStringLiteral("Фон дня · ") + item->root.value_or(QString());
    v.dayText = QStringLiteral("за ") + Insights::dayTitle(item->day);
    v.tiles = backgroundRows(*item);
    return v;
}

} // namespace BackgroundCard
