/*
 * Holds one switch for the process, set from the environment when first asked for and changed
 * later through setEnabled(); C++ and QML reach the same object.
 */
#include "platform/reducemotion.h"

#include <QByteArray>
#include <QQmlEngine>
#include <QtGlobal>

ReduceMotion::ReduceMotion() : m_enabled(fromEnvironment(qgetenv("QM_REDUCE_MOTION"))) {}

ReduceMotion* ReduceMotion::instance() {
    static ReduceMotion* one = new ReduceMotion;
    return one;
}

ReduceMotion* ReduceMotion::create(QQmlEngine*, QJSEngine*) {
    ReduceMotion* one = instance();
    // C++ ownership keeps an engine from deleting the object when it goes, since instance() still
    // returns it.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

void ReduceMotion::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool ReduceMotion::fromEnvironment(const QByteArray& value) {
    const QByteArray v = value.trimmed().toLower();
    return v == "1" || v == "true" || v == "yes" || v == "on";
}
