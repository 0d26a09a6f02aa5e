// The tour's Qt Quick hooks: anchors reporting their frames and the page scrollers, in the real
// QML over the shared rig, with the tour's registry and controller as doubles.
#include "quickrig.h"
#include "tourdoubles.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class TutorialHooksSetup : public QuickRigSetup {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickRigSetup::qmlEngineAvailable(engine);
        qmlRegisterSingletonInstance("Quillowmarsten", 1, 0, "TutorialFrames",
                                     new FramesDouble(engine));
        qmlRegisterSingletonInstance("Quillowmarsten", 1, 0, "TutorialController",
                                     new ControllerDouble(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tutorial_hooks_qml, TutorialHooksSetup)

#include "tst_tutorialhooksqml.moc"
