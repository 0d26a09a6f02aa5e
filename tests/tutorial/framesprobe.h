#pragma once

#include <QObject>
#include <QVariant>

// What the tour's frames registry holds, for the Qt Quick tests (the registry's frames are for
// C++ only).
class FramesProbe : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The frame stored for `id` as a rect, or undefined when none is.
    Q_INVOKABLE QVariant frame(const QString& id) const;
};
