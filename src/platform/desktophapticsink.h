#pragma once

#include "platform/hapticsink.h"

// A desktop has no haptic engine: the signals are accepted and have no effect.
class DesktopHapticSink final : public HapticSink {
public:
    void impact(HapticImpact) override {}
    void notify(HapticNotification) override {}
};
