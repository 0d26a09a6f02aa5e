#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// The reduce-motion accessibility setting: animations that only decorate become immediate, and
// the tour's waits become shorter. A desktop has no such system setting, so it is an option of
// the application: off unless the environment switches it on (QM_REDUCE_MOTION=1). One instance
// for the process, so every view follows one change at once.
class ReduceMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static ReduceMotion* instance();
    static ReduceMotion* create(QQmlEngine*, QJSEngine*);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The environment's reading: "1", "true", "yes" or "on" (any case) switch it on.
    static bool fromEnvironment(const QByteArray& value);

signals:
    void enabledChanged();

private:
    ReduceMotion();

    bool m_enabled = false;
};
