// The QML behaviour tests: every tst_*.qml beside this file, each in its own engine with a
// fresh application object from the `Rig` singleton.
#include "qmlrig.h"
#include "ui/kitfont.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
        KitFont::install();
        auto* rig = new QmlRig(engine);
        qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "Rig", rig);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_app, Setup)

#include "tst_qml.moc"
