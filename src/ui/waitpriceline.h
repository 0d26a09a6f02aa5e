#pragma once

// The pending-entry wait line: the level the bot waits for, the current price, the distance
// between them and a small track that places both on one line.

#include "interpret/waitlevel.h"
#include "ui/themeid.h"
#include "ui/tone.h"

#include <QColor>
#include <QString>

#include <optional>

namespace WaitPriceLine {

enum class Form {
    hidden,   // no line, or neither price
    nowOnly,  // one row "Сейчас …"
    waitOnly, // one row "Ждём …"
    full,     // both prices, the distance chip and the track
};

Form form(const WaitLevel::State& state);

// "−" before a negative value, one decimal grouped with U+202F; "—" when not finite.
QString priceText(double value);

// One row of a single known price: caption and price as one text, its colour, and whether
// "нет обновлений" stands beside it (only for a stale current price).
struct SingleRow {
    QString text;
    Tone tone = Tone::mute;
    bool staleNote = false;
    bool operator==(const SingleRow&) const = default;
};
// The row of a nowOnly or waitOnly form; none for the other forms.
std::optional<SingleRow> singleRow(const WaitLevel::State& state);

// The tone of a waiting distance, for the chip's text and the mini track's span alike:
// near → pos, gold → accent, muted or none → muted.
Tone deltaTone(std::optional<WaitLevel::DeltaTone> tone);

// The value row of the full form.
struct Full {
    QString waitText;
    std::optional<QString> chip; // the distance, absent without one
    std::optional<WaitLevel::DeltaTone> tone;
    Tone chipTone = Tone::muted;
    QString nowText;
    Tone nowTone = Tone::primary; // muted when the price is stale
    bool staleNote = false;
    bool operator==(const Full&) const = default;
};
// The full form's content; none for the other forms.
std::optional<Full> full(const WaitLevel::State& state);

} // namespace WaitPriceLine

// The track under the full wait line: the level's tick, the price's dot and the span between.
class WaitMiniTrack {
public:
    static constexpr double initialWidth = 300;
    static constexpr double trackH = 5;
    static constexpr double tickW = 2;
    static constexpr double tickH = 11;
    static constexpr double dot = 8;

    struct Geometry {
        double spanX = 0;
        double spanWidth = 0; // at least 2, so the span never vanishes
        QColor spanColor;     // with its opacity applied
        double tickX = 0;     // left edge of the level tick
        double dotX = 0;      // left edge of the price dot
        QColor dotColor;
        bool operator==(const Geometry&) const = default;
    };

    Geometry geometry(double wait, double now, std::optional<WaitLevel::DeltaTone> tone, bool stale,
                      ThemeID theme) const;

    // A measured width; 0 (not laid out yet) is ignored. True when it changed.
    bool measure(double width);
    double barWidth() const { return m_barWidth; }

private:
    double m_barWidth = initialWidth;
};
