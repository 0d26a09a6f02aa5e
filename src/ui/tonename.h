#pragma once

#include "ui/tone.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The kit's tones as QML names them (`Tone.Neg`): the same numbers as `Tone`, which gadgets
// carry as an int and the `Theme` singleton turns into colours.
class ToneName : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tone)
    QML_UNCREATABLE("Tone only names the kit's tones.")

public:
    enum Name {
        Pos = int(Tone::pos),
        Neg = int(Tone::neg),
        Warn = int(Tone::warn),
        Gold = int(Tone::gold),
        Mute = int(Tone::mute),
        Be = int(Tone::be),
        Info = int(Tone::info),
        Primary = int(Tone::primary),
        Muted = int(Tone::muted),
        Accent = int(Tone::accent),
    };
    Q_ENUM(Name)
};
