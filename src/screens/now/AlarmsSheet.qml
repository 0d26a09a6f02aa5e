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
                  + (list.visible ? list.contentHeight : empty.height) + explanation.height + 20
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
                bottom: explanation.top
            }
            clip: true
            spacing: 0
            model: alarms.rows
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

        PlainText {
            id: explanation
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
