import QtQuick
import Quillowmarsten

// One row of the levels ladder (34 high) and, below all but the last, the bar of the gap to
// the next row, long when the gap is wide.
Column {
    id: ladder
    property var row
    readonly property bool isPrice: row.kind === MarketViewModel.PriceRow
    readonly property bool isPoc: row.kind === MarketViewModel.PocRow
    readonly property color labelColor: isPrice ? Theme.positive
                                                : isPoc ? Theme.highlight : Theme.textSecondary

    Item {
        width: ladder.width
        height: 34
        // One element: the level's price read with its name and distance.
        Accessible.role: Accessible.StaticText
        Accessible.name: Kit.spokenFigure(ladder.row.label, ladder.row.value, ladder.row.detail)

        Item {
            id: marker
            width: 20
            height: parent.height

            Rectangle {
                visible: ladder.isPrice
                anchors.centerIn: parent
                width: 20
                height: 20
                radius: 10
                color: Theme.alpha(Theme.positive, 0.25)
            }

            Rectangle {
                anchors.centerIn: parent
                width: ladder.isPrice ? 12 : 8
                height: width
                radius: width / 2
                color: ladder.isPrice ? Theme.positive
                                      : ladder.isPoc ? Theme.accent : Theme.textSecondary
            }
        }

        PlainText {
            id: label
            x: marker.width + 12
            width: 56
            anchors.verticalCenter: parent.verticalCenter
            text: ladder.row.label
            color: ladder.labelColor
            font.pointSize: Theme.scaledPt(15)
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
        }

        PlainText {
            objectName: "ladderValue"
            x: label.x + label.width + 12
            width: Math.max(0, detail.x - x - 12)
            anchors.verticalCenter: parent.verticalCenter
            text: ladder.row.value
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(ladder.isPrice ? 20 : 17)
            font.weight: ladder.isPrice ? Font.ExtraBold : Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
        }

        PlainText {
            id: detail
            objectName: "ladderDetail"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: ladder.row.detail
            color: ladder.isPrice ? Theme.positive : Theme.textSecondary
            font.pointSize: Theme.scaledPt(14)
            font.weight: Font.DemiBold
        }
    }

    Item {
        objectName: "ladderGap"
        visible: ladder.row.gapBelow
        width: ladder.width
        height: ladder.row.gapHeight

        Rectangle {
            x: 8
            width: 2
            height: parent.height
            color: Theme.alpha(Theme.muted, 0.5)
        }

        PlainText {
            objectName: "ladderGapText"
            visible: ladder.row.gapText !== ""
            x: 8 + 2 + 10
            anchors.verticalCenter: parent.verticalCenter
            text: ladder.row.gapText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
        }
    }
}
