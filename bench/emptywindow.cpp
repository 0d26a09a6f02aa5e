// The baseline for the app's resident memory and CPU at rest: an empty Qt Quick Controls window
// of the phone's size, built with the same Qt and the same style. scripts/rest-meter.sh runs it
// beside the app.
#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.loadData(
        QByteArrayLiteral("import QtQuick\n"
                          "import QtQuick.Controls\n"
                          "ApplicationWindow { width: 390; height: 844; visible: true }\n"));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
