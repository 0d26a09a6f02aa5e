#include "ui/instrumentbreakdowncard.h"

#include "interpret/formatters.h"
#include "ui/palette.h"

namespace InstrumentBreakdownCard {

Row row(const InstrumentMerge::Part& part, ThemeID theme) {
    return {part.inst, Insights::formatMoney(part.net, true, false), Palette::pnl(part.net, theme),
            QStringLiteral("брутто ") + Insights::formatMoney(part.gross, true, false),
            QString::number(part.count) + QStringLiteral(" сд. · ") + QString::number(part.wins) +
                QStringLiteral("W/") + QString::number(part.losses) + QLatin1Char('L')};
}

} // namespace InstrumentBreakdownCard
