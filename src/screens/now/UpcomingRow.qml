import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One coming session change or calendar event with its times and countdown.
Item {
    id: upcoming
    property var row

    implicitHeight: line.implicitHeight + 20

    RowLayout {
        id: line
        y: 10
        width: parent.width
        spacing: 12

        Item {
            implicitWidth: 26
            implicitHeight: icon.height

            SymbolIcon {
                id: icon
                anchors.centerIn: parent
                name: upcoming.row.icon
                color: Theme.serverColor(upcoming.row.colorHex, upcoming.row.tone)
                size: Theme.font(18)
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                text: upcoming.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                elide: Text.ElideRight
            }

            Row {
                spacing: 4

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: upcoming.row.dots !== ""
                    text: upcoming.row.dots
                    color: Theme.warning
                    font.pointSize: Theme.scaledPt(8)
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: upcoming.row.timesText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                }
            }
        }

        Column {
            Layout.leftMargin: 4
            spacing: 1

            Text {
                anchors.right: parent.right
                text: "через"
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
            }

            Text {
                anchors.right: parent.right
                text: upcoming.row.countdown
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }
        }
    }
}
