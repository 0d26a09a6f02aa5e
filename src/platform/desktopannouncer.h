#pragma once

#include "platform/announcer.h"

// The desktop's screen readers are moved to the changed element, which they then read.
class DesktopAnnouncer final : public Announcer {
public:
    void screenChanged(QObject* source) override;
    void selectionChanged(QObject* source) override;
};
