/*
 * Turns an exit's info into what the chip shows: forTrade picks the info, then text and tone read
 * it on demand.
 */
#include "ui/exitchip.h"

QString ExitChip::text() const {
    const QString& shown = compact ? info.compact : info.label;
    return info.caps ? shown.toUpper() : shown;
}

Tone ExitChip::tone() const {
    switch (info.tone) {
    case ExitTag::Tone::pos:
        return Tone::pos;
    case ExitTag::Tone::neg:
        return Tone::neg;
    case ExitTag::Tone::be:
        return Tone::be;
    case ExitTag::Tone::mute:
        return Tone::mute;
    case ExitTag::Tone::warn:
        return Tone::warn;
    case ExitTag::Tone::info:
        return Tone::info;
    }
    // Reached only by a value outside the listed tones, which is shown muted.
    return Tone::mute;
}

std::optional<ExitChip> ExitChip::forTrade(const Trade& trade, bool isOpen) {
    // An open trade reads like an open signal.
    const std::optional<ExitTag::Info> info =
        isOpen ? ExitTag::signalInfo(QStringLiteral("open"), std::nullopt)
               : ExitTag::infoWithBE(trade);
    if (!info)
        return std::nullopt;
    // The `true` is `compact`: a trade row gets the short label.
    return ExitChip{*info, true};
}
