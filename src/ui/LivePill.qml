import QtQuick
import Quillowmarsten

// How fresh the dashboard data are: a dot and the age (or the link state) in the tone.
Rectangle {
    id: pill
    objectName: "livePill"
    readonly property color ink: Theme.tone(live.tone)

    implicitWidth: content.implicitWidth + 22
    implicitHeight: 30
    radius: height / 2
    color: Theme.toneTint(live.tone)

    Accessible.role: Accessible.StaticText
    Accessible.name: live.accessibilityLabel

    LivePillModel {
        id: live
        store: DashboardStore
        // A hidden tab's layer is disabled: its pill waits there instead of ticking.
        active: pill.enabled
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: pill.ink
        }

        Text {
            objectName: "livePillText"
            anchors.verticalCenter: parent.verticalCenter
            text: live.text
            color: pill.ink
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            maximumLineCount: 1
        }
    }
}
