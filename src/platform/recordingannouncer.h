#pragma once

#include "platform/announcer.h"

#include <QList>
#include <QObject>
#include <QPointer>

// Keeps the source of every announcement and of every selection change, in order, and sends
// none; installed for its lifetime.
class RecordingAnnouncer final : public Announcer {
public:
    RecordingAnnouncer() { Announcer::install(this); }
    ~RecordingAnnouncer() override { Announcer::install(nullptr); }
    RecordingAnnouncer(const RecordingAnnouncer&) = delete;
    RecordingAnnouncer& operator=(const RecordingAnnouncer&) = delete;

    void screenChanged(QObject* source) override { sources.append(source); }
    void selectionChanged(QObject* source) override { selections.append(source); }

    QList<QPointer<QObject>> sources;
    QList<QPointer<QObject>> selections;
};
