#pragma once

// The device's haptic feedback: a medium impact, or a warning notification.
enum class HapticImpact { medium };
enum class HapticNotification { warning };

class HapticSink {
public:
    virtual ~HapticSink() = default;
    virtual void impact(HapticImpact style) = 0;
    virtual void notify(HapticNotification type) = 0;
};
