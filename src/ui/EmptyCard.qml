import QtQuick
import Quillowmarsten

// The card shown where a list has nothing to show: icon, headline and an optional explanation.
Card {
    id: empty
    property string icon
    property string title
    // A text, or undefined for none.
    property var sub: undefined

    padding: 16

    Column {
        width: parent.width
        topPadding: 8
        bottomPadding: 8
        spacing: 6

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.icon
            color: Theme.muted
            size: 26
        }

        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(16)
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        PlainText {
            visible: empty.sub !== undefined && empty.sub !== null
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: visible ? empty.sub : ""
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(12.5)
            wrapMode: Text.Wrap
        }
    }
}
