// The tour's Qt Quick hooks: anchors reporting their frames, the page scrollers and the chart
// opener, and a step on another tab brought into view, in the real QML over the shared rig.
#include "framesprobe.h"
#include "quickrig.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class TutorialHooksSetup : public QuickRigSetup {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickRigSetup::qmlEngineAvailable(engine);
        qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "Frames", new FramesProbe(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tutorial_hooks_qml, TutorialHooksSetup)

#include "tst_tutorialhooksqml.moc"
