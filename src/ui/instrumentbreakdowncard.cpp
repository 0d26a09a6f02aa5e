/*
 * Formats one instrument's merged results as the texts and tone number of a card row.
 */
#include "ui/instrumentbreakdowncard.h"

#include "interpret/formatters.h"

namespace InstrumentBreakdownCard {

Row row(const InstrumentMerge::Part& part) {
    // Positional: the order must match Row's fields, or texts land in the wrong place.
    return {part.inst, Insights::formatMoney(part.net, true, false), int(pnlTextTone(part.net)),
            QStringLiteral("брутто ") + Insights::formatMoney(part.gross, true, false),
            QString::number(part.count) + QStringLiteral(" сд. · ") + QString::number(part.wins) +
                QStringLiteral("W/") + QString::number(part.losses) + QLatin1Char('L')};
}

} // namespace InstrumentBreakdownCard
