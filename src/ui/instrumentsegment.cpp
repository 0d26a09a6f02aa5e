#include "ui/instrumentsegment.h"

#include "ui/palette.h"

namespace InstrumentSegment {

std::vector<Segment> segments(InstrumentChoice current, ThemeID theme) {
    std::vector<Segment> out;
    out.reserve(allInstrumentChoices.size());
    for (InstrumentChoice choice : allInstrumentChoices) {
        const bool selected = raw(choice) == raw(current);
        out.push_back({choice, title(choice), selected,
                       selected ? Palette::textPrimary(theme) : Palette::muted(theme),
                       selected ? Palette::cardRaised(theme) : QColor(Qt::transparent),
                       selected ? QStringLiteral("выбрано") : QString()});
    }
    return out;
}

} // namespace InstrumentSegment
