#pragma once

#include "platform/linkopener.h"

#include <QList>

// Keeps every address it is asked to open, in order, and opens none; installed for its
// lifetime.
class RecordingLinkOpener final : public LinkOpener {
public:
    RecordingLinkOpener() { LinkOpener::install(this); }
    ~RecordingLinkOpener() override { LinkOpener::install(nullptr); }
    RecordingLinkOpener(const RecordingLinkOpener&) = delete;
    RecordingLinkOpener& operator=(const RecordingLinkOpener&) = delete;

    void open(const QUrl& url) override { opened.append(url); }

    QList<QUrl> opened;
};
