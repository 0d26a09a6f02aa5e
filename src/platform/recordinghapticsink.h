#pragma once

#include "platform/hapticsink.h"

#include <QList>

#include <variant>

// Keeps every signal it is asked to play, in order, for tests to inspect.
class RecordingHapticSink final : public HapticSink {
public:
    using Signal = std::variant<HapticImpact, HapticNotification>;

    void impact(HapticImpact style) override { played.append(style); }
    void notify(HapticNotification type) override { played.append(type); }

    QList<Signal> played;
};
