#pragma once

// The small chip that tells how a trade was closed; its content comes from ExitTag.

#include "interpret/exittag.h"
#include "model/trade.h"
#include "ui/tone.h"

#include <QString>

#include <optional>

struct ExitChip {
    ExitTag::Info info;
    bool compact = false; // show the short label
    bool operator==(const ExitChip&) const = default;

    // The shown text: the short or the full label, upper-cased when the info asks for it.
    QString text() const;

    // The kit tone of the chip: its text colour (`toneColor`) and background (`toneTint`).
    Tone tone() const;

    // The chip of a trade row: "Открыта" for an open trade, otherwise the trade's exit chip;
    // none when the trade's exit is unknown.
    static std::optional<ExitChip> forTrade(const Trade& trade, bool isOpen);
};
