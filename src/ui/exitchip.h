#pragma once

// The small chip that tells how a trade was closed; its content comes from ExitTag.

#include "interpret/exittag.h"
#include "model/trade.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <optional>

struct ExitChip {
    Q_GADGET
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(int tone READ toneIndex)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel)
    Q_PROPERTY(QString accessibilityHint READ accessibilityHint)

public:
    ExitTag::Info info;
    bool compact = false; // show the short label
    bool operator==(const ExitChip&) const = default;

    // The shown text: the short or the full label, upper-cased when the info asks for it.
    QString text() const;

    // The kit tone of the chip: its text colour (`toneColor`) and background (`toneTint`).
    Tone tone() const;

    // For QML: the tone as the theme's number, the spoken label and hint ("" without one).
    int toneIndex() const { return static_cast<int>(tone()); }
    QString accessibilityLabel() const { return info.a11y; }
    QString accessibilityHint() const { return info.a11yHint.value_or(QString()); }

    // The chip of a trade row: "Открыта" for an open trade, otherwise the trade's exit chip;
    // none when the trade's exit is unknown.
    static std::optional<ExitChip> forTrade(const Trade& trade, bool isOpen);
};
