#pragma once

// The three-way instrument switch "GC" / "MGC" / "Все". A tap goes to
// DashboardStore::setInstrument; the switch only reads the store's current choice.

#include "client/instrumentchoice.h"
#include "ui/themeid.h"

#include <QColor>
#include <QString>

#include <vector>

namespace InstrumentSegment {

// The switch as a whole, for the screen reader.
inline const QString accessibilityLabel = QStringLiteral("Инструмент");

struct Segment {
    InstrumentChoice choice = InstrumentChoice::gc;
    QString title;
    bool selected = false;
    QColor textColor;
    QColor background;          // transparent when not selected
    QString accessibilityValue; // "выбрано" while selected
    bool operator==(const Segment&) const = default;
};

// GC, MGC, then the combined view, with `current` selected.
std::vector<Segment> segments(InstrumentChoice current, ThemeID theme = currentTheme());

} // namespace InstrumentSegment
