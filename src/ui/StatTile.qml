import QtQuick
import Quillowmarsten

// A metric tile: caption, the value (a caller's size of 24 or more is kept as it is) and an
// optional line below, on the group fill; it takes the width and height it is offered.
Rectangle {
    id: tile
    property string label
    property string value
    // A text, or undefined for none.
    property var sub: undefined
    property color valueColor: Theme.textPrimary
    property color labelColor: Theme.textSecondary
    property real valueSize: 20
    // Set by a row of tiles whose texts should all keep one size: every label then wraps at
    // its full size and takes `labelLines` lines, so the values below stand level across the
    // row, and the line below wraps at its full size too. Otherwise each text shrinks to fit.
    property bool fixedSizes: false
    property int labelLines: 1
    // The lines this tile's label needs at its full size in its width (for the row to choose).
    readonly property int labelLinesNeeded: labelMetrics.advanceWidth > content.width + 0.5 ? 2 : 1

    // From the texts' natural widths: the shown texts shrink to the width they get, so their
    // own implicit widths would follow the tile's width back down.
    implicitWidth: Math.max(labelMetrics.advanceWidth, valueMetrics.advanceWidth,
                            sub !== undefined && sub !== null ? subMetrics.advanceWidth : 0) + 22
    implicitHeight: content.implicitHeight + 20
    // The narrowest width that shows every text without cutting it: the label and the value at
    // their smallest sizes, and the sub-text's longest word at its own.
    // Keeping one size, the longest words at their full sizes.
    readonly property real fitWidth: Math.max(fixedSizes ? labelWordMetrics.advanceWidth
                                                         : labelMetrics.advanceWidth * 0.65,
                                              valueMetrics.advanceWidth * 0.7,
                                              sub !== undefined && sub !== null
                                              ? subWordMetrics.advanceWidth * (fixedSizes ? 1 : 0.8)
                                              : 0) + 22
    radius: 14
    color: Theme.raised

    // One element: the figure read with its caption.
    Accessible.role: Accessible.StaticText
    Accessible.name: Kit.spokenFigure(label, value, sub)

    TextMetrics {
        id: labelMetrics
        font: labelText.font
        text: tile.label
    }

    TextMetrics {
        id: labelWordMetrics
        font: labelText.font
        text: Kit.longestWord(tile.label)
    }

    FontMetrics {
        id: labelLine
        font: labelText.font
    }

    TextMetrics {
        id: valueMetrics
        font: valueText.font
        text: tile.value
    }

    TextMetrics {
        id: subMetrics
        font: subText.font
        text: subText.text
    }

    TextMetrics {
        id: subWordMetrics
        font: subText.font
        text: Kit.longestWord(subText.text)
    }

    Column {
        id: content
        x: 11
        y: 10
        width: tile.width - 22
        spacing: 3

        PlainText {
            id: labelText
            objectName: "statTileLabel"
            width: parent.width
            text: tile.label
            color: tile.labelColor
            // Text lays out each line at a whole pixel's height: a fraction short, the second
            // line would not fit and the label would be cut on its first.
            height: tile.fixedSizes ? tile.labelLines * Math.ceil(labelLine.height) : implicitHeight
            font.pointSize: Theme.scaledPt(12.5)
            font.weight: Font.Medium
            wrapMode: tile.fixedSizes ? Text.Wrap : Text.NoWrap
            maximumLineCount: tile.fixedSizes ? Math.max(1, tile.labelLines) : 1
            fontSizeMode: tile.fixedSizes ? Text.FixedSize : Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.65
            elide: Text.ElideRight
        }

        PlainText {
            id: valueText
            objectName: "statTileValue"
            width: parent.width
            text: tile.value
            color: tile.valueColor
            font.pointSize: Theme.fixedPt(Theme.callerFont(tile.valueSize))
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
            elide: Text.ElideRight
        }

        PlainText {
            id: subText
            visible: tile.sub !== undefined && tile.sub !== null
            width: parent.width
            text: visible ? tile.sub : ""
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            wrapMode: Text.Wrap
            maximumLineCount: tile.fixedSizes ? 3 : 2
            fontSizeMode: tile.fixedSizes ? Text.FixedSize : Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
        }
    }
}
