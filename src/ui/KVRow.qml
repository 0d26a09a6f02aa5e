import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One key and value line of a grouped list, at least 44 high; a hairline below unless `last`.
// `row` takes a KeyValueRow from C++ whole; `vTone` −1 is the primary text colour.
Column {
    id: kv
    property var row
    property string k: row ? row.key : ""
    property string v: row ? row.value : ""
    property int vTone: row ? row.tone : -1
    property color vColor: vTone < 0 ? Theme.textPrimary : Theme.tone(vTone)
    property bool last: row ? row.last : false
    // As drawn: with the no-break spaces Russian needs, and the last two words kept together
    // where both texts' longest words then still fit side by side; where they do not, only the
    // joins Russian cannot do without, and where even those do not fit, the value goes under
    // the key, so no word is ever broken.
    readonly property real gap: 28
    readonly property bool roomy: joinedKeyWord.advanceWidth + joinedValueWord.advanceWidth
                                  + gap + 2 <= width
    readonly property string shownK: roomy ? Kit.keepTogether(k) : Kit.keepBound(k)
    // A value of parts joined by " · " (a time and its age) breaks only after a separator, while
    // its longest part fits the row.
    readonly property string partsV: Kit.keepParts(v)
    readonly property bool byParts: partsV !== v && partWord.advanceWidth <= width
    readonly property string shownV: byParts ? partsV
                                             : roomy ? Kit.keepTogether(v) : Kit.keepBound(v)
    readonly property bool stacked: Kit.keyAbove(width, keyWord.advanceWidth,
                                                 valueWord.advanceWidth, gap)

    spacing: 0

    // One element: the value read with its key.
    Accessible.role: Accessible.StaticText
    Accessible.name: Kit.spokenFigure(k, v)

    // The value wraps within the width it gets; the natural width uses its unwrapped width so
    // it does not follow the wrapping back down.
    TextMetrics {
        id: keyMetrics
        font: keyText.font
        text: kv.shownK
    }

    TextMetrics {
        id: valueMetrics
        font: valueText.font
        text: kv.shownV
    }

    TextMetrics {
        id: joinedKeyWord
        font: keyText.font
        text: Kit.longestWord(Kit.keepTogether(kv.k))
    }

    TextMetrics {
        id: joinedValueWord
        font: valueText.font
        text: Kit.longestWord(Kit.keepTogether(kv.v))
    }

    TextMetrics {
        id: partWord
        font: valueText.font
        text: Kit.longestWord(kv.partsV)
    }

    // Neither text breaks inside a word while both longest words fit the row.
    TextMetrics {
        id: keyWord
        font: keyText.font
        text: Kit.longestWord(kv.shownK)
    }

    TextMetrics {
        id: valueWord
        font: valueText.font
        text: Kit.longestWord(kv.shownV)
    }

    Item {
        width: kv.width
        implicitWidth: keyText.implicitWidth + kv.gap + valueMetrics.advanceWidth
        // 8 above and below a row of more lines than one, so it never touches its box.
        implicitHeight: Math.max(44, line.implicitHeight + 16)
        height: implicitHeight

        GridLayout {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            columns: kv.stacked ? 1 : 3
            columnSpacing: 10
            rowSpacing: 2

            // A long key wraps rather than squeezing a short value down to a letter a line
            // (the kit's key-value rule).
            PlainText {
                id: keyText
                text: kv.shownK
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(15)
                wrapMode: Text.Wrap
                Layout.maximumWidth: kv.stacked ? line.width
                                                : Kit.keyRoom(line.width, keyMetrics.advanceWidth,
                                                              keyWord.advanceWidth,
                                                              valueMetrics.advanceWidth,
                                                              valueWord.advanceWidth, kv.gap)
                Layout.alignment: Qt.AlignVCenter
            }

            Item {
                visible: !kv.stacked
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }

            PlainText {
                id: valueText
                objectName: "kvValue"
                text: kv.shownV
                color: kv.vColor
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                Layout.maximumWidth: kv.stacked ? line.width
                                                : Math.max(0, line.width - keyText.width - kv.gap)
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            }
        }
    }

    Hairline {
        objectName: "kvRule"
        visible: !kv.last
        width: kv.width
    }
}
