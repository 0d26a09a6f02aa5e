import QtQuick
import Quillowmarsten

// Unread alarms at a glance; with any, a tap opens the alarms sheet. With none it is plain
// content: no button, read as its text.
TapBanner {
    id: card
    objectName: "nowAlarmsCard"
    property var view

    bannerName: "nowAlarmsBanner"
    buttonName: "nowAlarmsButton"
    icon: card.view.icon
    title: card.view.title
    sub: card.view.sub
    tone: card.view.tone
    tappable: card.view.tappable
}
