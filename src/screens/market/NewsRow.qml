import QtQuick
import Quillowmarsten

// One news entry: the symbol, the title (three lines at most) and its source and time; a rule
// below all but the last. Only a row with a safe address takes taps.
KitButton {
    id: entry
    property var row
    signal tapped

    implicitHeight: content.implicitHeight + (row.divider ? 0.5 : 0)
    enabled: row.linked
    Accessible.name: row.title
    onClicked: entry.tapped()

    Row {
        id: content
        width: parent.width
        topPadding: 10
        bottomPadding: 10
        spacing: 12

        Item {
            width: 22
            height: texts.height

            SymbolIcon {
                anchors.centerIn: parent
                name: "newspaper"
                color: Theme.textSecondary
                size: Theme.font(15)
            }
        }

        Column {
            id: texts
            width: content.width - 22 - content.spacing
                   - (entry.row.linked ? linkMark.width + content.spacing : 0)
            spacing: 3

            PlainText {
                objectName: "newsTitle"
                width: parent.width
                text: entry.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(14.5)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }

            PlainText {
                width: parent.width
                text: entry.row.timeText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                wrapMode: Text.Wrap
            }
        }

        // A row that opens an address says so with the disclosure chevron; one without a safe
        // address has none, so it does not look like something to tap.
        Item {
            id: linkMark
            objectName: "newsLinkMark"
            visible: entry.row.linked
            width: 12
            height: texts.height

            SymbolIcon {
                anchors.centerIn: parent
                name: "chevron.right"
                color: Theme.muted
                size: Theme.font(12)
                bold: true
                Accessible.ignored: true
            }
        }
    }

    Hairline {
        visible: entry.row.divider
        x: 34
        y: content.implicitHeight
        width: entry.width - 34
        color: Theme.divider
    }
}
