import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A row that opens an editor: key, value, a chevron, and a hairline below; the whole row takes
// the tap.
KitButton {
    id: link
    property string k
    property string v
    property color vColor: Theme.textPrimary
    signal tapped

    implicitHeight: rows.implicitHeight
    Accessible.name: k + ": " + v
    // On the whole row, the key above it included.
    onClicked: link.tapped()

    // The kit's key-value rule, as in a KVRow; the gap holds the chevron too.
    readonly property real gap: 40

    TextMetrics {
        id: keyMetrics
        font: keyText.font
        text: link.k
    }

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

    readonly property bool stacked: Kit.keyAbove(width, keyWord.advanceWidth,
                                                 valueWord.advanceWidth, gap)

    Column {
        id: rows
        width: link.width

        PlainText {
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

                PlainText {
                    id: keyText
                    visible: !link.stacked
                    text: link.k
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(15)
                    wrapMode: Text.Wrap
                    Layout.maximumWidth: Kit.keyRoom(line.width, keyMetrics.advanceWidth,
                                                     keyWord.advanceWidth, valueMetrics.advanceWidth,
                                                     valueWord.advanceWidth, link.gap)
                }

                Item {
                    Layout.fillWidth: true
                }

                PlainText {
                    id: valueText
                    objectName: "linkValue"
                    Layout.maximumWidth: Math.max(0, line.width - (keyText.visible ? keyText.width : 0)
                                                     - link.gap)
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

        Hairline {
            width: link.width
        }
    }
}
