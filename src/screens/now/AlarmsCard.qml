import QtQuick
import Quillowmarsten

// Unread alarms at a glance; with any, a tap opens the alarms sheet. With none it is plain
// content: no button, read as its text.
Item {
    id: card
    objectName: "nowAlarmsCard"
    property var view
    signal tapped()

    implicitWidth: banner.implicitWidth
    implicitHeight: banner.implicitHeight

    Banner {
        id: banner
        objectName: "nowAlarmsBanner"
        anchors.fill: parent
        icon: card.view.icon
        title: card.view.title
        sub: card.view.sub
        tone: card.view.tone
        chevron: card.view.tappable
        // The button over it names it while there is one.
        Accessible.ignored: card.view.tappable
    }

    // Over the banner, which shows through it, so the press dims the whole card.
    KitButton {
        objectName: "nowAlarmsButton"
        anchors.fill: parent
        visible: card.view.tappable
        radius: banner.radius
        Accessible.name: card.view.title
        Accessible.description: card.view.sub !== undefined && card.view.sub !== null
                                ? card.view.sub : ""
        onClicked: card.tapped()
    }
}
