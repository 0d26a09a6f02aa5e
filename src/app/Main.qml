import QtQuick
import QtQuick.Window
import Quillowmarsten

// The one window. A theme change rebuilds the root view and everything below it, so every
// colour is read again and every view starts with fresh state.
Window {
    id: window
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: App.displayName
    color: Theme.background

    Component.onCompleted: App.watchWindow(window)

    Loader {
        id: rootLoader
        anchors.fill: parent
        sourceComponent: RootView {}
    }

    Connections {
        target: App
        function onThemeChanged() {
            rootLoader.active = false
            rootLoader.active = true
        }
    }
}
