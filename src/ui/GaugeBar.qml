import QtQuick
import Quillowmarsten

// A thin progress bar across the offered width; even 0 % shows a short stub.
Item {
    id: gauge
    property real pct: 0
    property color color: Theme.accent

    implicitWidth: 100
    implicitHeight: 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.track
    }

    Rectangle {
        objectName: "gaugeFill"
        width: Kit.gaugeFill(gauge.pct, gauge.width)
        height: parent.height
        radius: height / 2
        color: gauge.color
    }
}
