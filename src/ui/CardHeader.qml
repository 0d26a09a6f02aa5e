import QtQuick
import Quillowmarsten

// A card's title row: the title in capitals, a flexible gap, the trailing view; 8 below. A title
// that does not fit beside the trailing view shrinks first; where even the shrunk title would
// be cut (a narrow phone with large text), the trailing view moves under the title instead.
Item {
    id: header
    property string title
    default property alias trailing: trailingBox.data
    // The gap: the row's spacing on either side of a spacer of at least 8.
    readonly property real gap: 24
    readonly property real titleNatural: Math.ceil(titleMetrics.advanceWidth)
    readonly property bool stacked: trailingBox.width > 0
                                    && titleNatural * 0.8 + gap + trailingBox.width > width
    readonly property real rowHeight: Math.max(titleText.height, trailingBox.height)

    implicitWidth: titleNatural + (trailingBox.width > 0 ? gap + trailingBox.width : 0)
    implicitHeight: (stacked ? titleText.height + 4 + trailingBox.height : rowHeight) + 8

    TextMetrics {
        id: titleMetrics
        font: titleText.font
        text: titleText.text
    }

    PlainText {
        id: titleText
        objectName: "cardHeaderTitle"
        width: header.stacked ? header.width
                              : Math.max(0, Math.min(header.titleNatural, header.width
                                                     - (trailingBox.width > 0
                                                        ? header.gap + trailingBox.width : 0)))
        y: header.stacked ? 0 : (header.rowHeight - height) / 2
        text: Kit.capitals(header.title)
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(13)
        font.bold: true
        font.letterSpacing: 0.5
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * 0.8
        elide: Text.ElideRight
    }

    Item {
        id: trailingBox
        objectName: "cardHeaderTrailing"
        x: header.stacked ? 0 : header.width - width
        y: header.stacked ? titleText.height + 4 : (header.rowHeight - height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
