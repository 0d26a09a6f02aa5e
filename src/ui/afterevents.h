#pragma once

#include <QMetaObject>
#include <QPointer>

// Runs `fn` on `object` after the events at hand (layouts placed, a focus change finished),
// unless `object` has gone by then.
template <typename T, typename F> void afterEvents(T* object, F fn) {
    if (!object)
        return;
    QPointer<T> held = object;
    QMetaObject::invokeMethod(
        object,
        [held, fn] {
            if (held)
                fn(held.data());
        },
        Qt::QueuedConnection);
}
