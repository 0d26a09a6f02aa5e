#pragma once

#include "tutorial/tutorialplacement.h"

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>

// The registry of anchor frames that the screens report, in window coordinates. Frames are
// reported on every layout change of every anchored card, also while the tour is hidden, so it
// ignores moves under half a point and wakes its observers only while a step is shown.
// One per application, owned by the application object; QML reaches it as the singleton
// `TutorialFrames`.
class TutorialFrames : public QObject {
    Q_OBJECT
    // Counts the announced changes: a binding that reads it is re-evaluated with every one.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit TutorialFrames(QObject* parent = nullptr);

    // Records an anchor's frame; a frame within half a point of the stored one is ignored.
    Q_INVOKABLE void set(const QString& id, const QRectF& frameInWindow);
    // Forgets an anchor.
    Q_INVOKABLE void remove(const QString& id);

    bool isActive() const { return m_active; }
    // Set by the controller: true while a step is shown. A change is announced.
    void setActive(bool active);

    int revision() const { return m_revision; }
    const QHash<QString, QRectF>& all() const { return m_all; }
    // The frames as plain rectangles (normalised), for the placement.
    TutorialRects rects() const;
    std::optional<TRect> rect(const QString& id) const;

signals:
    // Only while active.
    void changed();
    void activeChanged();

private:
    void announce();

    QHash<QString, QRectF> m_all;
    bool m_active = false;
    int m_revision = 0;
};
