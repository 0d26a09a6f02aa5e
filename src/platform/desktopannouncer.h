#pragma once

#include "platform/announcer.h"

// The desktop's screen readers are moved to the changed element, which they then read, or are
// shown a notice as a notification; a chosen control is told as selected.
class DesktopAnnouncer final : public Announcer {
public:
    void screenChanged(QObject* source) override;
    void selectionChanged(QObject* source) override;
};
