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

    // As in a KVRow: the value keeps its natural width while the key has at least half the row,
    // the value keeps the room of its longest word, and where the two longest words cannot share
    // the row the key goes above it, so no word is broken.
    TextMetrics {
        id: valueMetrics
        font: valueText.font
        text: link.v
    }

    TextMetrics {
        id: keyWord
        font: keyText.font
        text: Kit.longestWord(link.k)
    }

    TextMetrics {
        id: valueWord
        font: valueText.font
        text: Kit.longestWord(link.v)
    }

    readonly property bool stacked: keyWord.advanceWidth + valueWord.advanceWidth + 42 > width

    Text {
        visible: link.stacked
        width: link.width
        topPadding: 10
        text: link.k
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(15)
        wrapMode: Text.Wrap
    }

    Item {
        width: link.width
        height: Math.max(link.stacked ? 0 : 44, line.implicitHeight + 8)

        RowLayout {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8

            Text {
                id: keyText
                visible: !link.stacked
                text: link.k
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(15)
                wrapMode: Text.Wrap
                Layout.maximumWidth: Math.max(keyWord.advanceWidth + 1, Math.min(
                                                  Math.max(line.width / 2,
                                                           line.width - valueMetrics.advanceWidth - 40),
                                                  line.width - valueWord.advanceWidth - 41))
            }

            Item {
                Layout.fillWidth: true
            }

            Text {
                id: valueText
                objectName: "linkValue"
                Layout.maximumWidth: Math.max(0, line.width - (keyText.visible ? keyText.width : 0)
                                                 - 40)
                text: link.v
                color: link.vColor
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.WordWrap
            }

            SymbolIcon {
                name: "chevron.right"
                color: Theme.muted
                size: Theme.font(12)
                bold: true
            }
        }
    }

    // On the whole row, the key above it included.
    TapHandler {
        onTapped: link.tapped()
    }

    Hairline {
        width: link.width
    }
}
