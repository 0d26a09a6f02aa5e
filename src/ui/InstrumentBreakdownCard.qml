import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The day's closed results per instrument, one row each. `rows` are the card's rows from C++;
// by default the store's parts of the combined view.
Card {
    id: breakdown
    objectName: "instrumentBreakdownCard"
    property var rows: views.breakdownRows
    padding: 16

    InstrumentViewModel {
        id: views
        store: DashboardStore
    }

    CardHeader {
        width: parent.width
        title: views.breakdownTitle

        MoreLabel {
            text: ""
            chevron: false
        }
    }

    Repeater {
        model: breakdown.rows
        delegate: Item {
            id: rowItem
            required property var modelData
            objectName: "breakdownRow" + modelData.inst
            width: parent.width
            implicitHeight: line.implicitHeight + 12
            height: implicitHeight

            RowLayout {
                id: line
                y: 6
                width: parent.width
                spacing: 10

                Item {
                    implicitWidth: 40
                    implicitHeight: tag.implicitHeight

                    InstTag {
                        id: tag
                        anchors.left: parent.left
                        inst: rowItem.modelData.inst
                    }
                }

                PlainText {
                    text: rowItem.modelData.netText
                    color: Theme.tone(rowItem.modelData.netTone)
                    font.pointSize: Theme.scaledPt(16)
                    font.bold: true
                    maximumLineCount: 1
                }

                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 6
                }

                Column {
                    spacing: 1

                    PlainText {
                        anchors.right: parent.right
                        text: rowItem.modelData.grossText
                        color: Theme.textSecondary
                        font.pointSize: Theme.scaledPt(12.5)
                        maximumLineCount: 1
                    }

                    PlainText {
                        anchors.right: parent.right
                        text: rowItem.modelData.countText
                        color: Theme.muted
                        font.pointSize: Theme.scaledPt(12)
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
