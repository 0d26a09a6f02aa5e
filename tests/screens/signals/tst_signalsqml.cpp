// The Signals tab's QML behaviour: every tst_*.qml beside this file, each in its own engine
// with a fresh application from the `SignalsRig` singleton.
#include "signalsqmlrig.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
        qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "SignalsRig",
                                     new SignalsQmlRig(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(signals_qml, Setup)

#include "tst_signalsqml.moc"
