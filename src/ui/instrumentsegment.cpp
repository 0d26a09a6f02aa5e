/*
 * Builds the switch's segments from the list of choices, marking the one whose raw value equals
 * the current choice's.
 */
#include "ui/instrumentsegment.h"

namespace InstrumentSegment {

std::vector<Segment> segments(InstrumentChoice current) {
    std::vector<Segment> out;
    out.reserve(allInstrumentChoices.size());
    for (InstrumentChoice choice : allInstrumentChoices) {
        const bool selected = raw(choice) == raw(current);
        // Positional, in Segment's field order.
        out.push_back({choice, title(choice), selected, int(selected ? Tone::primary : Tone::muted),
                       selected ? QStringLiteral("выбрано") : QString()});
    }
    return out;
}

} // namespace InstrumentSegment
