#pragma once

#include "ui/tone.h"

#include <QObject>
#include <QString>

#include <optional>

// The long/short badge of a trade: an up or down triangle on a tinted square.
struct DirBadge {
    Q_GADGET
    Q_PROPERTY(bool isLong MEMBER isLong)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(int tone MEMBER tone)

public:
    bool isLong = false;
    QString symbol;
    int tone = int(Tone::neg); // on its tint

    static inline constexpr double side = 38;
    static inline constexpr double cornerRadius = 11;

    // Long only when the bot's direction, upper-cased, is "LONG"; anything else is short.
    static DirBadge make(const std::optional<QString>& dir);

    bool operator==(const DirBadge&) const = default;
};
