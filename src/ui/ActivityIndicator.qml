pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The standard spinner: eight rounded spokes fading round the circle, turning while running.
Item {
    id: spinner
    property bool running: true
    property color color: Theme.textSecondary
    property real size: 20

    implicitWidth: size
    implicitHeight: size
    visible: running

    Accessible.role: Accessible.Indicator
    Accessible.name: Kit.texts.loading
    // Out of the tree while stopped: a button holding it would still hand it to a reader.
    Accessible.ignored: !running

    // A spinner on a hidden tab (kept built at opacity 0) stops: it would keep the window
    // drawing frames nobody sees.
    ShownProbe {
        id: shownProbe
    }

    Item {
        id: wheel
        anchors.fill: parent

        Repeater {
            model: 8
            delegate: Rectangle {
                id: spoke
                required property int index
                x: (spinner.size - width) / 2
                y: 0
                width: Math.max(2, spinner.size * 0.11)
                height: spinner.size * 0.3
                radius: width / 2
                color: spinner.color
                opacity: 1 - index * 0.11
                transform: Rotation {
                    origin.x: spoke.width / 2
                    origin.y: spinner.size / 2
                    angle: -spoke.index * 45
                }
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.running && spinner.visible && shownProbe.shown
        }
    }
}
