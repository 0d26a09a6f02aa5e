import QtQuick
import Quillowmarsten

// The splash's progress bar: a 200-wide track and a fill in `color` as wide as the progress.
Item {
    id: bar

    property real value: 0
    property color color: Theme.accent
    property bool animate: true

    implicitWidth: App.splash.barWidth
    implicitHeight: 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.track
    }

    Rectangle {
        objectName: "splashBarFill"
        height: parent.height
        width: App.splash.barFillWidth(bar.value)
        radius: height / 2
        color: bar.color

        Behavior on width {
            enabled: bar.animate
            NumberAnimation {
                duration: 180
                easing.type: Easing.InOutQuad
            }
        }
    }
}
