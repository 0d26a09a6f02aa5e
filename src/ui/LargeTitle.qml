import QtQuick
import Quillowmarsten

// The header of a tab screen: the instrument switch and the live pill at the trailing end of a
// 44-high row, the title at a fixed 32, and an optional subtitle; 4 below.
Column {
    id: large
    property string title
    // A text, or undefined for none.
    property var sub: undefined

    spacing: 2
    bottomPadding: 4

    Item {
        width: large.width
        implicitWidth: controls.implicitWidth
        implicitHeight: 44
        height: 44

        Row {
            id: controls
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            InstrumentSegment {
                anchors.verticalCenter: parent.verticalCenter
            }

            LivePill {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    PlainText {
        objectName: "largeTitleText"
        width: large.width
        text: large.title
        color: Theme.textPrimary
        font.pointSize: Theme.fixedPt(32)
        font.weight: Font.ExtraBold
        elide: Text.ElideRight
    }

    PlainText {
        visible: large.sub !== undefined && large.sub !== null
        width: large.width
        text: visible ? large.sub : ""
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(13.5)
        // Wraps rather than cutting a long subtitle at the largest text sizes.
        wrapMode: Text.Wrap
    }
}
