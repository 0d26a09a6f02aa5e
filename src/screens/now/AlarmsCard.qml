import QtQuick
import Quillowmarsten

// Unread alarms at a glance; with any, a tap opens the alarms sheet.
Banner {
    id: card
    objectName: "nowAlarmsCard"
    property var view
    signal tapped()

    icon: view.icon
    title: view.title
    sub: view.sub
    tone: view.tone
    chevron: view.tappable

    Accessible.role: view.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.onPressAction: if (card.view.tappable) card.tapped()

    TapHandler {
        enabled: card.view.tappable
        onTapped: card.tapped()
    }
}
