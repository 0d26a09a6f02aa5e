/*
 * Once the QML object is complete, looks up the tour's controller and forwards its chart token
 * signal to openRequested; nothing connects when that signal isn't found.
 */
#include "tutorial/tutorialchartopener.h"

#include "tutorial/tutorialhooks.h"

TutorialChartOpener::TutorialChartOpener(QObject* parent) : QObject(parent) {}

void TutorialChartOpener::componentComplete() {
    QObject* controller = TutorialHooks::singleton(this, "TutorialController");
    const QMetaMethod token = TutorialHooks::method(controller, "openChartTokenChanged()");
    if (token.isValid())
        connect(controller, token, this, TutorialHooks::method(this, "openRequested()"));
}
