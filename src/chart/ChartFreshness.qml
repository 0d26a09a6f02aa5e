import QtQuick
import Quillowmarsten

// The newest bar's time with a dot: positive while fresh, warning once old or the live price
// is stale. Nothing without bars.
//
// Placed by hand, not by a Row: a positioner sizes itself while the frame lays out, and each
// new minute then asked for a second frame.
Item {
    id: fresh
    // A ChartStatus::Freshness.
    property var view
    visible: view ? view.shown : false
    implicitWidth: time.x + time.implicitWidth
    implicitHeight: Math.max(dot.height, time.implicitHeight)

    Rectangle {
        id: dot
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: fresh.view ? Theme.tone(fresh.view.tone) : "transparent"
    }

    PlainText {
        id: time
        objectName: "chartFreshnessTime"
        x: dot.width + 5
        anchors.verticalCenter: parent.verticalCenter
        text: fresh.view ? fresh.view.time : ""
        color: fresh.view ? Theme.tone(fresh.view.tone) : Theme.muted
        font.pointSize: Theme.scaledPt(11.5)
        font.bold: true
        maximumLineCount: 1
    }
}
