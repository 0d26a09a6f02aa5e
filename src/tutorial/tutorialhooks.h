#pragma once

#include <QMetaMethod>
#include <QObject>

// Where the Qt Quick hooks of the tour meet its controller and its frames registry: the
// engine's singletons `TutorialController` and `TutorialFrames` of the app's module, spoken to
// through their QML face (invokable methods, properties and change signals), the same face the
// tour's views use.
namespace TutorialHooks {

// The engine's singleton of that name, or nullptr when `context` has no engine or the
// module has no such type.
QObject* singleton(const QObject* context, const char* name);

// `object`'s method with that signature ("set(QString,QRectF)"), invalid when it has none.
QMetaMethod method(const QObject* object, const char* signature);

} // namespace TutorialHooks
