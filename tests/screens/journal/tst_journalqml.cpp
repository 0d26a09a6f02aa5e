// The Journal tab's QML behaviour: every tst_*.qml beside this file, each in its own engine
// with a fresh application from the `JournalRig` singleton.
#include "journalqmlrig.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
        qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "JournalRig",
                                     new JournalQmlRig(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(journal_qml, Setup)

#include "tst_journalqml.moc"
