import QtQuick
import QtQuick.Window
import Quillowmarsten

// The one window. A theme change re-colours what is on screen in place: every colour is a
// binding on `Theme`, so the tab, its scroll position and an open sheet stay as they were.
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

    RootView {
        objectName: "rootView"
        anchors.fill: parent
    }
}
