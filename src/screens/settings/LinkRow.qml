import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A row that opens an editor: key, value, a chevron, and a hairline below; the whole row takes
// the tap.
Column {
    id: link
    property string k
    property string v
    property color vColor: Theme.textPrimary
    signal tapped

    spacing: 0

    Accessible.role: Accessible.Button
    Accessible.name: k + ": " + v
    Accessible.onPressAction: link.tapped()

    Item {
        width: link.width
        height: Math.max(44, line.implicitHeight + 8)

        RowLayout {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8

            Text {
                text: link.k
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(15)
                wrapMode: Text.Wrap
                Layout.maximumWidth: line.width / 2
            }

            Text {
                objectName: "linkValue"
                Layout.fillWidth: true
                text: link.v
                color: link.vColor
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
            }

            SymbolIcon {
                name: "chevron.right"
                color: Theme.muted
                size: Theme.font(12)
                bold: true
            }
        }

        TapHandler {
            onTapped: link.tapped()
        }
    }

    Hairline {
        width: link.width
    }
}
