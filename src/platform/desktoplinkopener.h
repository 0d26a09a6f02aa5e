#pragma once

#include "platform/linkopener.h"

// The desktop's handler for web addresses, through QDesktopServices.
class DesktopLinkOpener final : public LinkOpener {
public:
    void open(const QUrl& url) override;
};
