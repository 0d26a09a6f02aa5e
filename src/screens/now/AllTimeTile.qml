import QtQuick
import Quillowmarsten

// One tile of the all-time block: title, value and a sub line on the tile fill; one element
// read aloud with its spoken text. `pnl` tiles get the large value and two sub lines.
Rectangle {
    id: tile
    property string title
    property string value
    property string sub
    property color valueColor: Theme.textPrimary
    property string spoken
    property bool pnl: false
    // The trades tile's coloured wins and losses line, in place of `sub`.
    property bool tradesLine: false
    property bool hasWins: false
    property string winsText
    property string lossesText
    property string sideText

    implicitWidth: 100
    implicitHeight: content.implicitHeight + 20
    radius: 14
    color: Theme.raised

    Accessible.role: Accessible.StaticText
    Accessible.name: spoken

    Column {
        id: content
        x: 11
        y: 10
        width: tile.width - 22
        spacing: 3

        PlainText {
            Accessible.ignored: true
            width: parent.width
            text: tile.title
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(12.5)
            font.weight: Font.Medium
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        PlainText {
            Accessible.ignored: true
            objectName: "allTimeTileValue"
            width: parent.width
            text: tile.value
            color: tile.valueColor
            font.pointSize: tile.pnl ? Theme.scaledPt(22) : Theme.scaledPt(18)
            font.weight: tile.pnl ? Font.Black : Font.Bold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * (tile.pnl ? 0.5 : 0.55)
            elide: Text.ElideRight
        }

        PlainText {
            Accessible.ignored: true
            visible: !tile.tradesLine
            width: parent.width
            text: tile.sub
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            wrapMode: Text.Wrap
            maximumLineCount: tile.pnl ? 2 : 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
            elide: Text.ElideRight
        }

        Row {
            visible: tile.tradesLine

            PlainText {
                Accessible.ignored: true
                text: tile.hasWins ? tile.winsText : "—"
                color: tile.hasWins ? Theme.positive : Theme.muted
                font.pointSize: Theme.scaledPt(11.5)
                font.weight: Font.DemiBold
            }

            PlainText {
                Accessible.ignored: true
                visible: tile.hasWins
                text: tile.lossesText
                color: Theme.negative
                font.pointSize: Theme.scaledPt(11.5)
                font.weight: Font.DemiBold
            }
        }

        PlainText {
            Accessible.ignored: true
            visible: tile.tradesLine
            width: parent.width
            text: tile.sideText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
            elide: Text.ElideRight
        }
    }
}
