import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One endpoint's freshness: its path, a status dot and the age of its last good answer, and,
// after a failure, the failure's text under it.
Column {
    id: fresh
    // A SettingsView::FreshRow.
    property var row
    property color dotColor: Theme.muted

    spacing: 0

    Accessible.role: Accessible.StaticText
    Accessible.name: row.path + ": " + row.status + (row.hasError ? ", " + row.error : "")

    Item {
        width: fresh.width
        height: Math.max(44, line.implicitHeight + 8)

        RowLayout {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8

            PlainText {
                id: pathText
                text: fresh.row.path
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                font.family: "monospace"
            }

            Item {
                Layout.fillWidth: true
            }

            Rectangle {
                objectName: "freshDot"
                width: 7
                height: 7
                radius: 3.5
                color: fresh.dotColor
            }

            PlainText {
                objectName: "freshStatus"
                // The path keeps its width; the status wraps in what is left.
                Layout.maximumWidth: Math.max(0, line.width - pathText.implicitWidth - 31)
                text: fresh.row.status
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(14)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
            }
        }
    }

    PlainText {
        objectName: "freshError"
        visible: fresh.row.hasError
        width: fresh.width
        bottomPadding: 8
        text: visible ? fresh.row.error : ""
        color: Theme.warning
        font.pointSize: Theme.scaledPt(12)
        wrapMode: Text.Wrap
    }

    Hairline {
        visible: !fresh.row.last
        width: fresh.width
    }
}
