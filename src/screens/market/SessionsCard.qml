pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The day's market sessions on the Tashkent clock, the legend and the dashboard's note.
Card {
    id: card
    property var view

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        MoreLabel {
            objectName: "sessionsNow"
            text: card.view.nowText
            chevron: false
        }
    }

    SessionsTimelineItem {
        id: timeline
        objectName: "sessionsTimeline"
        width: parent.width
        height: card.view.timelineHeight
        input: card.view.timeline
        theme: Theme.current

        // The drawing is silent; each row is read as one element where it is drawn.
        Repeater {
            model: timeline.spokenRows
            delegate: Item {
                required property int index
                required property string modelData
                y: timeline.rowTop + index * timeline.rowPitch
                width: timeline.width
                height: timeline.rowPitch
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
            }
        }
    }

    PlainText {
        width: parent.width
        topPadding: 8
        text: card.view.legend
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12.5)
        wrapMode: Text.Wrap
    }

    PlainText {
        objectName: "sessionsNote"
        visible: card.view.note !== undefined && card.view.note !== null
        width: parent.width
        topPadding: 4
        text: visible ? card.view.note : ""
        color: Theme.muted
        font.pointSize: Theme.scaledPt(11.5)
        wrapMode: Text.Wrap
    }
}
