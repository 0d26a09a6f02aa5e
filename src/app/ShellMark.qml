pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The app's mark, drawn rather than loaded: a tile shading from the card colour into the page,
// three rising bars in the accent. Callers give the corner, an optional hairline stroke and a
// soft shadow or glow.
Item {
    id: mark

    property real side: 120
    property real cornerRadius: side * 0.22
    property color strokeColor: "transparent"
    property color shadowColor: "transparent"
    property real shadowRadius: 14
    property real shadowOffsetY: 0

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    // The soft shadow or glow: the tile's shape under a Gaussian blur.
    SoftShadow {
        id: shadow
        visible: mark.shadowColor.a > 0
        x: -margin
        y: -margin + mark.shadowOffsetY
        width: mark.side + 2 * margin
        height: mark.side + 2 * margin
        color: mark.shadowColor
        radius: mark.shadowRadius
        cornerRadius: mark.cornerRadius
    }

    Rectangle {
        id: tile
        anchors.fill: parent
        radius: mark.cornerRadius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.lighter(Theme.card, 1.35)
            }
            GradientStop {
                position: 1
                color: Theme.background
            }
        }
        border.color: mark.strokeColor
        border.width: mark.strokeColor.a > 0 ? 1 : 0

        Row {
            anchors {
                horizontalCenter: parent.horizontalCenter
                bottom: parent.bottom
                bottomMargin: mark.side * 0.22
            }
            spacing: mark.side * 0.07

            Repeater {
                model: [0.24, 0.38, 0.54]
                delegate: Rectangle {
                    required property real modelData
                    required property int index
                    anchors.bottom: parent.bottom
                    width: mark.side * 0.12
                    height: mark.side * modelData
                    radius: width / 2
                    color: Theme.accent
                    opacity: 0.6 + 0.2 * index
                }
            }
        }
    }
}
