/*
 * Finds a QML singleton through the engine of a given object, and a method through its
 * meta-object, so callers need no C++ type.
 */
#include "tutorial/tutorialhooks.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

QObject* TutorialHooks::singleton(const QObject* context, const char* name) {
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        return nullptr;
    const int typeId = qmlTypeId("Quillowmarsten", 1, 0, name);
    if (typeId < 0)
        return nullptr;
    return engine->singletonInstance<QObject*>(typeId);
}

QMetaMethod TutorialHooks::method(const QObject* object, const char* signature) {
    if (!object)
        return {};
    const QMetaObject* meta = object->metaObject();
    // The lookup compares normalised text, so spaces or const references in the given signature do
    // not matter.
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}
