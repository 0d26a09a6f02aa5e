import QtQuick
import Quillowmarsten

// Unread alarms at a glance; with any, a tap opens the alarms sheet.
KitButton {
    id: card
    objectName: "nowAlarmsCard"
    property var view
    signal tapped()

    enabled: view.tappable
    implicitWidth: banner.implicitWidth
    implicitHeight: banner.implicitHeight
    radius: banner.radius
    Accessible.name: view.title
    Accessible.description: view.sub !== undefined && view.sub !== null ? view.sub : ""
    onClicked: card.tapped()

    Banner {
        id: banner
        objectName: "nowAlarmsBanner"
        anchors.fill: parent
        icon: card.view.icon
        title: card.view.title
        sub: card.view.sub
        tone: card.view.tone
        chevron: card.view.tappable
        Accessible.ignored: true
    }
}
