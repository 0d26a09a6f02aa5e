#pragma once

// One key and value line of a grouped list, as KVRow.qml lays it out: the system state's rows,
// a signal's rows, the account-check refusals.

#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <optional>

struct KeyValueRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString value MEMBER value)
    // The value's tone; −1 for the primary text colour.
    Q_PROPERTY(int tone READ toneNumber)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString key;
    QString value;
    std::optional<Tone> tone; // none: the primary text colour
    bool last = false;        // no hairline below
    bool operator==(const KeyValueRow&) const = default;

    int toneNumber() const { return toneIndex(tone); }
};
