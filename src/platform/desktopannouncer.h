#pragma once

#include "platform/announcer.h"

// The desktop's screen readers hear an alert event from the changed element.
class DesktopAnnouncer final : public Announcer {
public:
    void screenChanged(QObject* source) override;
};
