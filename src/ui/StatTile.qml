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

    // From the texts' natural widths: the shown texts shrink to the width they get, so their
    // own implicit widths would follow the tile's width back down.
    implicitWidth: Math.max(labelMetrics.advanceWidth, valueMetrics.advanceWidth,
                            sub !== undefined && sub !== null ? subMetrics.advanceWidth : 0) + 22
    implicitHeight: content.implicitHeight + 20
    // The narrowest width that shows every text without cutting it: the label and the value at
    // their smallest sizes, and the sub-text's longest word at its own.
    readonly property real fitWidth: Math.max(labelMetrics.advanceWidth * 0.65,
                                              valueMetrics.advanceWidth * 0.7,
                                              sub !== undefined && sub !== null
                                              ? subWordMetrics.advanceWidth * 0.8 : 0) + 22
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

        Text {
            id: labelText
            width: parent.width
            text: tile.label
            color: tile.labelColor
            font.pointSize: Theme.scaledPt(12.5)
            font.weight: Font.Medium
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.65
            elide: Text.ElideRight
        }

        Text {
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

        Text {
            id: subText
            visible: tile.sub !== undefined && tile.sub !== null
            width: parent.width
            text: visible ? tile.sub : ""
            color: Theme.muted
            font.pointSize: Theme.scaledPt(11.5)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
        }
    }
}
