/*
 * Turns one closed trade into the ready-made texts and values of a list row. The visible texts are
 * built first, and the spoken name is then joined from those same strings, so a change to a
 * visible text changes what is read aloud.
 */
#include "screens/trades/traderow.h"

#include "interpret/formatters.h"
#include "ui/dirbadge.h"
#include "ui/exitchip.h"

#include <QStringList>

namespace {

// An invalid QVariant reaches QML as undefined, which keeps a missing result apart from a result
// of 0.
QVariant undefinedIfNone(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

TradeRow TradeRow::make(const Insights::DayTrade& t) {
    const Trade& trade = t.trade;
    TradeRow row;
    row.tradeId = trade.id();
    row.dir = trade.dir ? QVariant(*trade.dir) : QVariant();
    row.instTag = trade.instTag.value_or(QString());
    row.title = u'#' + QString::number(t.n) + QStringLiteral(" · ") +
                Insights::clockHHMM(trade.openTk) + QStringLiteral(" → ") +
                Insights::clockHHMM(trade.closeTk);
    // A missing quantity is shown as one contract.
    row.detail = Insights::formatSigned(trade.entry, 1) + QStringLiteral(" → ") +
                 Insights::formatSigned(trade.exit, 1) + QStringLiteral(" · ") +
                 QString::number(trade.qty.value_or(1)) + QStringLiteral(" контр.");
    row.resultText = Insights::formatMoney(trade.net, true, false);
    row.resultValue = undefinedIfNone(trade.net);
    row.rText = Insights::formatR(t.r);
    // Open only when neither close time came; an empty text still counts as a close.
    const bool isOpen = !trade.closeTk && !trade.closeUtc;
    const std::optional<ExitChip> chip = ExitChip::forTrade(trade, isOpen);
    // A null pointer value makes QML see null here, not the undefined used for a missing direction
    // or result.
    row.chip = chip ? QVariant::fromValue(*chip) : QVariant::fromValue(nullptr);

    // The badge's side as a word (the badge itself is only a triangle), then the texts.
    QStringList spoken{DirBadge::make(trade.dir).isLong ? QStringLiteral("LONG")
                                                        : QStringLiteral("SHORT")};
    if (!row.instTag.isEmpty())
        spoken << row.instTag;
    spoken << row.title;
    if (chip)
        spoken << chip->accessibilityLabel();
    spoken << row.detail << row.resultText;
    // Skipping an empty part avoids a stray comma in the joined name.
    if (!row.rText.isEmpty())
        spoken << row.rText;
    row.accessibleName = spoken.join(QStringLiteral(", "));
    return row;
}
