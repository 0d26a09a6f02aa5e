import QtQuick
import Quillowmarsten

// The newest bar's time with a dot: positive while fresh, warning once old or the live price
// is stale. Nothing without bars.
Row {
    id: fresh
    // A ChartStatus::Freshness.
    property var view
    visible: view ? view.shown : false
    spacing: 5

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: fresh.view ? Theme.tone(fresh.view.tone) : "transparent"
    }

    Text {
        objectName: "chartFreshnessTime"
        anchors.verticalCenter: parent.verticalCenter
        text: fresh.view ? fresh.view.time : ""
        color: fresh.view ? Theme.tone(fresh.view.tone) : Theme.muted
        font.pointSize: Theme.scaledPt(11.5)
        font.bold: true
        maximumLineCount: 1
    }
}
