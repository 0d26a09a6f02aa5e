import QtQuick
import Quillowmarsten

// The app's mark, drawn rather than loaded: a tile shading from the card colour into the page,
// three rising bars in the accent. Callers give the corner, an optional hairline stroke and a
// soft shadow or glow, which is layered here because Qt Quick 6.4 has no blur of its own.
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

    // The soft shadow: rings widening outwards, each fainter than the one inside.
    Repeater {
        model: mark.shadowColor.a > 0 ? 6 : 0
        delegate: Rectangle {
            required property int index
            readonly property real spread: mark.shadowRadius * (index + 1) / 6
            x: -spread
            y: -spread + mark.shadowOffsetY
            width: mark.side + 2 * spread
            height: mark.side + 2 * spread
            radius: mark.cornerRadius + spread
            color: Theme.alpha(mark.shadowColor, mark.shadowColor.a * (6 - index) / 21)
        }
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
