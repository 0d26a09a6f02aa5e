// The Trades tab and the trade sheet in the real QML: every tst_*.qml beside this file, each
// in its own engine with a fresh application object from the `Rig` singleton.
#include "tradesrig.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
        auto* rig = new TradesRig(engine);
        qmlRegisterSingletonInstance("QuillowmarstenTradesTest", 1, 0, "Rig", rig);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(trades_qml, Setup)

#include "tst_tradesqml.moc"
