pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The combined view's positions: the summed unrealised total when both instruments hold one,
// then one compact card per instrument, 12 apart.
Column {
    id: block
    objectName: "allPositionsBlock"
    property var view
    property var texts
    signal open(string inst)
    spacing: 12

    Card {
        objectName: "allPositionsTotal"
        visible: block.view.hasTotal
        width: block.width
        padding: 16

        RowLayout {
            width: parent.width
            spacing: 8

            Column {
                Layout.fillWidth: true
                spacing: 2

                PlainText {
                    text: block.texts.unrealisedTotal
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    font.bold: true
                    font.letterSpacing: 0.5
                }

                PlainText {
                    width: parent.width
                    text: block.view.totalText
                    color: Theme.tone(block.view.totalTone)
                    font.pointSize: Theme.fixedPt(26)
                    font.weight: Font.Black
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.6
                    elide: Text.ElideRight
                }
            }

            Column {
                Layout.maximumWidth: block.width * 0.55
                spacing: 3

                PlainText {
                    anchors.right: parent.right
                    text: block.texts.twoPositions
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                    font.bold: true
                }

                PlainText {
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, block.width * 0.55)
                    text: block.view.totalDetail
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    horizontalAlignment: Text.AlignRight
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.7
                    elide: Text.ElideRight
                }
            }
        }
    }

    Repeater {
        model: block.view.cards
        delegate: CompactPositionCard {
            required property var modelData
            width: block.width
            view: modelData
            texts: block.texts
            onOpen: inst => block.open(inst)
        }
    }
}
