#pragma once

// The three-way instrument switch "GC" / "MGC" / "Все". A tap goes to
// DashboardStore::setInstrument; the switch only reads the store's current choice.

#include "client/instrumentchoice.h"
#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <vector>

namespace InstrumentSegment {

// The switch as a whole, for the screen reader.
inline const QString accessibilityLabel = QStringLiteral("Инструмент");

struct Segment {
    Q_GADGET
    Q_PROPERTY(QString raw READ rawChoice)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(int textTone MEMBER textTone)
    Q_PROPERTY(QString accessibilityValue MEMBER accessibilityValue)

public:
    InstrumentChoice choice = InstrumentChoice::gc;
    QString title;
    bool selected = false;
    int textTone = int(Tone::muted); // a Tone; the selected segment is raised
    QString accessibilityValue;      // "выбрано" while selected
    bool operator==(const Segment&) const = default;

    // The choice's raw value, as QML hands it back.
    QString rawChoice() const { return raw(choice); }
};

// GC, MGC, then the combined view, with `current` selected.
std::vector<Segment> segments(InstrumentChoice current);

} // namespace InstrumentSegment
