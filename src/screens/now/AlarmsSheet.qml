pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The alarms: filtered by level, red first and newest first; read one by one or all at once.
// Opening or closing the sheet marks nothing.
SheetScaffold {
    id: sheet
    objectName: "alarmsSheet"
    title: alarms.view.title
    actionTitle: alarms.view.actionTitle
    actionEnabled: alarms.view.actionEnabled
    useScroll: false
    placedHeight: filter.y + filter.height + 12
                  + (list.visible ? list.contentHeight : empty.height) + noteHeight
    // The note with its margins.
    readonly property real noteHeight: explanation.height + 20
    onAction: alarms.readAll()

    AlarmsSheetModel {
        id: alarms
        store: DashboardStore
        active: sheet.shown
    }

    Item {
        width: parent.width
        height: parent.height

        Segmented {
            id: filter
            objectName: "alarmsFilter"
            x: 16
            y: 6
            width: parent.width - 32
            items: alarms.view.segments
            selection: alarms.segment
            onPicked: index => alarms.segment = index
        }

        KitList {
            id: list
            objectName: "alarmsList"
            visible: alarms.view.hasRows
            anchors {
                top: filter.bottom
                topMargin: 12
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            clip: true
            spacing: 0
            model: alarms.rows
            // The note follows the rows in the list's flow, so a row scrolls whole past it and no
            // row lies under it; while the rows leave room it stands at the sheet's foot. (Not
            // the list's footer: Qt 6.4 refuses a component of this file to the view.)
            bottomMargin: Math.max(sheet.noteHeight, height - contentHeight)

            PlainText {
                objectName: "alarmsNote"
                parent: list.contentItem
                x: 16
                y: list.originY + list.contentHeight + list.bottomMargin - 20 - height
                width: list.width - 32
                topPadding: explanation.topPadding
                text: explanation.text
                color: explanation.color
                font: explanation.font
                horizontalAlignment: explanation.horizontalAlignment
                wrapMode: explanation.wrapMode
            }

            delegate: Item {
                id: entry
                required property var row
                width: list.width
                height: rowItem.implicitHeight + 12

                AlarmRow {
                    id: rowItem
                    x: 16
                    y: 6
                    width: parent.width - 32
                    row: entry.row
                    readTitle: alarms.view.readTitle
                    onRead: id => alarms.markRead(id)
                }
            }
        }

        EmptyCard {
            id: empty
            objectName: "alarmsEmpty"
            visible: !alarms.view.hasRows
            anchors {
                top: filter.bottom
                topMargin: 12
                left: parent.left
                right: parent.right
                leftMargin: 16
                rightMargin: 16
            }
            icon: "checkmark.shield"
            title: alarms.view.emptyTitle
            sub: alarms.view.emptyText
        }

        // With no rows the note stands at the sheet's foot below the empty card; with rows it
        // is the list's own, which takes this one's look. This one also measures the note.
        PlainText {
            id: explanation
            objectName: "alarmsNote"
            visible: !list.visible
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                leftMargin: 16
                rightMargin: 16
                bottomMargin: 20
            }
            topPadding: 4
            text: alarms.view.explanation
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
